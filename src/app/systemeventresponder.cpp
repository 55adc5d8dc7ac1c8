/*
 * Translates session and USB events into requests that other objects carry out, and does no device
 * work itself. Lock and sleep ask for disconnection at once, while unlock, wake and arrival wait
 * for a delay before asking for a connection. Only the delay after a wake can be withdrawn, by a
 * lock or another sleep.
 */
#include "systemeventresponder.h"

#include "applog.h"
#include "systemeventobserver.h"
#include "usbdevicemonitor.h"
#include "utilities.h"

#include <QDebug>

namespace {
constexpr int unlockReconnectDelayMs = 1500;
constexpr int wakeReconnectDelayMs = 5000;
constexpr int arrivalConnectDelayMs = 1000;
}

SystemEventResponder::SystemEventResponder(QObject *parent)
    : QObject(parent)
{
}

SystemEventResponder::~SystemEventResponder()
{
    deregisterObservers();
}

void SystemEventResponder::registerObservers(SystemEventObserver *session, UsbDeviceMonitor *usb)
{
    m_session = session;
    m_usb = usb;
    // Connected before start(), so that an event reported while starting is not lost.
    if (session) {
        connect(session, &SystemEventObserver::screenLocked, this, &SystemEventResponder::onScreenLocked);
        connect(session, &SystemEventObserver::screenUnlocked, this, &SystemEventResponder::onScreenUnlocked);
        connect(session, &SystemEventObserver::systemWillSleep, this, &SystemEventResponder::onSystemWillSleep);
        connect(session, &SystemEventObserver::systemDidWake, this, &SystemEventResponder::onSystemDidWake);
        session->start();
    }
    if (usb) {
        connect(usb, &UsbDeviceMonitor::deviceArrived, this, &SystemEventResponder::onUsbDeviceArrived);
        connect(usb, &UsbDeviceMonitor::deviceRemoved, this, &SystemEventResponder::onUsbDeviceRemoved);
        usb->start();
    }
}

// Can be called repeatedly: the pointers are cleared at the end, so a later call, such as the
// destructor's, finds nothing to stop.
void SystemEventResponder::deregisterObservers()
{
    if (m_session) {
        m_session->stop();
        disconnect(m_session, nullptr, this, nullptr);
    }
    if (m_usb) {
        m_usb->stop();
        disconnect(m_usb, nullptr, this, nullptr);
    }
    m_session.clear();
    m_usb.clear();
}

bool SystemEventResponder::isScreenLock() const
{
    return m_screenLocked;
}

bool SystemEventResponder::isComputerSleep() const
{
    return m_computerSleeping;
}

void SystemEventResponder::setScreenLockState(bool locked)
{
    // The flag is stored before the signal, so a slot that asks isScreenLock() gets the new value.
    // The signal is sent even when the value has not changed.
    m_screenLocked = locked;
    emit screenLockChanged(locked);
}

void SystemEventResponder::setComputerSleepState(bool sleeping)
{
    m_computerSleeping = sleeping;
    emit computerSleepChanged(sleeping);
}

void SystemEventResponder::tryToExecuteSystemSleepRelatedOperations()
{
    // Deleting the timer drops its timeout and nulls the QPointer; with no timer pending this does
    // nothing.
    delete m_wakeTimer.data();
}

void SystemEventResponder::tryToExecuteSystemWakeUpRelatedOperations()
{
    // A new wake restarts the wait: wakes at 0 s and 3 s lead to one reconnection, at 8 s.
    delete m_wakeTimer.data();
    m_wakeTimer = new QTimer(this);
    m_wakeTimer->setSingleShot(true);
    m_wakeTimer->setTimerType(Qt::PreciseTimer);
    m_wakeTimer->setInterval(wakeReconnectDelayMs);
    connect(m_wakeTimer, &QTimer::timeout, this, [this] {
        // Checked when the timer fires, not when it starts. If the screen is still locked,
        // onScreenUnlocked() asks for the reconnection later.
        if (m_screenLocked)
            return;
        emit reloadHtmlPluginsRequested();
        emit connectToDevicesRequested();
    });
    m_wakeTimer->start();
}

void SystemEventResponder::onScreenLocked()
{
    qCInfo(lcApp) << "screen locked";
    setScreenLockState(true);
    tryToExecuteSystemSleepRelatedOperations();
    emit disconnectFromDevicesRequested(true);
}

void SystemEventResponder::onScreenUnlocked()
{
    qCInfo(lcApp) << "screen unlocked";
    setScreenLockState(false);
    QTimer::singleShot(unlockReconnectDelayMs, this, [this] {
        emit reloadHtmlPluginsRequested();
        emit connectToDevicesRequested();
    });
}

void SystemEventResponder::onSystemWillSleep()
{
    qCInfo(lcApp) << "computer going to sleep";
    emit pluginServerSleepingChanged(true);
    emit closeHtmlPluginsRequested();
    setComputerSleepState(true);
    tryToExecuteSystemSleepRelatedOperations();
    emit disconnectFromDevicesRequested(false);
    // Comes last, so that directly connected slots have handled the requests above before the
    // system is allowed to sleep.
    if (m_session)
        m_session->allowSleep();
}

void SystemEventResponder::onSystemDidWake()
{
    qCInfo(lcApp) << "computer woke from sleep";
    // The plugin server is told first, ahead of the delayed plugin reload.
    emit pluginServerSleepingChanged(false);
    emit systemDidWakeUp();
    setComputerSleepState(false);
    tryToExecuteSystemWakeUpRelatedOperations();
}

void SystemEventResponder::onUsbDeviceArrived(int vendorId, int productId, const QString &serialNumber)
{
    if (!Utilities::isSoftwareSupportDevice(vendorId, productId))
        return;
    // The lambda copies the serial number, as the reference may not outlive this call.
    QTimer::singleShot(arrivalConnectDelayMs, this, [this, vendorId, productId, serialNumber] {
        emit connectToDeviceRequested(vendorId, productId, serialNumber);
    });
}

void SystemEventResponder::onUsbDeviceRemoved(int vendorId, int productId, const QString &serialNumber)
{
    if (!Utilities::isSoftwareSupportDevice(vendorId, productId))
        return;
    // A zero delay puts the request into the next pass of the event loop, after the monitor's own
    // signal has returned.
    QTimer::singleShot(0, this, [this, vendorId, productId, serialNumber] {
        emit disconnectFromDeviceRequested(vendorId, productId, serialNumber);
    });
}
