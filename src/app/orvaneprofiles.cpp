// The main window's profile switches: a device's current profile changes, its old keys disappear
// for their plugins and its view loads the new one.
#include "orvane.h"

#include "actionlibrarywiring.h"
#include "backgroundmodels.h"
#include "changecounters.h"
#include "inspectorwiring.h"
#include "devicedatasheet.h"
#include "manifestvalues.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "ovsetting.h"
#include "utilities.h"

#include <QDebug>
#include <QTimer>

namespace {
const QString routineType = QStringLiteral("com.verrow.orvane.multiactions.routine");
constexpr int interactiveBackgroundFamily = 11;
// The still background follows the video 20 ms after a switch, 30 ms after a switch with a page.
constexpr int stillDelayMs = 20;
constexpr int pagedStillDelayMs = 30;

bool isTestProfile(const QString &marker)
{
    return marker == ManifestValues::testCategory;
}

// Models whose device object is not reset before its old keys disappear.
bool keepsDeviceOnSwitch(const QString &model)
{
    return model == QLatin1String("Orvane[Tavrik]") || model == QLatin1String("Tiburno-Ebbrath01")
           || model == QLatin1String("Orvane[Pelkon]");
}
}

void Orvane::onProfileChanged(const ProfileInformation &information, bool notifyDisappear)
{
    // The view's page load tells the plugins that its old keys disappear: telling them here too
    // would send every willDisappear twice.
    Q_UNUSED(notifyDisappear)
    changeProfile(information, std::nullopt);
}

void Orvane::onProfileChanged(const ProfileInformation &information, int page, bool notifyDisappear)
{
    Q_UNUSED(notifyDisappear)
    changeProfile(information, page);
}

void Orvane::changeProfile(const ProfileInformation &information, std::optional<int> page)
{
    ChangeCounters::bump(QStringLiteral("onProfileChanged"));
    const QString &model = information.DeviceUUID;
    const QString &serialNumber = information.DeviceSerialNumber;
    // The page-aware switch keeps no marker: a test profile counts as any other.
    const QString marker = page ? QString() : information.sceneCategory;
    const bool testProfile = isTestProfile(marker);
    QString name = information.profileName;
    QString path = information.profilePath;

    for (OVActionCanvasLabel *key : m_canvas->getAllActionCanvasLabel()) {
        if (key->getActionUUID() == routineType && key->getmultiactionCycleIndex() == 1)
            key->clearMultiThreadControlList();
    }
    if (const QPointer<OVDeviceDisplayWidget> shown = m_canvas->getCurrentDisplayWidget()) {
        // Only the device that switches is reset, not another one of its model that is shown.
        OVDevice *device = shown->getCurrentDevice();
        if (device && device->getCurrentDeviceUUID() == model
            && (device->getSerialNumber() == serialNumber || testProfile) && !keepsDeviceOnSwitch(model))
            device->reset();
        if (DeviceDatasheet::getOriginType(model) == interactiveBackgroundFamily) {
            OVPluginServer::instance()->stopBackGround(model, serialNumber, QStringLiteral("sceneChange"));
            OVPluginServer::instance()->stopBackGroundScreenSaver(model, serialNumber, QStringLiteral("sceneChange"));
            m_canvas->closeScreenSaverMode(model, serialNumber);
        }
    }
    if (name.isEmpty() || path.isEmpty()) {
        const QList<ProfileInformation> profiles = OVProfileManager::instance()->getManifestProfileNameList().value(model);
        if (!profiles.isEmpty()
            && (profiles.first().DeviceSerialNumber == serialNumber
                || (!page && isTestProfile(profiles.first().sceneCategory)))) {
            name = profiles.first().profileName;
            path = profiles.first().profilePath;
        }
    }
    Utilities::saveDeviceConfig(model, name, path, serialNumber, marker);
    if (page)
        OVProfileManager::instance()->switchProfile(model, name, path, serialNumber, *page);
    else
        OVProfileManager::instance()->switchProfile(model, name, path, serialNumber);
    if (const QPointer<OVDeviceDisplayWidget> view = m_canvas->getDeviceWidget(model, serialNumber))
        view->updateSibrowproWebMode(information);

    const bool selected = Utilities::getCurrentDevice() == model
                          && (Utilities::getCurrentSerialNumber() == serialNumber || testProfile);
    if (selected) {
        updateDisplay(model, Utilities::getCurrentSerialNumber(), marker);
        // An open multi-action editor held a key of the scene that left.
        showActionCanvasWidget();
    } else {
        m_canvas->updateDisplayWidgetData(model, serialNumber);
    }

    // The new profile's background: a whole-screen model's lives in the profile, so its video stops
    // at once; every device takes its background again once the switch has returned.
    if (const QPointer<OVDeviceDisplayWidget> view = m_canvas->getDeviceWidget(model, serialNumber)) {
        if (BackgroundModels::isWholeScreen(model))
            view->StopVideoDecoderThreadAndDeleteFull();
        view->scheduleBackgroundHandOver(page ? pagedStillDelayMs : stillDelayMs);
    }

    if (DeviceDatasheet::getOriginType(model) == interactiveBackgroundFamily) {
        if (const QPointer<OVDeviceDisplayWidget> shown = m_canvas->getCurrentDisplayWidget())
            shown->performActionInteractiveBackgroundLabel();
    }
}

