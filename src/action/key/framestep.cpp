#include "framestep.h"

#include "devicedatasheet.h"

#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>

std::atomic<int> packetsNumber{0};
std::atomic<int> packetsPerSecond{0};

namespace {
int level = 3;
std::function<int()> packetSource;
}

bool FrameStep::isSlowLinkModel(const QString &model)
{
    static const QSet<QString> models{"Teskar", "TeskarE", "OskarvenVindal32", "Trumvel032", "Vindal32"};
    return models.contains(model) || DeviceDatasheet::getOriginType(model) == 10;
}

int FrameStep::ticksFor(int delayMs, int intervalMs)
{
    return intervalMs > 0 ? (intervalMs + 2 * delayMs) / (2 * intervalMs) : 0;
}

int FrameStep::throttleLevel() { return level; }

void FrameStep::adaptThrottle(int packets)
{
    if (level == 4) {
        if (packets > 2240)
            level = 5;
    } else if (level == 3) {
        if (packets > 2800)
            level = 5;
        else if (packets > 2240)
            level = 4;
    } else if (packets < 1380) {
        level = 3;
    } else if (packets < 1600) {
        level = 4;
    }
}

void FrameStep::countSentImage(qsizetype bytes) { packetsNumber += int(bytes / 1024) + 3; }

void FrameStep::setPacketsPerSecondSource(std::function<int()> source) { packetSource = std::move(source); }

int FrameStep::packetsPerSecond() { return packetSource ? packetSource() : ::packetsPerSecond.load(); }

namespace {
// The number of keys holding a clock, kept on the clock itself.
constexpr char holdsProperty[] = "animatedKeyHolds";

void changeHolds(QTimer *clock, int change)
{
    const auto apply = [clock = QPointer<QTimer>(clock), change] {
        if (!clock)
            return;
        const int holds = std::max(0, clock->property(holdsProperty).toInt() + change);
        clock->setProperty(holdsProperty, holds);
        if (holds > 0 && !clock->isActive())
            clock->start();
        else if (holds == 0)
            clock->stop();
    };
    if (QThread::currentThread() == clock->thread())
        apply();
    else
        QMetaObject::invokeMethod(clock, apply, Qt::QueuedConnection);
}
}

void FrameStep::holdClock(QTimer *clock)
{
    if (clock)
        changeHolds(clock, 1);
}

void FrameStep::releaseClock(QTimer *clock)
{
    if (clock)
        changeHolds(clock, -1);
}
