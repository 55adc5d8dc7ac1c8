#include "viewframeclock.h"

#include "framestep.h"

namespace {
constexpr int intervalMs = 10;
}

ViewFrameClock::ViewFrameClock(QObject *view)
    : QTimer(view)
{
    setObjectName(FrameStep::clockName);
    setTimerType(Qt::PreciseTimer);
    setInterval(intervalMs);
}
