#include "recordingusbdevicemonitor.h"

bool RecordingUsbDeviceMonitor::start()
{
    calls << "start";
    return true;
}

void RecordingUsbDeviceMonitor::stop()
{
    calls << "stop";
}
