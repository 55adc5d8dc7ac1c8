// What installed plugins add to start-up: the test-device edition started in a fresh HOME with one
// Node.js plugin and with twenty, in alternating rounds; the time from exec to the test-device port
// listening (its "OVTcpServer: " log line, "cannot listen" when another program holds the port) and
// to the main window shown, median of the rounds.
//   bench_manyplugins [rounds, 5 by default] [program, the test-device edition by default]
#include "programstart.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int defaultRounds = 5;
constexpr int manyPlugins = 20;

// The road plugin under a folder and action UUID of its own, n of them.
bool installPlugins(const QString &home, int count)
{
    for (int n = 0; n < count; ++n) {
        const QString name = QStringLiteral("com.bench.many%1").arg(n);
        const QString folder = home + "/.local/share/Verrow/Orvane/plugins/" + name + ".ovPlugin";
        if (!QDir().mkpath(folder) || !QFile::copy(QStringLiteral(ROAD_PLUGIN_SCRIPT), folder + "/plugin.js"))
            return false;
        const QJsonObject action{{"UUID", name + ".action"},
                                 {"Name", "Bench"},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}},
                                 {"Controllers", QJsonArray{"Keypad"}}};
        const QJsonObject manifest{{"Name", name}, {"Version", "1.0"}, {"CodePath", "plugin.js"},
                                   {"Actions", QJsonArray{action}}, {"SDKVersion", 2}, {"OS", QJsonArray{}}};
        QFile file(folder + "/manifest.json");
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(manifest).toJson()) <= 0)
            return false;
    }
    return true;
}

struct Start
{
    qint64 listening = -1;
    qint64 window = -1;
};

Start timedStart(const QString &program, int plugins)
{
    QTemporaryDir home;
    if (!installPlugins(home.path(), plugins))
        return {};
    QProcessEnvironment environment = environmentFor(home.path());
    environment.insert("NODE_PATH", "/usr/share/nodejs");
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

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : defaultRounds;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ORVANE_TEST_DEVICE_BINARY);
    QList<qint64> listening[2];
    QList<qint64> window[2];
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const int plugins = side == 0 ? 1 : manyPlugins;
            const Start times = timedStart(program, plugins);
            if (times.listening < 0) {
                std::fprintf(stderr, "round %d, %d plugins: the port or the window did not come up\n", round + 1,
                             plugins);
                return 1;
            }
            listening[side] << times.listening;
            window[side] << times.window;
            std::printf("round %d, %2d plugins: test-device port %lld ms, window %lld ms\n", round + 1, plugins,
                        static_cast<long long>(times.listening), static_cast<long long>(times.window));
        }
    }
    std::printf("median: 1 plugin port %lld ms, window %lld ms; %d plugins port %lld ms, window %lld ms; "
                "the port %+lld ms with %d plugins (target < +100 ms)\n",
                static_cast<long long>(median(listening[0])), static_cast<long long>(median(window[0])), manyPlugins,
                static_cast<long long>(median(listening[1])), static_cast<long long>(median(window[1])),
                static_cast<long long>(median(listening[1]) - median(listening[0])), manyPlugins);
    return 0;
}
