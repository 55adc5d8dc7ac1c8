#pragma once

#include <QMainWindow>
#include <QFuture>
#include <QPointer>

#include <atomic>

class DeviceConnection;
class OVActionCanvasWidget;
class OVDebugger;
class OVDevice;
class QCefContext;
class QTimer;
class OVSystemTrayIcon;
class OVToolbarWidget;
class OVToolbarRightWidget;
class SystemEventObserver;
class SystemEventResponder;
class UsbDeviceMonitor;

// Transfer packets handed to the devices since the last throughput tick, and the last full
// second's count; written by the image senders' threads.
extern std::atomic<int> packetsNumber;
extern std::atomic<int> packetsPerSecond;

// The main window: brings the application up, creates the components and wires their signals.
class Orvane : public QMainWindow
{
    Q_OBJECT
public:
    explicit Orvane(QWidget *parent = nullptr);
    ~Orvane() override;

    // Prepares <AppData>: resets asked for, data folders, current device, database tables.
    static void checkRuntimeEnvironment();

    // Imports the profile archives among the arguments and logs the arguments up to
    // "--RunInBackground"; with it, puts the window away 500 ms later.
    void runInBackground(const QStringList &arguments);
    // Acts on a command line joined by ";" sent by a later start: imports the profile archives
    // among its arguments and shows the window.
    void restoreWindow(const QString &commandLine);
    void showOrvane();
    void showStoreWindow(const QString &defaultDisplay);
    void showSettingWindow();
    void exitOrvane();
    // The normal quit path: ends the event loop with code 0.
    void quitApp();
    // Quits, and the program starts again once this window is gone.
    void restartApp();
    // The title names the device's state: connected or not detected; null changes nothing.
    void updateTitleDisplay(OVDevice *device);
    // The browser context the window's web views use; null when there is none.
    void setGlobalCefContext(QCefContext *context);

    bool isScreenLock() const;
    bool isComputerSleep() const;

    // Device work asked for by the system observers; the device layer carries it out.
    void disconnectFromDevices(bool lockScreenMode = false);
    void connectToDevices();
    void connectToDevice(int vendorId, int productId, const QString &serialNumber);
    void disconnectFromDevice(int vendorId, int productId, const QString &serialNumber);

    OVToolbarWidget *toolbarWidget() const;
    OVToolbarRightWidget *toolbarRightWidget() const;
    OVSystemTrayIcon *systemTrayIcon() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initWidget();
    void createSystemTrayIcon();
    void registerSystemObservers();
    void connectSystemSignal();
    void onCommitDataRequest();
    void hideToBackground();
    // Profile store, plugin host and backups (orvanecomponents.cpp)
    void createPluginServer();
    void createProfileStore();
    void registerApplicationBindings();
    void createPluginManager();
    void connectPluginHost();
    void connectPluginHostOnFirstShow();
    void backupProfiles();
    void releaseComponents();
    // The TCP test-device server of the edition that has one, wired to the canvas (orvanetestdevices.cpp).
    void createTestDeviceServer();

    QPointer<QCefContext> m_cefContext;
    OVToolbarWidget *m_toolbar = nullptr;
    OVToolbarRightWidget *m_toolbarRight = nullptr;
    OVSystemTrayIcon *m_trayIcon = nullptr;
    SystemEventResponder *m_systemEvents = nullptr;
    SystemEventObserver *m_sessionObserver = nullptr;
    UsbDeviceMonitor *m_usbMonitor = nullptr;
    OVActionCanvasWidget *m_canvas = nullptr;
    DeviceConnection *m_deviceConnection = nullptr;
    OVDebugger *m_debugger = nullptr; // a window of its own, no parent
    QTimer *m_throughputTimer = nullptr;
    QTimer *m_backupTimer = nullptr;
    QFuture<void> m_lastBackup;
    bool m_shownOnce = false;
    bool m_restartRequested = false;
};
