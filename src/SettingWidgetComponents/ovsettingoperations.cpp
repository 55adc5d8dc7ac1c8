/*
 * Brings the settings window in line with one device and carries out what the user asks of that
 * device or of the application. setCurrentDevice stores the device with its model, serial number
 * and open state, which the name, forget and reset actions read later. updateDisplay then sets
 * tabs, rows and values for the model it is given, and a show event repeats it. The pages have to
 * be built before either runs, as their widgets are used without a null check. The two resets
 * delete nothing on the spot: they store a request or emit a signal.
 */
#include "ovsetting.h"

#include "autostartentry.h"
#include "bootlogo.h"
#include "devicedatasheet.h"
#include "fontstyleglobal.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "ovstorecachehandler.h"
#include "profileinformation.h"
#include "utilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {
const QString obsPluginTitle = QStringLiteral("OBS Studio");
const QString obsPluginFolder = QStringLiteral("com.verrow.orvane.obsstudio.ovPlugin");

const QString autostartName = QStringLiteral("orvane");
// Written into the login entry by bootUpItemClicked and looked for by loadStartupItems; both have
// to use the same text, or "Minimize" would read as unticked.
const QString backgroundArgument = QStringLiteral("--RunInBackground");
const QString networkModel = QStringLiteral("Orvane[Pelkon]");

bool isAdjustable(const QStringList &models, const QString &model)
{
    return models.contains(model);
}
}

void OVSetting::showEvent(QShowEvent *event)
{
    // Refreshed before the base class handles the event, from the model and serial number
    // setCurrentDevice stored last.
    updateDisplay(m_currentModel, m_currentSerial);
    QWidget::showEvent(event);
}

