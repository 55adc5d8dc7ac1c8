// What installed plugins add to start-up: the test-device edition started in a fresh HOME with one
// Node.js plugin, with twenty and with fifty, in alternating rounds; the time from exec to the
// test-device port listening (its "OVTcpServer: " log line, "cannot listen" when another program
// holds the port), to the main window shown, and from the window to the last plugin connected and
// usable (every plugin has had the program's answer to the question it asks when it registers),
// median of the rounds. Given several programs (a build of another commit), they take turns within
// each round, so their figures are read in the same minutes. The floor under the last figure: as
// many of the same plugins started at once by the bench itself, each answered by the smallest
// WebSocket server, from their start to the last answer. Targets: the port within +100 ms with
// twenty plugins; fifty plugins usable within 1 s of the window.
//   bench_manyplugins [rounds, 5 by default] [program..., the test-device edition by default]
#include "benchfigures.h"
#include "benchprograms.h"
#include "programstart.h"
#include "roadplugins.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {
constexpr int defaultRounds = 5;
constexpr std::array<int, 3> pluginCounts{1, 20, 50};

struct Start
{
    qint64 listening = -1;
    qint64 window = -1;
    qint64 usable = -1; // the last plugin's answer, from exec
};

// The wall-clock time in ms since the epoch of a CLOCK_MONOTONIC reading in ns (the plugins stamp
// their log lines with it).
qint64 wallTimeOf(qint64 monotonicNs)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    return QDateTime::currentMSecsSinceEpoch() - (nowNs - monotonicNs) / 1000000;
}

// Reads the plugins' shared log on from where it was read before: the time the last of them got
// its answer (the program's reply to the question each asks once, as it registers), once every
// plugin has, else -1.
class UsableWatch
{
public:
    UsableWatch(const QString &path, int plugins)
        : m_file(path)
        , m_plugins(plugins)
    {
    }
    qint64 lastUsable()
    {
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
            return -1;
        m_pending += m_file.readAll();
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QJsonObject line = QJsonDocument::fromJson(m_pending.left(end)).object();
            m_pending.remove(0, end + 1);
            const QJsonObject message = line.value("recv").toObject();
            if (message.value("event").toString() != QLatin1String("didReceiveGlobalSettings"))
                continue;
            ++m_answered;
            m_last = std::max(m_last, line.value("t").toString().toLongLong());
        }
        return m_answered >= m_plugins ? wallTimeOf(m_last) : -1;
    }

private:
    QFile m_file;
    int m_plugins;
    QByteArray m_pending;
    int m_answered = 0;
    qint64 m_last = 0;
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
    // Every plugin writes what it receives to the one file.
    const QString pluginLog = home.path() + "/plugins.log";
    environment.insert("ORVANE_ROAD_LOG", pluginLog);
    environment.insert("ORVANE_ROAD_BENCH", "1");
    UsableWatch usable(pluginLog, plugins);
    QProcess process;
    process.setProcessEnvironment(environment);
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    process.start(program, {});
    Start at; // wall-clock times
    Start times;
    for (int waited = 0; process.waitForStarted(10000) && waited < 30000; waited += 10) {
        if (at.listening < 0)
            at.listening = loggedAt(home.path(), "OVTcpServer: ");
        if (at.window < 0)
            at.window = loggedAt(home.path(), "Run a.exec().");
        if (at.usable < 0)
            at.usable = usable.lastUsable();
        if (at.listening >= 0 && at.window >= 0 && at.usable >= 0) {
            times = {at.listening - started, at.window - started, at.usable - started};
            break;
        }
        QThread::msleep(10);
    }
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    return times;
}

