#include "deviceviewlog.h"
#include "ovdevicedisplaywidget.h"

#include "tovrin75showwidget.h"

#include "devicedatasheet.h"
#include "deviceviewmodels.h"
#include "hulmetshowwidget.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "utilities.h"
#include "viewinteractivebackground.h"
#include "viewmodes.h"
#include "volumecontroller.h"

#include <QRegion>

#include <algorithm>

// The keys of a view: laid out on the model's grid, filled from a profile page, sent to the device.

namespace {
const QString cardItemPrefix = QStringLiteral("cardListSubitems,");
const QString openAppsType = QStringLiteral("com.verrow.orvane.system.openApps");
const QString pageGotoType = QStringLiteral("com.verrow.orvane.page.goto");

// A grey key shows its state picture in grey: the picture's name says so, or the state has none and
// is marked grey.
bool isGreyState(const QJsonObject &state)
{
    const QString image = state.value(QLatin1String("Image")).toString();
    return image.isEmpty() ? state.value(QLatin1String("isGrey")).toBool(false) : image.contains(QLatin1String("_grey"));
}

// Brightness and microphone knobs show their level, except on hardware families 6 and 8.
void showKnobLevel(OVActionCanvasLabel *key, int brightness, int microphone)
{
    if (key->getController() != QLatin1String("Knob"))
        return;
    const int family = DeviceDatasheet::getOriginType(key->getCurrentDeviceUUID());
    if (family == 6 || family == 8)
        return;
    if (key->getActionUUID() == QLatin1String("com.verrow.orvane.device.brightness"))
        key->setTmpDisplayString(QStringLiteral("%1%").arg(brightness));
    else if (key->getActionUUID() == QLatin1String("com.verrow.orvane.quickcontrol.microphone"))
        key->setTmpDisplayString(QStringLiteral("%1%").arg(microphone));
}

// The inspector's last edits, copied once per load.
struct RememberedValues
{
    QMap<QString, RememberedKeyValue> pageIndexes;
    QMap<QString, RememberedKeyValue> settings;
    QJsonObject openApps;
};

// A grey key takes over the value last edited for it in the inspector.
void applyRememberedValues(OVActionCanvasLabel *key, const RememberedValues &remembered, const QString &serialNumber)
{
    const ActionData action = key->getActionData();
    const QString coordinates = action.coordinates;
    const QString path = key->getCurrentProfilePath();
    // A value edited on another key at the same coordinates (another page, profile or device, or
    // another action) is not this key's.
    const auto mine = [&](const QMap<QString, RememberedKeyValue> &table) {
        return table.contains(coordinates) && table.value(coordinates).isFor(path, serialNumber, action.UUID);
    };
    if (action.UUID == openAppsType) {
        const QJsonValue appId = remembered.settings.value(coordinates).settings.value(QLatin1String("appId"));
        if (mine(remembered.settings) && !appId.isUndefined() && !remembered.openApps.isEmpty()) {
            QJsonObject settings = remembered.openApps;
            settings.insert(QLatin1String("appId"), appId);
            key->setSettings(settings);
        }
    } else if (action.UUID == pageGotoType) {
        if (mine(remembered.pageIndexes))
            key->setPageIndex(remembered.pageIndexes.value(coordinates).pageIndex + 1);
    } else if (mine(remembered.settings)) {
        key->setSettings(remembered.settings.value(coordinates).settings);
    }
}

// A key showing a grey placeholder state is marked so, takes its remembered values and is redrawn;
// page-goto keys take the stored page-number choice.
void updateGreyKey(OVActionCanvasLabel *key, const RememberedValues &remembered, const QString &serialNumber)
{
    const ActionData action = key->getActionData();
    if (action.States.isEmpty())
        return;
    key->setGreyPlaceholder(false);
    if (action.UUID == pageGotoType)
        key->updatePageGotoCheckedState();
    if (!isGreyState(action.States.at(qBound(0, action.State, int(action.States.size()) - 1)).toObject()))
        return;
    key->setGreyPlaceholder(true);
    applyRememberedValues(key, remembered, serialNumber);
    key->updateThisPixmap();
}
}

QList<OVActionCanvasLabel *> OVDeviceDisplayWidget::getActionCanvasLabelList() const
{
    QList<OVActionCanvasLabel *> keys = m_keys;
    if (OVActionTouchBarWidget *strip = getTouchBarWidget())
        keys += strip->getListLable();
    if (m_hulmetShowWidget)
        keys += m_hulmetShowWidget->getListLable();
    if (Tovrin75ShowWidget *cardStrip = getCardStripView())
        keys += cardStrip->getListLable();
    return keys;
}

QList<OVActionCanvasLabel *> &OVDeviceDisplayWidget::getActionCanvasLabelListRef() { return m_keys; }