bool OVSetting::eventFilter(QObject *watched, QEvent *event)
{
    // The double click is reported but not consumed: it goes on to the label as usual.
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("versionValueLabel"))
        emit sigShowDebuggerWindow();
    // True stops the event here. Other events of the Plugins page fall through to the base class.
    if (watched == m_pages[Plugins] && pluginDropEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void OVSetting::setCurrentDevice(OVDevice *device)
{
    m_currentDevice = device;
    // Without a device object the model and serial number come from Utilities, so the window can
    // still describe a device that is not connected.
    m_currentModel = device ? device->getCurrentDeviceUUID() : Utilities::getCurrentDevice();
    m_currentSerial = device ? device->getSerialNumber() : Utilities::getCurrentSerialNumber();
    // A snapshot: the forget button and forgetCurrentDevice go by this value until
    // setCurrentDevice is called again.
    m_currentDeviceOpen = device && device->isHidDeviceOpen();
    showDeviceName();
    updateForgetDeviceButtonVisibility();
    // Models outside the keyboard family get the default screen-off time selected, with signals
    // blocked so that it does not pass for a user's choice.
    if (DeviceDatasheet::getOriginType(m_currentModel) != OVSetting::keyboardFamily) {
        const QSignalBlocker blocker(m_screenOffBox);
        m_screenOffBox->setCurrentIndex(getDefaultScreenOffTimeIndex());
    }
}

// Takes copies, so the model and serial number stay the same throughout, even if a call on the way
// changes the members they came from.
void OVSetting::updateDisplay(QString model, QString serial)
{
    const bool hasDevice = !model.isEmpty() && model != QLatin1String("UnknownDevice");
    for (QWidget *widget : {static_cast<QWidget *>(m_deviceNameLabel), static_cast<QWidget *>(m_deviceNameEdit),
                            static_cast<QWidget *>(m_restoreNameButton)})
        widget->setVisible(hasDevice);
    m_tabButtons[DeviceAddress]->setVisible(model == networkModel);
    // Hiding a tab button does not leave its page, so an open address page is swapped for General
    // when the model has none.
    if (m_tabButtons[DeviceAddress]->isChecked() && model != networkModel)
        showTab(General);
    m_pluginTipLabel->hide();
    // Needs an open device as well as the keyboard family: a remembered but unplugged keyboard
    // shows no keycap tab.
    const bool keycaps = DeviceDatasheet::getOriginType(model) == OVSetting::keyboardFamily && m_currentDevice
                         && m_currentDevice->isHidDeviceOpen();
    m_tabButtons[KeycapSkin]->setVisible(keycaps);
    if (!keycaps && m_tabButtons[KeycapSkin]->isChecked())
        m_tabButtons[General]->click();
    showObsSwitch(model);
    m_rows.value("screenOff2")->hide();
    loadStartupItems();
    loadDeviceRows(model, serial);
    updateLightStripRows(hasDevice && m_currentDevice);
    m_fontStyleGlobal->getFontStyleGlobal();
    // The scene lists are rebuilt for another device only. Showing the window again for the same
    // one leaves the editor as it was.
    if (model != m_sceneModel || serial != m_sceneSerial)
        initEditProfileWidget(model, serial);
}

// Which device-page rows a model shows, and their stored values.
void OVSetting::loadDeviceRows(const QString &model, const QString &serial)
{
    // The row keys used below must already be in m_rows: value() gives a null pointer for an
    // unknown key, and the result is used unchecked.
    const int family = DeviceDatasheet::getOriginType(model);
    const bool keyboard = family == OVSetting::keyboardFamily;
    m_rows.value("os")->setVisible(keyboard);
    // The application-wide rotation turns only the pictures of the mirrored models.
    m_rows.value("rotate")->setVisible(DeviceDatasheet::followsRotationPreference(model));
    m_rows.value("toggleSwitch")->setVisible(DeviceDatasheet::isSameOriginType(model, "Teskar"));
    m_rows.value("brightness")->setVisible(isAdjustable(DeviceDatasheet::getSupportAdjustBrightnessDevices(), model));
    m_rows.value("lightBrightness")->setVisible(isAdjustable(DeviceDatasheet::getSupportAdjustLED(), model));
    m_rows.value("lightControl")->setVisible(family == OVSetting::lightFamily);
    m_rows.value("vibration")->setVisible(family == OVSetting::lightFamily);
    const bool magneticKeys = DeviceDatasheet::isSameOriginType(model, "Pestow");
    m_rows.value("sensitivity")->setVisible(magneticKeys);
    m_rows.value("calibrate")->setVisible(magneticKeys);
    m_rows.value("logo")->setVisible(BootLogo::takesLogo(model));
    m_rows.value("wheelSensitivity")->hide();
    m_rows.value("dialSensitivity")->hide();
    // The on-screen device has no serial number, firmware, screen or orientation of its own.
    const bool virtualDevice = model == QLatin1String("VirtualOrvane");
    m_rows.value("virtualDevice")->setVisible(virtualDevice);
    // For "VirtualOrvane" these four rows disappear; for other models they are shown even when no
    // device object is set.
    for (const char *hardware : {"serial", "firmware", "deviceRotate", "screenOff"})
        m_rows.value(QLatin1String(hardware))->setVisible(!virtualDevice);
    // Only the dial pod opens an action ring.
    m_rows.value("actionRing")->setVisible(model == QLatin1String("Qeltra-Orbelk-Dialpod"));
    loadVirtualDeviceRows();

    m_serialValue->setText(serial);
    m_firmwareValue->setText(m_currentDevice ? m_currentDevice->getFirmwareVersion() : QString());
    {
        // The blocker lives in its own scope, so signals return right after the stored value is
        // loaded. The blocks below do the same, which keeps loading from looking like an edit.
        const QSignalBlocker blocker(m_deviceRotateBox);
        const int angle = Utilities::getRotationAngleDevice(model, serial);
        // Rows stand for quarter turns: 90 gives 1, 180 gives 2 and 270 gives 3. Another angle,
        // such as 45, falls back to row 0.
        m_deviceRotateBox->setCurrentIndex(angle == 270 ? 3 : angle == 180 ? 2 : angle == 90 ? 1 : 0);
    }
    updateDeviceBrightDisplay(model, serial);
    {
        const QSignalBlocker blocker(m_brightnessSlider);
        m_brightnessSlider->setValue(Utilities::getDeviceBrightness(m_edition, model, serial));
    }
    {
        const QSignalBlocker blocker(m_lightBrightnessSlider);
        m_lightBrightnessSlider->setValue(Utilities::getDeviceLightBrightness(m_edition, model, serial));
    }
    {
        const QSignalBlocker blocker(m_sensitivityBox);
        // The stored sensitivity is itself the row number, so reordering the box would change what
        // saved values mean.
        m_sensitivityBox->setCurrentIndex(Utilities::getSensitivityValue(model, serial));
    }
}

// An entry left naming a program that is gone starts nothing: it reads unticked, while its
// "Minimize" choice stays shown for the next tick.
void OVSetting::loadStartupItems()
{
    const AutostartEntry entry(autostartName);
    const bool starts = entry.startsAtLogin();
    m_powerOnItem->setCheckState(0, starts ? Qt::Checked : Qt::Unchecked);
    m_minimizeItem->setCheckState(0, entry.arguments().contains(backgroundArgument) ? Qt::Checked : Qt::Unchecked);
    // "Minimize" has an effect only together with a login start, so it cannot be clicked without
    // one.
    m_minimizeItem->setDisabled(!starts);
}

// Every click while "PowerOn" is ticked writes the entry "Minimize" shows, so a click on a row's
// text does not drop the minimised start. The items then show what the entry says: one that could
// not be written or removed does not read as done.
void OVSetting::bootUpItemClicked(QTreeWidgetItem *item, int)
{
    const AutostartEntry entry(autostartName);
    const bool powerOn = m_powerOnItem->checkState(0) == Qt::Checked;
    // Removal needs the click to be on "PowerOn" itself. A click on "Minimize" while "PowerOn" is
    // unticked changes no entry and just reloads the items.
    if (item == m_powerOnItem && !powerOn) {
        if (entry.remove())
            m_minimizeItem->setCheckState(0, Qt::Unchecked);
    }
    if (powerOn) {
        const bool minimized = m_minimizeItem->checkState(0) == Qt::Checked;
        // With both items ticked the entry runs the program with "--RunInBackground"; with
        // "PowerOn" alone the argument list is empty.
        entry.install(QCoreApplication::applicationFilePath(), minimized ? QStringList{backgroundArgument} : QStringList{},
                      QCoreApplication::applicationName());
    }
    loadStartupItems();
}

void OVSetting::saveCurrentDeviceDisplayName()
{
    if (m_currentModel.isEmpty())
        return;
    // Trimming turns a name of blanks into an empty one, which is also what
    // resetCurrentDeviceDisplayName stores.
    Utilities::setDeviceDisplayName(m_currentModel, m_currentSerial, m_deviceNameEdit->text().trimmed());
    emit sigDeviceDisplayNameChanged(m_currentModel, m_currentSerial);
}

void OVSetting::resetCurrentDeviceDisplayName()
{
    if (m_currentModel.isEmpty())
        return;
    Utilities::setDeviceDisplayName(m_currentModel, m_currentSerial, QString());
    // Read back after storing, so the window shows the name that now applies, and before other
    // listeners are told.
    showDeviceName();
    emit sigDeviceDisplayNameChanged(m_currentModel, m_currentSerial);
}

void OVSetting::setHasMultipleRememberedDevices(bool multiple)
{
    m_hasMultipleRememberedDevices = multiple;
    updateForgetDeviceButtonVisibility();
}

void OVSetting::updateForgetDeviceButtonVisibility()
{
    // Three conditions meet here: a known model, several remembered devices and a closed device.
    // Both callers change one of them and then come here.
    m_forgetButton->setVisible(!m_currentModel.isEmpty() && m_hasMultipleRememberedDevices && !m_currentDeviceOpen);
}

void OVSetting::forgetCurrentDevice()
{
    // Tests the open state again, so a request does not depend on the button's visibility alone.
    if (m_currentModel.isEmpty() || m_currentDeviceOpen)
        return;
    emit sigForgetDeviceRequested(m_currentModel, m_currentSerial);
}

// The device's profile folders go at the next start, which then imports its default profiles anew.
void OVSetting::ResetCurrentDev()
{
    if (m_currentModel.isEmpty())
        return;
    if (!m_prompts->question(this, text("Tips", "提示"),
                             text("ResetCurrentDeviceQuestion",
                                  "重置当前设备？它的场景和按键上的全部内容都会被删除；程序会重新启动，设备恢复默认场景。其他设备不受影响。")))
        return;
    QStringList paths;
    const QList<ProfileInformation> profiles =
        OVProfileManager::instance()->getDeviceSerialNumberProfileNameList(m_currentModel, m_currentSerial);
    for (const ProfileInformation &profile : profiles) {
        // Profiles of another serial number are left out, which keeps a second device of the same
        // model untouched, and so are those without a path.
        if (profile.DeviceSerialNumber == m_currentSerial && !profile.profilePath.isEmpty())
            paths.append(profile.profilePath);
    }
    // The paths and the flag are stored before the restart is requested, since the next start
    // works from them.
    Utilities::setResetCurrentDataPluginName(paths);
    Utilities::updateResetCurrentDataState(true);
    emit sigRestartApplication();
}

void OVSetting::openCacheFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(Utilities::getAppDataLocation()));
}