// The floor: the plugins started at once, straight, with the environment the program gives them,
// against a server that only answers their question; the time from the first start to the last
// answer received, -1 when they did not all get it.
qint64 timedFloor(int plugins)
{
    QTemporaryDir home;
    QWebSocketServer server(QStringLiteral("floor"), QWebSocketServer::NonSecureMode);
    if (!server.listen(QHostAddress::LocalHost, 0))
        return -1;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&server] {
        QWebSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [socket](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.value("event").toString() != QLatin1String("getGlobalSettings"))
                return;
            const QJsonObject answer{{"event", "didReceiveGlobalSettings"},
                                     {"context", message.value("context")},
                                     {"payload", QJsonObject{{"settings", QJsonObject{}}}}};
            socket->sendTextMessage(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        });
    });
    const QString pluginLog = home.path() + "/plugins.log";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    environment.insert("ORVANE_ROAD_LOG", pluginLog);
    environment.insert("ORVANE_ROAD_BENCH", "1");
    UsableWatch usable(pluginLog, plugins);
    std::vector<std::unique_ptr<QProcess>> processes;
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    for (int n = 0; n < plugins; ++n) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(home.path());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(QStringLiteral("node"), {QStringLiteral(ROAD_PLUGIN_SCRIPT), "-port",
                                                 QString::number(server.serverPort()), "-pluginUUID",
                                                 QStringLiteral("floor%1").arg(n), "-registerEvent", "registerPlugin",
                                                 "-info", "{}"});
        processes.push_back(std::move(process));
    }
    // Waits for events, woken every 10 ms to read the log: the bench takes no processor from them.
    QTimer poll;
    poll.start(10);
    qint64 last = -1;
    for (const QDeadlineTimer deadline(30000); last < 0 && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        last = usable.lastUsable();
    }
    for (const std::unique_ptr<QProcess> &process : processes) {
        process->kill();
        process->waitForFinished(10000);
    }
    return last < 0 ? -1 : last - started;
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
    QList<std::array<QList<qint64>, pluginCounts.size()>> usable(programs.size());
    std::array<QList<qint64>, pluginCounts.size()> floor;
    for (int round = 0; round < rounds; ++round) {
        for (size_t side = 0; side < pluginCounts.size(); ++side) {
            for (int p = 0; p < programs.size(); ++p) {
                const int plugins = pluginCounts[side];
                const Start times = timedStart(programs[p], plugins);
                if (times.listening < 0) {
                    std::fprintf(stderr, "round %d, %d plugins: the port, the window or a plugin did not come up\n",
                                 round + 1, plugins);
                    return 1;
                }
                listening[p][side] << times.listening;
                window[p][side] << times.window;
                usable[p][side] << times.usable - times.window;
                std::printf("round %d, program %d, %2d plugins: test-device port %lld ms, window %lld ms, every plugin "
                            "usable %+lld ms after the window\n",
                            round + 1, p + 1, plugins, static_cast<long long>(times.listening),
                            static_cast<long long>(times.window), static_cast<long long>(times.usable - times.window));
                std::fflush(stdout);
            }
            const int plugins = pluginCounts[side];
            const qint64 floorMs = timedFloor(plugins);
            if (floorMs < 0) {
                std::fprintf(stderr, "round %d, %d plugins started straight: not every one got its answer\n",
                             round + 1, plugins);
                return 1;
            }
            floor[side] << floorMs;
            std::printf("round %d, floor, %2d plugins started straight: every plugin usable %lld ms after their start\n",
                        round + 1, plugins, static_cast<long long>(floorMs));
            std::fflush(stdout);
        }
    }
    for (int p = 0; p < programs.size(); ++p) {
        std::printf("%s, median of %d rounds:\n", qPrintable(programs[p]), rounds);
        for (size_t side = 0; side < pluginCounts.size(); ++side) {
            const QList<qint64> &after = usable[p][side];
            std::printf("  %2d plugins: port %lld ms (%+lld), window %lld ms (%+lld), every plugin usable %+lld ms after "
                        "the window (%+lld to %+lld)\n",
                        pluginCounts[side], static_cast<long long>(median(listening[p][side])),
                        static_cast<long long>(median(listening[p][side]) - median(listening[p][0])),
                        static_cast<long long>(median(window[p][side])),
                        static_cast<long long>(median(window[p][side]) - median(window[p][0])),
                        static_cast<long long>(median(after)),
                        static_cast<long long>(*std::min_element(after.cbegin(), after.cend())),
                        static_cast<long long>(*std::max_element(after.cbegin(), after.cend())));
        }
        std::printf("  targets: the port within +100 ms with 20 plugins; 50 plugins usable within 1000 ms of the window\n");
    }
    std::printf("floor, the plugins started straight against the smallest server, median of %d rounds:\n", rounds);
    for (size_t side = 0; side < pluginCounts.size(); ++side)
        std::printf("  %2d plugins: every plugin usable %lld ms after their start (%lld to %lld)\n", pluginCounts[side],
                    static_cast<long long>(median(floor[side])),
                    static_cast<long long>(*std::min_element(floor[side].cbegin(), floor[side].cend())),
                    static_cast<long long>(*std::max_element(floor[side].cbegin(), floor[side].cend())));
    return 0;
}
