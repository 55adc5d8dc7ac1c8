#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSet>

#include <functional>

class DeviceConnectionCanvas;
class OVDevice;

// The main window's side of devices coming and going: the sweep over every HID interface, the
// connection of one device, and its removal. The main window owns one, wires the hot-plug and
// screen-lock notices to its slots and its signals to the plugin server, debug window and title.
class DeviceConnection : public QObject
{
    Q_OBJECT
public:
    using Enumeration = std::function<QJsonArray()>;

    // enumeration: the HID interfaces present; OVDevice::getAllConnectedDevices when empty.
    explicit DeviceConnection(DeviceConnectionCanvas *canvas, Enumeration enumeration = {},
                              QObject *parent = nullptr);

    void setScreenLockState(bool locked);
    bool isScreenLock() const;
    void setComputerSleepState(bool asleep);
    void setRestartRequest(bool restart);

public slots:
    void connectToDevices();
    void connectToDevice(int vid, int pid, const QString &serialNumber);
    void disconnectFromDevice(int vid, int pid, const QString &serialNumber);
    void handlingDeviceUnplugEvent(int vid, int pid, const QString &serialNumber, bool pluggedIn);
    void disconnectFromDevices(bool screenLock);
    void disconnectFromDevices_SendScreenOffPack(bool screenLock);
    void disconnectFromDevices_noSendScreenOffPack(bool screenLock);
    void sigDisplayAngleChanged();

    // Hot-plug and screen-lock notices.
    void onDeviceAdded(int vid, int pid, const QString &serialNumber);
    void onDeviceRemoved(int vid, int pid, const QString &serialNumber);
    void onScreenUnlocked();

signals:
    // A line for the debug log window.
    void sigDebugLog(const QString &text);
    // Tells the plugins that a device connected while the screen is unlocked.
    void sigUnLockScreen(const QString &model, const QString &serialNumber);
    // The window title must show this device's state (null: no device).
    void sigUpdateTitleDisplay(QPointer<OVDevice> device);
    // Plugins are reloaded before the catch-up sweep after an unlock.
    void sigReloadPlugins();
    // The regional prompt asks the program to quit, restarting when restart is true.
    void sigQuit(bool restart);

private:
    void connectStep(int vid, int pid, const QString &serialNumber);
    void showRegionalBox(const QString &message, const QString &switchText, int languageIndex);
    template<typename CanvasCall>
    void disconnectAll(bool screenLock, CanvasCall lockCall);

    DeviceConnectionCanvas *m_canvas;
    Enumeration m_enumeration;
    QRecursiveMutex m_allDevicesLock;
    QRecursiveMutex m_singleDeviceLock;
    QSet<QString> m_connecting;
    bool m_screenLocked = false;
    bool m_asleep = false;
    bool m_restartRequested = false;
};
