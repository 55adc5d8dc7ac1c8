#pragma once

#include "usbdevicemonitor.h"

#include <QStringList>

// Stand-in for tests: records start and stop; the test emits the arrivals and removals.
class RecordingUsbDeviceMonitor : public UsbDeviceMonitor
{
    Q_OBJECT
public:
    using UsbDeviceMonitor::UsbDeviceMonitor;

    bool start() override;
    void stop() override;

    QStringList calls;
};
