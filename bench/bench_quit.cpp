// Quitting: the program started offscreen in a fresh HOME (with no plugin, and with twenty Node.js
// plugins running), left until the preload page is made and a moment after, then asked to quit as the
// session does it (SIGTERM, which the program takes as the tray's Exit); the time from the request to
// the process's end, and from its log where that time went: to "quitApp - begin", to the window's
// destructor ("~Orvane"), and to its last line. Median of the rounds; given several programs (a
// build of another commit), they take turns within each round, so their figures are read in the same
// minutes.
//   bench_quit [rounds, 5 by default] [program..., the program by default]
#include "programstart.h"
#include "roadplugins.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <csignal>

namespace {
constexpr int defaultRounds = 5;
constexpr std::array<int, 2> pluginCounts{0, 20};
constexpr int settleMs = 2000;

struct Quit
{
    qint64 total = -1;
    qint64 toQuitApp = -1;
    qint64 toDestructor = -1;
    qint64 toLastLine = -1;
};

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The time of the log's last line, in ms since the epoch.
qint64 lastLoggedAt(const QString &home)
{
    const QString folder = home + "/.local/share/Verrow/Orvane/logs";
    qint64 last = -1;
    for (const QString &name : QDir(folder).entryList({"log-*.txt"})) {
        QFile file(folder + '/' + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (line.startsWith('['))
                last = std::max(last, QDateTime::fromString(QString::fromUtf8(line.mid(1, 23)), "yyyy-MM-dd hh:mm:ss.zzz")
                                          .toMSecsSinceEpoch());
        }
    }
    return last;
}

Quit timedQuit(const QString &program, int plugins)
{
    QTemporaryDir home;
    if (!installRoadPlugins(home.path(), plugins, QStringLiteral(ROAD_PLUGIN_SCRIPT)))
        return {};
    QProcessEnvironment environment = environmentFor(home.path());
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    environment.insert("ORVANE_PLUGIN_PORT", QString::number(freePort()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return {};
    QElapsedTimer waited;
    waited.start();
    while (loggedAt(home.path(), "Load preload html - end") < 0) {
        if (waited.elapsed() > 60000 || process.state() == QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        QThread::msleep(20);
    }
    QThread::msleep(settleMs);
    const qint64 asked = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(process.processId()), SIGTERM);
    Quit quit;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return quit;
    }
    quit.total = clock.elapsed();
    const auto since = [asked](qint64 at) { return at < 0 ? -1 : at - asked; };
    quit.toQuitApp = since(loggedAt(home.path(), "quitApp - begin"));
    quit.toDestructor = since(loggedAt(home.path(), "~Orvane"));
    quit.toLastLine = since(lastLoggedAt(home.path()));
    return quit;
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
    QStringList programs;
    for (int i = 2; i < argc; ++i)
        programs << QString::fromLocal8Bit(argv[i]);
    if (programs.isEmpty())
        programs << QStringLiteral(ORVANE_BINARY);
    QList<std::array<QList<Quit>, pluginCounts.size()>> quits(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t side = 0; side < pluginCounts.size(); ++side) {
            for (int p = 0; p < programs.size(); ++p) {
                const Quit quit = timedQuit(programs[p], pluginCounts[side]);
                if (quit.total < 0) {
                    std::fprintf(stderr, "round %d, %d plugins: the program did not start or did not end\n",
                                 round + 1, pluginCounts[side]);
                    return 1;
                }
                quits[p][side] << quit;
                std::printf("round %d, program %d, %2d plugins: quit in %lld ms (quitApp at %lld, ~Orvane at %lld, "
                            "last line at %lld)\n",
                            round + 1, p + 1, pluginCounts[side], static_cast<long long>(quit.total),
                            static_cast<long long>(quit.toQuitApp), static_cast<long long>(quit.toDestructor),
                            static_cast<long long>(quit.toLastLine));
                std::fflush(stdout);
            }
        }
    }
    for (int p = 0; p < programs.size(); ++p) {
        std::printf("%s, median of %d rounds:\n", qPrintable(programs[p]), rounds);
        for (size_t side = 0; side < pluginCounts.size(); ++side) {
            const auto of = [&](qint64 Quit::*field) {
                QList<qint64> values;
                for (const Quit &quit : std::as_const(quits[p][side]))
                    values << quit.*field;
                return static_cast<long long>(median(values));
            };
            std::printf("  %2d plugins: quit in %lld ms; quitApp at %lld ms, ~Orvane at %lld ms, last line at %lld ms\n",
                        pluginCounts[side], of(&Quit::total), of(&Quit::toQuitApp), of(&Quit::toDestructor),
                        of(&Quit::toLastLine));
        }
    }
    return 0;
}