bool OVDeviceDisplayWidget::getcurrLabel(OVActionCanvasLabel *key) const
{
    int animated = 0;
    for (OVActionCanvasLabel *candidate : m_keys) {
        if (!candidate->isMotionGraph())
            continue;
        if (animated == 10)
            return false;
        if (candidate == key)
            return true;
        ++animated;
    }
    return false;
}

int OVDeviceDisplayWidget::getcurrMotionGraphNumber() const
{
    return int(std::count_if(m_keys.cbegin(), m_keys.cend(),
                             [](const OVActionCanvasLabel *key) { return key->isMotionGraph(); }));
}

void OVDeviceDisplayWidget::updateActionData(const ProfileData &profile, bool refresh,
                                             QList<OVActionCanvasLabel *> *keys)
{
    m_modes->showKeyPanel();
    OVProfileManager *store = OVProfileManager::instance();
    const RememberedValues remembered{store->inspectorPageIndexByKey, store->inspectorSettingsByKey,
                                      store->openAppsSettings};
    const QList<OVActionCanvasLabel *> list = keys ? *keys : getActionCanvasLabelList();
    const QList<ActionData> actions = profile.getActionDataList();
    const int brightness = m_currentDevice ? m_currentDevice->getBrightness() : 0;
    const int microphone = VolumeController().getMicrophoneVolume();
    // The strip views keep their own items.
    for (OVActionCanvasLabel *key : list) {
        if (!key->profileStorageCoordinates().startsWith(cardItemPrefix) && !key->touchbarItem && !key->isHostedItem())
            key->resetActionData(false);
    }
    qCInfo(lcDeviceView).noquote() << Q_FUNC_INFO << "1";
    for (OVActionCanvasLabel *key : list) {
        if (key->profileStorageCoordinates().startsWith(cardItemPrefix))
            continue;
        const QString coordinates = key->getActionData().coordinates;
        for (const ActionData &action : actions) {
            if (action.coordinates == QLatin1String("-1,-1"))
                continue;
            if (action.coordinates != coordinates)
                continue;
            if (key->getLocation() != 100) {
                key->setActionData(action, false);
                key->tryToStopMotionGraphMovie();
            }
            break;
        }
        updateGreyKey(key, remembered, m_serialNumber);
        if (key->getThisActionUUID() == QLatin1String("com.verrow.orvane.multiactions.LunBo")) {
            key->PlayPerformMultiActionLunBo();
            key->tryToStartDisplayLunbo();
        }
        emit sigUpdateActionStatus(key);
        showKnobLevel(key, brightness, microphone);
    }
    m_interactiveBackground->loadAction();
    qCInfo(lcDeviceView).noquote() << Q_FUNC_INFO << "2";
    // The page bar shows no key and repaints the buttons it restyles itself: the view's repaint leaves
    // it out, so a profile with many pages costs no more.
    QRegion dirty(rect());
    if (m_pageWidget && m_pageWidget->isVisible())
        dirty -= QRect(m_pageWidget->mapTo(this, QPoint(0, 0)), m_pageWidget->size());
    update(dirty);
    // Other models are refreshed by the switch that called.
    if (refresh && DeviceViewModels::isModeCheck(m_modelIdentifier))
        refreshDisplay();
}

void OVDeviceDisplayWidget::updateLabelShow()
{
    for (OVActionCanvasLabel *key : getActionCanvasLabelList())
        key->updateThisPixmap();
}

bool OVDeviceDisplayWidget::sendKeyImages()
{
    QList<OVActionCanvasLabel *> keys = getActionCanvasLabelList();
    if (DeviceViewModels::isSixKey(m_modelIdentifier) && keys.size() > 6)
        keys = keys.mid(0, 6);
    bool queued = false;
    for (OVActionCanvasLabel *key : std::as_const(keys)) {
        // The card strip sends its whole picture itself: its keys only animate.
        if (key->haveAction() && key->getActionSendImageState() != OVActionCanvasLabel::SendToDevice
            && getCardStripView()) {
            key->tryToStartMotionGraphMovie();
            continue;
        }
        if (!key->haveAction() || key->getActionSendImageState() != OVActionCanvasLabel::SendToDevice)
            continue;
        key->tryToStartMotionGraphMovie();
        QImage picture = key->currentImage(true);
        ImageStruct record = key->getThisImageDataStruct(picture);
        if (record.payload.isNull())
            continue;
        if (m_currentDevice && m_currentDevice->isHidDeviceOpen())
            m_currentDevice->sendSingleData(record, false);
        if (m_tcpClient)
            onSetImage(key->getActionID(), key->getLocation(), key->getColumn(), key->getRow(),
                       record.payload.toBase64());
        queued = true;
    }
    return queued;
}

void OVDeviceDisplayWidget::restoreActionCanvasLabelKeydownState()
{
    for (OVActionCanvasLabel *key : getActionCanvasLabelList())
        key->onKeyDown(false);
}
