// The main window's side of devices coming and going: the title, the selected device and the
// profile it shows.
#include "applog.h"
#include "orvane.h"

#include "actionlibrarywiring.h"
#include "changecounters.h"
#include "configfile.h"
#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "deviceinterfacesmanage.h"
#include "imagestruct.h"
#include "inspectorwiring.h"
#include "languageutilities.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovmultiactionconfigwidget.h"
#include "ovprofilemanager.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "ovtoolbarwidget.h"
#include "storeaccountwiring.h"
#include "updatesupportwiring.h"
#include "utilities.h"
#include "winclipboard.h"

#include <QComboBox>
#include <QDebug>
#include <QSet>
#include <QTimer>

namespace {
constexpr int selectionLatchMs = 5000;
const QString dialPod = QStringLiteral("Qeltra-Orbelk-Dialpod");
constexpr int dialPodStatusSize = 64;
// The screen-off choice that a click does not override.
constexpr qint64 screenAlwaysOffMarker = -10087;
constexpr int keyboardFamily = 9;
constexpr int keyboardSettleMs = 100;
// The key mode sent a second after a mode-switching key-pad connects.
constexpr int keyModeDelayMs = 1000;
constexpr quint8 keyMode = 50;

// The title's status words.
QString connectedWord()
{
    return LanguageUtilities::instance()->getTranslation("DeviceConnected", "设备已连接");
}

QString notDetectedWord()
{
    return LanguageUtilities::instance()->getTranslation("DeviceNotDetected", "未检测到设备！");
}

// The screens whose picture is turned to the stored direction when they connect.
bool isDirectionScreen(const QString &model)
{
    static const QSet<QString> models{"VizezoV3",        "VizezoV3-E",      "VizezoPro",
                                      "VizezoPro-E",     "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3",
                                      "NuvarekVizezoV3", "Yestrom–Harnvel", "Trumvel01E"};
    return models.contains(model);
}

// The picture-mode models whose view applies its display mode again once selected.
bool reappliesDisplayMode(const QString &model)
{
    static const QSet<QString> models{"Vandrel",        "OV16GorvatV25", "Qeltra-Gorvat",  "Tavrik Noltic",
                                      "Dramvel-553",    "kelvornGorvat", "PlaskirGorvat",  "HalbrennS1",
                                      "Brennic2",       "kelvornGorvatE", "Qeltra-GorvatE", "NIMBREL_TM_CPGorvat",
                                      "kelvornGorvatR", "ZorbelNEO"};
    return models.contains(model);
}

// The model's display name, with the last four characters of the serial number after "_".
QString displayText(const QString &model, const QString &serialNumber)
{
    QString text = OVCoreConfiguration::getDeviceInfoName(model);
    if (!serialNumber.isEmpty())
        text += "_" + serialNumber.right(4);
    return text;
}

// The first listed profile of the model when it belongs to the serial number.
bool firstOwnProfile(const QString &model, const QString &serialNumber, QString &name, QString &path)
{
    const QList<ProfileInformation> profiles =
        OVProfileManager::instance()->getDeviceSerialNumberProfileNameList(model, serialNumber);
    if (profiles.isEmpty() || profiles.first().DeviceSerialNumber != serialNumber)
        return false;
    name = profiles.first().profileName;
    path = profiles.first().profilePath;
    return true;
}
}

QString Orvane::softwareTitle()
{
    QString title = OVCoreConfiguration::getSoftwareName();
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("KALVETTI"))
        title += " - O" + Utilities::getSoftwareVersion();
    return title;
}

QString Orvane::statusText(OVDevice *device) const
{
    // A two-interface model is connected through whichever interface is present, and only while the
    // device behind that interface answers it.
    DeviceInterfacesManage *interfaces = DeviceInterfacesManage::getInstance();
    if (interfaces->isSupportDevices(device->getCurrentDeviceUUID())) {
        const OVDevice *present =
            interfaces->ROVDeviceFromSerialNumber(device->getCurrentDeviceUUID(), device->getSerialNumber());
        if (!present)
            return notDetectedWord();
        return present->getCurrentConnectStatus() == 1
                   ? connectedWord()
                   : LanguageUtilities::instance()->getTranslation("deviceNotConnected", "对应设备未连接");
    }
    // A test device drives its view over TCP with the view's device object closed; the on-screen
    // device has no device to detect and is there whenever it is chosen.
    const bool present = device->isHidDeviceOpen() || m_canvas->hasTestClient(device)
                         || device->getCurrentDeviceUUID() == QLatin1String("VirtualOrvane");
    return present ? connectedWord() : notDetectedWord();
}

bool Orvane::isSelectedDevice(OVDevice *device) const
{
    return device->getCurrentDeviceUUID() == Utilities::getCurrentDevice()
           && device->getSerialNumber() == Utilities::getCurrentSerialNumber();
}

