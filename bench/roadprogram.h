#pragma once

#include "mainroad.h"
#include "orvaneprocess.h"

#include <cstdio>
#include <unistd.h>

// Starts the test-device edition (Node plugins found through Debian's modules) and waits until the
// road plugin is connected; false with the program's log on standard error.
inline bool startWithRoadPlugin(OrvaneProcess &orvane)
{
    orvane.environment().insert("NODE_PATH", "/usr/share/nodejs");
    if (orvane.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY))
        && orvane.waitForLog(MainRoad::pluginFolder + " is now connected"))
        return true;
    std::fprintf(stderr, "the program or its plugin did not start\n%s\n", qPrintable(orvane.logText()));
    return false;
}

// Waits until the program has made its hidden preload page (the web engine starts there, some
// seconds after the window) and its CPU has settled, so that a run measures presses rather than
// that one-off start. False when no preload page came; the run then goes on as it is.
inline bool waitForPreloadPage(OrvaneProcess &orvane)
{
    if (!orvane.waitForLog("Load preload html - end"))
        return false;
    constexpr int settleWindowMs = 300;
    constexpr int settleTicks = 1;
    constexpr int maxWindows = 30;
    qint64 before = OrvaneProcess::cpuTicks(orvane.processId());
    for (int window = 0; window < maxWindows; ++window) {
        usleep(settleWindowMs * 1000);
        const qint64 now = OrvaneProcess::cpuTicks(orvane.processId());
        if (now - before <= settleTicks)
            break;
        before = now;
    }
    return true;
}
