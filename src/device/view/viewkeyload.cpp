#include "viewkeyload.h"

#include "devicedatasheet.h"
#include "deviceviewlog.h"
#include "deviceviewmodels.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "viewdevices.h"
#include "viewinteractivebackground.h"
#include "viewkeys.h"
#include "viewmodes.h"
#include "volumecontroller.h"

#include <QRegion>

namespace {
// The log names the view's member, as readers of the log know it.
constexpr const char *loadLogName =
    "void OVDeviceDisplayWidget::updateActionData(const ProfileData&, bool, QList<OVActionCanvasLabel*>*)";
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

ViewKeyLoad::ViewKeyLoad(OVDeviceDisplayWidget &view, ViewDevices &device, ViewKeys &keys, ViewModes &modes,
                         ViewInteractiveBackground &interactiveBackground)
    : m_view(view)
    , m_device(device)
    , m_keys(keys)
    , m_modes(modes)
    , m_interactiveBackground(interactiveBackground)
{
}

void ViewKeyLoad::load(const ProfileData &profile, bool refresh, QList<OVActionCanvasLabel *> *keys)
{
    m_modes.showKeyPanel();
    OVProfileManager *store = OVProfileManager::instance();
    const RememberedValues remembered{store->inspectorPageIndexByKey, store->inspectorSettingsByKey,
                                      store->openAppsSettings};
    const QList<OVActionCanvasLabel *> list = keys ? *keys : m_keys.all();
    const QList<ActionData> actions = profile.getActionDataList();
    const QPointer<OVDevice> device = m_device.current();
    const int brightness = device ? device->getBrightness() : 0;
    const int microphone = VolumeController().getMicrophoneVolume();
    const QString serialNumber = m_view.getCurrentDeviceSerialNumber();
    // The strip views keep their own items.
    for (OVActionCanvasLabel *key : list) {
        if (!key->profileStorageCoordinates().startsWith(cardItemPrefix) && !key->touchbarItem && !key->isHostedItem())
            key->resetActionData(false);
    }
    qCInfo(lcDeviceView).noquote() << loadLogName << "1";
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
        updateGreyKey(key, remembered, serialNumber);
        if (key->getThisActionUUID() == QLatin1String("com.verrow.orvane.multiactions.LunBo")) {
            key->PlayPerformMultiActionLunBo();
            key->tryToStartDisplayLunbo();
        }
        emit m_view.sigUpdateActionStatus(key);
        showKnobLevel(key, brightness, microphone);
    }
    m_interactiveBackground.loadAction();
    qCInfo(lcDeviceView).noquote() << loadLogName << "2";
    // The page bar shows no key and repaints the buttons it restyles itself: the view's repaint leaves
    // it out, so a profile with many pages costs no more.
    QRegion dirty(m_view.rect());
    if (OVPages *pageBar = m_view.getPageWidget(); pageBar && pageBar->isVisible())
        dirty -= QRect(pageBar->mapTo(&m_view, QPoint(0, 0)), pageBar->size());
    m_view.update(dirty);
    // Other models are refreshed by the switch that called.
    if (refresh && DeviceViewModels::isModeCheck(m_view.getCurrentDeviceUUID()))
        m_view.refreshDisplay();
}