void Orvane::updateTitleDisplay(OVDevice *device)
{
    if (!device)
        return;
    const QString status = statusText(device);
    qCInfo(lcApp).noquote() << "Current display connection state: " + status;
    setWindowTitle(softwareTitle() + " - " + status);
}

void Orvane::updateWindowTiteDeviceStatus(OVDevice *device, bool setTitle, int status)
{
    if (!device)
        return;
    QString text = statusText(device);
    if (device->getCurrentDeviceUUID() == dialPod && device->isHidDeviceOpen()) {
        const QString serialNumber = device->getSerialNumber();
        if (!m_dialPodStatus.contains(serialNumber))
            m_dialPodStatus.insert(serialNumber, status == 0 ? 1 : status);
        if (status != 0)
            m_dialPodStatus[serialNumber] = status;
        const int used = m_dialPodStatus.value(serialNumber);
        text = used == 2   ? LanguageUtilities::instance()->getTranslation("DeviceSleeping", "设备睡眠状态")
               : used == 3 ? connectedWord()
                           : notDetectedWord();
    }
    if (setTitle)
        setWindowTitle(softwareTitle() + " - " + text);
}

void Orvane::onDeviceConnected(QPointer<OVDevice> device)
{
    if (!device)
        return;
    const QString model = device->getCurrentDeviceUUID();
    const QString serialNumber = device->getSerialNumber();
    if (m_deviceList)
        m_deviceList->appendDevice(device);
    SibrowProChangeControl(device);
    // This edition's Luntra shows its keys again once it is met.
    if (OVCoreConfiguration::getSoftwareUUID() == QLatin1String("PlaskirWistel") && model == QLatin1String("PlaskirLuntra"))
        emit device->sigRefreshDisplay();
    if (isDirectionScreen(model)) {
        const uint direction = ConfigFile::value(QStringLiteral("Direction"), 0).toUInt();
        device->sendChangeDirectionCommand(0, uchar(1 - direction));
    }
    m_profilePanel->updateDisplayDeviceList(displayText(model, serialNumber), serialNumber);
    if (isSelectedDevice(device)) {
        updateWindowTiteDeviceStatus(device, true, 0);
    } else if (!m_connectionSelectionLatch) {
        // The profile panel makes it its displayed device, which selects it. A view that took the
        // device's serial number has already renamed the panel's item to it, so the panel sees
        // nothing to change: the window selects the device itself then.
        m_connectionSelectionLatch = true;
        m_profilePanel->setCurrentDisplayDevice(displayText(model, serialNumber), serialNumber);
        if (!isSelectedDevice(device))
            onUsbDeviceChanged(displayText(model, serialNumber), serialNumber);
        QTimer::singleShot(selectionLatchMs, Qt::CoarseTimer, this, [this] { m_connectionSelectionLatch = false; });
    }
    if (!device->isHidDeviceOpen())
        return;
    // The dial pod is asked for its status.
    if (model == dialPod)
        DeviceCommandPacket::send(device, DeviceCommandPacket::make(QByteArray("KEY\0\0ST", 7), dialPodStatusSize));
    const bool kazzik = model == QLatin1String("Orvane[KazzikD]") || model == QLatin1String("OrvaneKazzikDCHDevice");
    if (kazzik || isDirectionScreen(model) || model == QLatin1String("QuandrelD3")) {
        // The device is put in key mode once it has settled, whatever mode it was left in.
        QTimer::singleShot(keyModeDelayMs, this, [device] {
            if (device)
                device->addModeChangedCommand(keyMode);
        });
    }
    if (kazzik)
        restoreKeyOrientation(device);
    if (DeviceDatasheet::getOriginType(model) == keyboardFamily) {
        // The keyboard is asked for its state, then woken, once it has settled.
        QTimer::singleShot(keyboardSettleMs, this, [this, device] {
            if (!device)
                return;
            ImageStruct info = ImageStruct::command(QByteArray::fromHex("4352540000494e464f"));
            device->sendSingleData(info, false);
            m_canvas->onUnlockScreen();
            // The keyboard's own view: the view shown may still be another device's.
            if (const QPointer<OVDeviceDisplayWidget> view =
                    m_canvas->getDeviceWidget(device->getCurrentDeviceUUID(), device->getSerialNumber()))
                view->sendKeyBoardWakeUp();
        });
    }
}

void Orvane::restoreKeyOrientation(OVDevice *device)
{
    const QVariant stored = ConfigFile::value(QStringLiteral("Direction"), QVariant());
    if (!stored.isValid()) {
        device->sendChangeDirectionCommand(0, 1);
        ConfigFile::setValue(QStringLiteral("Direction"), 0);
        return;
    }
    const int direction = stored.toInt();
    if (direction == 0) {
        device->sendChangeDirectionCommand(0, 1);
    } else if (direction == 1) {
        device->sendChangeDirectionCommand(0, 1);
        device->sendChangeDirectionCommand(0, 0);
    }
}

