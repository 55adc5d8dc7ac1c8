#pragma once

#include "usbdevicemonitor.h"
#include "usbeventtracker.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

// Follows USB device arrival and removal through a libudev monitor on the GUI thread.
class UdevUsbMonitor : public UsbDeviceMonitor
{
    Q_OBJECT
public:
    explicit UdevUsbMonitor(QObject *parent = nullptr);
    ~UdevUsbMonitor() override;

    bool start() override;
    void stop() override;

private:
    void onReadable();
    void rememberPresentDevices();

    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    UsbEventTracker m_tracker;
};
