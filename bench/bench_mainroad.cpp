// The main road on the test-device edition: a test device presses the key that holds a Node.js
// plugin's action, 1,000 times by default; the plugin answers every keyDown with a setImage. Reports the time
// from the device's keyDown to the plugin's keyDown, from the plugin's setImage to the device's
// setImage line, and the program's resident memory after the run. A press follows the last release
// after a pause, 30 ms by default: plugin pictures of one key are redrawn at most every 20 ms, so a
// shorter pause measures that pacing rather than the road. All times on CLOCK_MONOTONIC, which both
// Node's hrtime and std::chrono::steady_clock read. bench_relayfloor runs the same presses through
// the smallest relay: the floor under these figures. Also the program's CPU time per press (press,
// release and pause together). The presses begin once the hidden preload page (the web engine's
// start, some seconds after the window) is made and the program has settled.
//   bench_mainroad [presses] [pause ms]
#include "httptestserver.h"
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "pluginpresses.h"
#include "roadprogram.h"
#include "testdeviceclient.h"
#include "testenvironment.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace {
constexpr int defaultPresses = 1000;
constexpr int defaultPauseMs = 30;

long residentKiB(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    const int presses = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultPresses;
    const int pauseMs = argc > 2 ? std::max(0, QString(argv[2]).toInt()) : defaultPauseMs;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1");
    if (port == 0)
        return 1;
    if (!MainRoad::installPlugin(environment.appData()))
        return 1;
    const QString context = MainRoad::placeAction(MainRoad::model, QString(), 1);
    const QString logPath = environment.home() + "/road.log";

    OrvaneProcess orvane(environment.home());
    orvane.environment().insert("ORVANE_ROAD_LOG", logPath);
    orvane.environment().insert("ORVANE_ROAD_BENCH", "1");
    if (context.isEmpty() || !startWithRoadPlugin(orvane))
        return 1;
    Device device;
    if (!device.attach(port, MainRoad::vid, MainRoad::pid))
        return 1;
    if (!waitForPreloadPage(orvane))
        std::fprintf(stderr, "no preload page: its start may fall inside the presses\n");
    PressTimes times;
    const qint64 ticksBefore = OrvaneProcess::cpuTicks(orvane.processId());
    if (!runPresses(device, presses, pauseMs, logPath, context, times))
        return 1;
    const qint64 ticks = OrvaneProcess::cpuTicks(orvane.processId()) - ticksBefore;
    const long rss = residentKiB(orvane.processId());
    std::printf("%d presses of a plugin key on the test device\n", presses);
    printPressTimes(times);
    std::printf("program CPU per press: %.3f ms (target < 1 ms)\n",
                1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / presses);
    std::printf("program resident memory after the run: %.1f MiB\n", double(rss) / 1024.0);
    orvane.stop();
    return 0;
}