void Orvane::onFrontApplicationProfile(const ProfileInformation &information)
{
    if (isVisible() || information.profileName.isEmpty() || information.profilePath.isEmpty())
        return;
    const QString &model = information.DeviceUUID;
    const QString &serialNumber = information.DeviceSerialNumber;
    const bool selected = model == Utilities::getCurrentDevice() && serialNumber == Utilities::getCurrentSerialNumber();
    const auto switchTo = [&] {
        bool listed = !selected;
        for (const ProfileInformation &scene : m_profilePanel->getProfileInformationList())
            listed = listed || scene.profileName == information.profileName;
        if (listed)
            m_profilePanel->onSwitchProfile(model, information.profileName, serialNumber);
        else // made behind the scene panel, which would fall back to its next scene
            onProfileChanged(information, true);
    };
    // The store's current profile is the selected device's, not that of another device of its model.
    if (selected && OVProfileManager::instance()->getCurrentMainOVProfileName() != information.profileName)
        switchTo();
    QString name;
    QString path;
    Utilities::getDeviceConfig(model, name, path, serialNumber);
    if (name != information.profileName)
        switchTo();
}

void Orvane::updateDisplay(QString model, const QString &serialNumber, const QString &marker)
{
    if (!Utilities::isSoftwareSupportDevice(model)) {
        model = OVCoreConfiguration::getDeviceByDeviceInfoName(OVCoreConfiguration::getSupportedDefaultDevice());
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serialNumber);
    }
    m_canvas->updateCurrentWidgetDisplay(model, serialNumber, true, marker);
    m_canvas->isPluginHaveBeenDeleted(model, QString(), QString());
    m_actionLibrary->onCurrentDeviceChanged();
    m_inspector->onCurrentDeviceChanged();
}

void Orvane::onImportProfile(const QString &model, const ProfileInformation &information)
{
    Q_UNUSED(model)
    if (information.DeviceUUID != Utilities::getCurrentDevice())
        return;
    m_profilePanel->onAddProfile(information);
    onProfileChanged(information, true);
    refreshAfterImport(information);
}

void Orvane::onImportProfileListed(const QString &model, const ProfileInformation &information)
{
    Q_UNUSED(model)
    // A scene handed in from outside runs nothing until the user picks it.
    if (information.DeviceUUID != Utilities::getCurrentDevice())
        return;
    m_profilePanel->onListProfile(information);
    refreshAfterImport(information, true);
}

void Orvane::refreshAfterImport(const ProfileInformation &information, bool soon)
{
    // A bundle lists its scenes one after the other: the page is filled once, not once per scene.
    constexpr int sceneEditorRefillMs = 250;
    if (m_setting && soon) {
        if (!m_sceneEditorRefill) {
            m_sceneEditorRefill = new QTimer(this);
            m_sceneEditorRefill->setSingleShot(true);
            m_sceneEditorRefill->setInterval(sceneEditorRefillMs);
            connect(m_sceneEditorRefill, &QTimer::timeout, this, [this] {
                if (m_setting)
                    m_setting->initEditProfileWidget(m_sceneEditorModel, Utilities::getCurrentSerialNumber());
            });
        }
        m_sceneEditorModel = information.DeviceUUID;
        m_sceneEditorRefill->start();
    } else if (m_setting) {
        m_setting->initEditProfileWidget(information.DeviceUUID, Utilities::getCurrentSerialNumber());
    }
    // A keyboard's imported page may be a keyboard page: its skin keys, add control and tips follow.
    constexpr int keyboardFamily = 9;
    const QPointer<OVDeviceDisplayWidget> view = m_canvas ? m_canvas->getCurrentDisplayWidget() : nullptr;
    if (view && DeviceDatasheet::getOriginType(Utilities::getCurrentDevice()) == keyboardFamily) {
        view->UpDateKeyBoardSkinLabel();
        view->UpDateKeyBoardAddPageLabelControl();
        view->UpDateLabelShowTipToolTitle();
        view->UpDateSettingSkinCap();
    }
}
