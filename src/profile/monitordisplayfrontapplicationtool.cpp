/*
 * Holds the process-wide pointer that setInstance replaces and instance returns; the registered
 * object is neither owned nor deleted here.
 */
#include "monitordisplayfrontapplicationtool.h"

namespace {
MonitorDisplayFrontApplicationTool *registeredMonitor = nullptr;
}

MonitorDisplayFrontApplicationTool *MonitorDisplayFrontApplicationTool::instance()
{
    return registeredMonitor;
}

void MonitorDisplayFrontApplicationTool::setInstance(MonitorDisplayFrontApplicationTool *monitor)
{
    registeredMonitor = monitor;
}