void Orvane::SibrowProChangeControl(OVDevice *device)
{
    if (!device || DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) != keyboardFamily)
        return;
    // A keyboard met before the window was first drawn still gets its system setting.
    OVSetting *setting = settingWindow();
    QComboBox *box = setting->osComboBox();
    box->setCurrentIndex(OVSetting::keyboardOsIndex());
    box->setCurrentText(QStringLiteral("Mac"));
    setting->onSibrowProOsComboChanged(1);
}

void Orvane::onDeviceDisconnected(QPointer<OVDevice> device)
{
    if (device && m_deviceList)
        m_deviceList->removeDevice(device);
    if (device && isSelectedDevice(device))
        updateTitleDisplay(device);
}

void Orvane::onUsbDeviceChanged(const QString &displayText, const QString &serialNumber)
{
    ChangeCounters::bump(QStringLiteral("onUsbDeviceChanged"));
    // A key copied from the device shown before does not paste onto this one.
    WinClipboard::clearClipboard();
    // The inspector a keyboard page of the device shown before hid comes back; the new device's page
    // hides it again where it is one.
    if (m_inspector)
        m_inspector->panel()->show();
    // Display names may hold "_" themselves: only the serial number's suffix goes.
    QString model = OVCoreConfiguration::getDeviceByBaseName(displayText, serialNumber);
    if (model.isEmpty())
        model = OVCoreConfiguration::getDeviceByDeviceInfoName(OVCoreConfiguration::getSupportedDefaultDevice());
    if (m_deviceList)
        m_deviceList->updateCurrentDeviceStyle(displayText);
    Utilities::saveCurrentDevice(model);
    Utilities::saveCurrentSerialNumber(serialNumber);
    if (m_toolbar)
        m_toolbar->updateStoreButtonHidden(model, OVCoreConfiguration::getSoftwareUUID());
    if (m_storeAccount)
        m_storeAccount->reloadShownStore();

    QString name;
    QString path;
    Utilities::getDeviceConfig(model, name, path, serialNumber);
    if (name.isEmpty() || path.isEmpty()) {
        if (!firstOwnProfile(model, serialNumber, name, path)) {
            OVProfileManager::instance()->importCurrentDefaultProfile(model, serialNumber, true);
            firstOwnProfile(model, serialNumber, name, path);
        }
    }
    Utilities::saveDeviceConfig(model, name, path, serialNumber, QString());
    OVProfileManager::instance()->switchProfile(model, name, path, serialNumber);
    if (m_profilePanel) {
        m_profilePanel->initProfileWidgetDisplay(model);
        m_profilePanel->updateDeviceStyle(model);
    }

    // A view made before its device attached (no serial number yet) still holds another profile's page.
    m_canvas->updateCurrentWidgetDisplay(model, serialNumber, true);
    const QPointer<OVDeviceDisplayWidget> selectedView = m_canvas->getCurrentDisplayWidget();
    if (selectedView && reappliesDisplayMode(model))
        selectedView->changeDisplayMode(selectedView->pictureMode(), 255);
    m_actionLibrary->onCurrentDeviceChanged();
    m_inspector->onCurrentDeviceChanged();
    m_canvas->isPluginHaveBeenDeleted(model, QString(), QString());
    // An editor open for a key of the device shown before closes with it.
    if (m_multiActionEditor && !m_multiActionEditor->isHidden())
        showActionCanvasWidget();
    // Sounds started for the device shown before stop with it.
    m_canvas->stopAudioPlay(QString());
    // Profiles the defaults import just made join an open scene page.
    if (m_setting)
        m_setting->initEditProfileWidget(model, serialNumber);
    const QPointer<OVDeviceDisplayWidget> shown = m_canvas->getCurrentDisplayWidget();
    OVDevice *device = shown ? shown->getCurrentDevice().data() : nullptr;
    updateTitleDisplay(device);
    if (device)
        updateWindowTiteDeviceStatus(device, true, 0);
    updateSettingWindowDevice();
    if (m_updateSupport)
        m_updateSupport->onCurrentDeviceChanged(model);
}

void Orvane::pressedWindow()
{
    const QPointer<OVDeviceDisplayWidget> view = m_canvas->getCurrentDisplayWidget();
    const QPointer<OVDevice> device = view ? view->getCurrentDevice() : nullptr;
    if (!device)
        return;
    const QString model = device->getCurrentDeviceUUID();
    if (Utilities::getScreenOffTime(model, device->getSerialNumber()) != screenAlwaysOffMarker
        && DeviceDatasheet::getOriginType(model) != keyboardFamily) {
        device->setScreenOffTime(-1);
        device->wake();
    }
    view->sendKeyBoardWakeUp();
}
