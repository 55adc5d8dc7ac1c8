#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class SystemEventObserver;
class UsbDeviceMonitor;

// Turns screen lock, sleep, wake and USB arrival into device and plugin work: keeps the lock and
// sleep flags and the pending reconnection after a wake, and asks for the work through signals.
class SystemEventResponder : public QObject
{
    Q_OBJECT
public:
    explicit SystemEventResponder(QObject *parent = nullptr);
    ~SystemEventResponder() override;

    // Starts following the sources; each may be null or fail to start (logged).
    void registerObservers(SystemEventObserver *session, UsbDeviceMonitor *usb);
    void deregisterObservers();

    bool isScreenLock() const;
    bool isComputerSleep() const;
    void setScreenLockState(bool locked);
    void setComputerSleepState(bool sleeping);
    // Drops a pending reconnection after a wake.
    void tryToExecuteSystemSleepRelatedOperations();
    // Reconnects 5000 ms from now, unless the screen is locked by then.
    void tryToExecuteSystemWakeUpRelatedOperations();

    void onScreenLocked();
    void onScreenUnlocked();
    void onSystemWillSleep();
    void onSystemDidWake();
    void onUsbDeviceArrived(int vendorId, int productId, const QString &serialNumber);
    void onUsbDeviceRemoved(int vendorId, int productId, const QString &serialNumber);

signals:
    // Lock-screen mode blanks the devices; otherwise they are closed.
    void disconnectFromDevicesRequested(bool lockScreenMode);
    void connectToDevicesRequested();
    void connectToDeviceRequested(int vendorId, int productId, const QString &serialNumber);
    void disconnectFromDeviceRequested(int vendorId, int productId, const QString &serialNumber);
    void reloadHtmlPluginsRequested();
    void closeHtmlPluginsRequested();
    void pluginServerSleepingChanged(bool sleeping);
    void systemDidWakeUp();
    // The flags, as they are set.
    void screenLockChanged(bool locked);
    void computerSleepChanged(bool sleeping);

private:
    QPointer<SystemEventObserver> m_session;
    QPointer<UsbDeviceMonitor> m_usb;
    QPointer<QTimer> m_wakeTimer;
    bool m_screenLocked = false;
    bool m_computerSleeping = false;
};