void OVSetting::resetApplicationData()
{
    if (m_prompts->question(this, text("Tips", "提示"),
                            text("ResetDataQuestion",
                                 "重置全部数据？所有设备的场景、已安装的插件、图标包、声音和设置都会被删除，程序会像首次启动一样重新启动。")))
        emit sigResetApplicationData();
}

void OVSetting::setPluginOfferedTest(std::function<bool(const QString &pluginFolder, const QString &model)> test)
{
    m_pluginOffered = std::move(test);
    // The switch may have been set from the store's record before the test arrived, so it is read
    // again at once.
    showObsSwitch(Utilities::getCurrentDevice());
}

void OVSetting::showObsSwitch(const QString &model)
{
    // The switch reads as the library lists OBS for the device, which the store's record alone does
    // not decide: models the store need not enable list it from the start.
    const QSignalBlocker quiet(m_obsBox);
    // An empty test function counts as false here and leaves the decision to the store's record.
    m_obsBox->setChecked(m_pluginOffered ? m_pluginOffered(obsPluginFolder, model)
                                         : OVStoreCacheHandler::isPluginEnabled(obsPluginTitle, obsPluginFolder));
}

void OVSetting::clickEnableOBSPluginCheckBox(bool on)
{
    // The record is updated before the signal, so a listener that rebuilds the action list reads
    // the new state.
    OVStoreCacheHandler::updateStoreCacheData(QStringLiteral("plugins"), obsPluginTitle, obsPluginFolder, QString(),
                                              QString(), on ? QStringLiteral("install") : QStringLiteral("uninstall"));
    emit sigUpdateActionList(obsPluginFolder, Utilities::getBuiltInPluginsPath(), on);
}
