#pragma once

#include "mainroad.h"
#include "orvaneprocess.h"

#include <cstdio>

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
