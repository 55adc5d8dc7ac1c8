/*
 * Stretches waiting times by a factor read from the environment once per process.
 */
#include "testtime.h"

#include <QtGlobal>

#include <limits>

int testTime(int ms)
{
    static const double factor = [] {
        bool ok = false;
        const double value = qEnvironmentVariable("ORVANE_TEST_TIME_FACTOR").toDouble(&ok);
        return ok && value > 1 ? value : 1.0;
    }();
    if (ms <= 0)
        return ms;
    // Factor 3 turns 1000 into 3000; a product too large for int is capped.
    return int(qMin<double>(ms * factor, std::numeric_limits<int>::max()));
}

int startupTime()
{
    return testTime(60000);
}
