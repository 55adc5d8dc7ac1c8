// The main window's side of the settings window: made once, pointed at the shown device, its
// requests carried out.
#include "applog.h"
#include "orvane.h"

#include "canvassettingwiring.h"
#include "deviceinterfacesmanage.h"
#include "inspectorwiring.h"
#include "mcpserverwiring.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdebugger.h"
#include "ovdevice.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovsetting.h"
#include "profilepanelwiring.h"
#include "settingsuploadwiring.h"
#include "updatesupportwiring.h"
#include "utilities.h"
#include "virtualdevicewiring.h"

#include <QDebug>

// Makes the settings window on first demand and keeps it in m_setting, which other methods test to
// learn whether it exists yet. showSettingWindow comes through here, so the first opening runs
// createSettingWindow with its wiring, and later ones just refresh and raise the same window.
// updateSettingWindowDevice copies the shown device into the window and does nothing before the
// window exists. Restart and reset requests from the window both end in restartApp.
OVSetting *Orvane::settingWindow()
{
    if (!m_setting)
        createSettingWindow();
    return m_setting;
}

// Must run once per window: many connections join objects that outlive this call, and a second run
// would double them. m_inspector, m_mcp, m_updateSupport and m_actionLibrary are used without a
// null test, here or in connectStoreRelays, so they must exist first.
void Orvane::createSettingWindow()
{
    qCInfo(lcApp) << "Settings window - begin";
    m_setting = new OVSetting;
    connect(m_setting, &OVSetting::sigRestartApplication, this, &Orvane::restartApp);
    connect(m_setting, &OVSetting::sigResetApplicationData, this, &Orvane::onResetApplicationData);
    connect(m_setting, &OVSetting::sigPrintLog, m_debugger, &OVDebugger::onPrintLog);
    connect(m_setting, &OVSetting::sigShowDebuggerWindow, this, &Orvane::showDebuggerWindow);
    CanvasSettingWiring::connect(m_setting, m_canvas);
    // Qt calls slots in the order they were connected, so this refresh runs before the device
    // list's slot for the same signal, connected further down.
    connect(m_setting, &OVSetting::sigDeviceDisplayNameChanged, this, [this] { updateSettingWindowDevice(); });
    // m_setting is the context object, so the connection ends with the window that the lambda
    // uses. Unlike updateSettingWindowDevice, this reloads the rows even while the window is
    // hidden.
    connect(DeviceInterfacesManage::getInstance(), &DeviceInterfacesManage::sigFailedOver, m_setting,
            [this](OVDevice *device) {
                m_setting->setCurrentDevice(device);
                m_setting->updateDisplay(device->getCurrentDeviceUUID(), device->getSerialNumber());
            });
    m_inspector->linkSettingWindow(m_setting);
    VirtualDeviceWiring::connect(m_canvas, m_setting);
    m_mcp->setRow(m_setting->mcpSettingRow());
    m_updateSupport->linkSettingWindow(m_setting);
    // Uses m_setting, so it has to come after the window is assigned.
    connectStoreRelays();
    ProfilePanelWiring::connectSettingWindow(m_profilePanel, this, m_setting);
    // A device's new name reaches the profile panel first, then the list.
    connect(m_setting, &OVSetting::sigDeviceDisplayNameChanged, m_deviceList,
            &OVDeviceConnectListWidget::refreshDeviceDisplayName);
    SettingsUploadWiring::connectSettingWindow(m_canvas, m_uploadDialog, m_setting);
    // What the window showed before this one existed.
    m_setting->initEditProfileWidget(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
    updateSettingWindowDevice();
    qCInfo(lcApp) << "Settings window - end";
}

void Orvane::showSettingWindow()
{
    qCInfo(lcApp) << "showSettingWindow";
    settingWindow();
    // The window may have been hidden while the shown device changed. It is still hidden here on a
    // first opening, so this sets the device and leaves the rows to the show that follows.
    updateSettingWindowDevice();
    m_setting->show();
    m_setting->raise();
    m_setting->activateWindow();
}

void Orvane::updateSettingWindowDevice()
{
    if (!m_setting)
        return;
    const QPointer<OVDeviceDisplayWidget> shown = m_canvas->getCurrentDisplayWidget();
    // Null when no display widget is shown or the widget has no device. The window is then given a
    // null device, and the rows fall back to the current model and serial number from Utilities.
    OVDevice *device = shown ? shown->getCurrentDevice().data() : nullptr;
    m_setting->setCurrentDevice(device);
    // One remembered device gives false, two give true.
    m_setting->setHasMultipleRememberedDevices(OVCoreConfiguration::getDisplayDeviceList().size() > 1);
    // A hidden window reloads its rows when it is shown.
    if (m_setting->isVisible())
        m_setting->updateDisplay(device ? device->getCurrentDeviceUUID() : Utilities::getCurrentDevice(),
                                 device ? device->getSerialNumber() : Utilities::getCurrentSerialNumber());
}

// The next start empties the data folder; the program quits and starts again.
void Orvane::onResetApplicationData()
{
    qCInfo(lcApp) << "Reset application data requested.";
    // Recorded before restartApp, which begins the quit, so the request is in place for the next
    // start.
    Utilities::updateResetDataState(true);
    restartApp();
}

void Orvane::showDebuggerWindow()
{
    if (!m_debugger)
        return;
    m_debugger->show();
    m_debugger->activateWindow();
    // Clears the minimized bit and leaves the others: a window that is maximized and minimized
    // comes back maximized and active, not at its normal size.
    m_debugger->setWindowState((m_debugger->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_debugger->raise();
}
