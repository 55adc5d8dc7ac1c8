#pragma once

#include <QByteArray>
#include <QPointer>

class OVDevice;
class OVDeviceDisplayWidget;
class ViewKeyboard;
class ViewReports;

// The view's device objects: makes and wires them, opens and closes the current one, puts it to sleep and wakes it.
class ViewDevices
{
public:
    ViewDevices(OVDeviceDisplayWidget &view, ViewKeyboard &keyboard, ViewReports &reports);

    // The view's own device object, set up for its model; it becomes the current one.
    OVDevice *createOwnDevice();
    // A further device object of the view's model for the two-interface registry: a child of the view
    // wired as its own, with its wireless link and its reports handled as a second interface's.
    OVDevice *createSecondInterface();
    // The device's signals reach the view's (its reports are wired by the two creators).
    void connectDevice(OVDevice *device);
    // The device's key presses reach the view's sigHandleKeyEvents.
    void connectKeyEvents(OVDevice *device);

    QPointer<OVDevice> current() const;
    void setCurrent(QPointer<OVDevice> device);
    // Opens the current device with the model's stored screen-off time, brightness and light settings;
    // the current device (open or not), null when there is none.
    QPointer<OVDevice> open(qint32 vid, qint32 pid, const QString &serialNumber, qint32 usagePage, qint32 usage,
                            quint8 reportId);
    // True when no device is left open.
    bool close();
    // True when the hardware is open.
    bool isOpen() const;
    bool isSleepWakeModel() const;
    void sendSleep();
    void sendWakeUp();
    // The device asked for its screen to go off: sleep on the sleep-wake models.
    void turnOffScreen();
    // The packet to an open device of a sleep-wake model, under the device send lock.
    void sendSleepWakePacket(const QByteArray &packet);

private:
    OVDeviceDisplayWidget &m_view;
    ViewKeyboard &m_keyboard;
    ViewReports &m_reports;
    QPointer<OVDevice> m_current;
};
