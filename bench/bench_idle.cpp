// What the program costs doing nothing: first the normal program with no device, then the
// test-device edition with a Node.js plugin's action on a key and a test device attached. Each is
// left alone for a settling time after its window (the deferred start-up work and the preload page
// run in it), then watched for the given seconds: CPU from /proc/PID/stat (clock ticks) and from
// the run time in /proc/PID/task/*/schedstat, wake-ups as the times its threads were put on a CPU
// (the same files' third field). The memory of the program and of the web engine's processes is
// read five seconds after the window and at the end of the settling time (at rest, after the preload
// page with the default 15 s).
//   bench_idle [seconds, 120 by default] [settle seconds, 15 by default]
#include "httptestserver.h"
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "processmemory.h"
#include "roadprogram.h"
#include "testdeviceclient.h"
#include "testenvironment.h"
#include "threadschedules.h"

#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {
constexpr int defaultSeconds = 120;
constexpr int defaultSettleSeconds = 15;

// Watches the process for the seconds while `wait` passes them (it keeps a device's socket read).
void report(const char *what, qint64 pid, int seconds, const std::function<void(int)> &wait, const char *target)
{
    const qint64 ticksBefore = OrvaneProcess::cpuTicks(pid);
    const QHash<QString, Schedule> before = threadSchedules(pid);
    wait(seconds * 1000);
    const qint64 ticksAfter = OrvaneProcess::cpuTicks(pid);
    const QHash<QString, Schedule> after = threadSchedules(pid);
    const Schedule sum = added(before, after);
    const double tickPercent = 100.0 * double(ticksAfter - ticksBefore) / double(sysconf(_SC_CLK_TCK)) / seconds;
    const double runPercent = 100.0 * double(sum.runNs) / 1e9 / seconds;
    std::printf("%s, %d s: CPU %.3f %% of a core (run time; %.2f %% in ticks), %.1f wake-ups/s over %d threads "
                "(target %s)\n",
                what, seconds, runPercent, tickPercent, double(sum.slices) / seconds, int(after.size()), target);
    std::fflush(stdout);
}

void sleepFor(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

// Lets the settling time pass while `wait` passes it, reading the memory five seconds in and at its
// end; the times count from the moment named.
void settle(const char *from, qint64 pid, int seconds, const std::function<void(int)> &wait)
{
    constexpr int earlySeconds = 5;
    const int early = std::min(earlySeconds, seconds);
    wait(early * 1000);
    printProgramMemory(QByteArray("  ").append(from).append(" + 5 s").constData(), programMemory(pid));
    wait((seconds - early) * 1000);
    printProgramMemory(
        QByteArray("  ").append(from).append(" + ").append(QByteArray::number(seconds)).append(" s, at rest").constData(),
        programMemory(pid));
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultSeconds;
    const int settleSeconds = argc > 2 ? std::max(0, QString(argv[2]).toInt()) : defaultSettleSeconds;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    {
        OrvaneProcess orvane(environment.home());
        if (!orvane.start() || !orvane.waitForLog("Run a.exec().")) {
            std::fprintf(stderr, "the program did not start\n%s\n", qPrintable(orvane.logText()));
            return 1;
        }
        std::printf("no device:\n");
        settle("window", orvane.processId(), settleSeconds, sleepFor);
        report("no device", orvane.processId(), seconds, sleepFor, "< 0.1 %, < 5 wake-ups/s");
        orvane.stop();
    }

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1");
    if (port == 0 || !MainRoad::installPlugin(environment.appData()))
        return 1;
    if (MainRoad::placeAction(MainRoad::model, QString(), 1).isEmpty())
        return 1;
    OrvaneProcess orvane(environment.home());
    if (!startWithRoadPlugin(orvane))
        return 1;
    Device device;
    if (!device.attach(port, MainRoad::vid, MainRoad::pid))
        return 1;
    const auto readDevice = [&device](int ms) { device.drain(ms); };
    std::printf("a Node plugin and a test device:\n");
    settle("attach", orvane.processId(), settleSeconds, readDevice);
    report("a Node plugin and a test device", orvane.processId(), seconds, readDevice, "< 0.3 %");
    orvane.stop();
    return 0;
}
