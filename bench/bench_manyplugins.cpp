// What installed plugins add to start-up: the test-device edition started in a fresh HOME with one
// Node.js plugin, with twenty and with fifty, in alternating rounds; the time from exec to the
// test-device port listening (its "OVTcpServer: " log line, "cannot listen" when another program
// holds the port) and to the main window shown, median of the rounds. Given several programs (a
// build of another commit), they take turns within each round, so their figures are read in the
// same minutes. Target: the port within +100 ms with twenty plugins.
//   bench_manyplugins [rounds, 5 by default] [program..., the test-device edition by default]
#include "benchfigures.h"
#include "benchprograms.h"
#include "programstart.h"
#include "roadplugins.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
constexpr int defaultRounds = 5;
constexpr std::array<int, 3> pluginCounts{1, 20, 50};

struct Start
{
    qint64 listening = -1;
    qint64 window = -1;
};

// A port no other program on the machine holds now, for this start's plugin server.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

Start timedStart(const QString &program, int plugins)
{
    QTemporaryDir home;
    if (!installRoadPlugins(home.path(), plugins, QStringLiteral(ROAD_PLUGIN_SCRIPT)))
        return {};
    QProcessEnvironment environment = environmentFor(home.path());
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    environment.insert("ORVANE_PLUGIN_PORT", QString::number(freePort()));
    QProcess process;
    process.setProcessEnvironment(environment);
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    process.start(program, {});
    Start times;
    for (int waited = 0; process.waitForStarted(10000) && waited < 20000; waited += 10) {
        const qint64 listening = loggedAt(home.path(), "OVTcpServer: ");
        const qint64 window = loggedAt(home.path(), "Run a.exec().");
        if (listening >= 0 && window >= 0) {
            times = {listening - started, window - started};
            break;
        }
        QThread::msleep(10);
    }
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    return times;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : defaultRounds;
    const QStringList programs = programsFromArguments(argc, argv, 2, QStringLiteral(ORVANE_TEST_DEVICE_BINARY));
    // Per program and count of plugins, the times of the rounds.
    QList<std::array<QList<qint64>, pluginCounts.size()>> listening(programs.size());
    QList<std::array<QList<qint64>, pluginCounts.size()>> window(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t side = 0; side < pluginCounts.size(); ++side) {
            for (int p = 0; p < programs.size(); ++p) {
                const int plugins = pluginCounts[side];
                const Start times = timedStart(programs[p], plugins);
                if (times.listening < 0) {
                    std::fprintf(stderr, "round %d, %d plugins: the port or the window did not come up\n", round + 1,
                                 plugins);
                    return 1;
                }
                listening[p][side] << times.listening;
                window[p][side] << times.window;
                std::printf("round %d, program %d, %2d plugins: test-device port %lld ms, window %lld ms\n", round + 1,
                            p + 1, plugins, static_cast<long long>(times.listening),
                            static_cast<long long>(times.window));
                std::fflush(stdout);
            }
        }
    }
    for (int p = 0; p < programs.size(); ++p) {
        std::printf("%s, median of %d rounds:\n", qPrintable(programs[p]), rounds);
        for (size_t side = 0; side < pluginCounts.size(); ++side) {
            std::printf("  %2d plugins: port %lld ms (%+lld), window %lld ms (%+lld)\n", pluginCounts[side],
                        static_cast<long long>(median(listening[p][side])),
                        static_cast<long long>(median(listening[p][side]) - median(listening[p][0])),
                        static_cast<long long>(median(window[p][side])),
                        static_cast<long long>(median(window[p][side]) - median(window[p][0])));
        }
        std::printf("  target: the port within +100 ms with 20 plugins\n");
    }
    return 0;
}
