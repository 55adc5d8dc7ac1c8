// Quitting: the program started offscreen in a fresh HOME, with nothing attached, with twenty Node.js
// plugins running, with a Pestow and a YabbetPro attached through the recording back end, and with a
// Tovrin75 (which opens its keyboard page), each as it comes on its first connection; left until the
// preload page is made (or 15 s have gone) and a moment after, then asked to quit as the session does
// it (SIGTERM, which the program takes as the tray's Exit). The time from the request to the process's
// end and to the end of the processes it started (the web engine's, the plugins'), and from its log
// where that time went: to "quitApp - begin", to the window's destructor ("~Orvane"), to its last
// line. Median of the rounds; given several programs (a build of another commit), they take turns
// within each round, so their figures are read in the same minutes.
//   bench_quit [rounds, 5 by default] [program..., the program by default]
#include "benchfigures.h"
#include "benchprograms.h"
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
struct Case
{
    int plugins;
    // The recording back end's devices, or none.
    const char *devices;
    const char *name;
};
constexpr std::array<Case, 4> cases{{{0, nullptr, "nothing attached"},
                                     {20, nullptr, "20 plugins"},
                                     {0, "0x5548:0x1020:QUIT-P,0x5548:0x1008:QUIT-Y", "a Pestow and a YabbetPro"},
                                     {0, "0x6603:0x1022:QUIT-T", "a Tovrin75"}}};
constexpr int preloadWaitMs = 15000;
constexpr int settleMs = 2000;

struct Quit
{
    qint64 total = -1;
    qint64 allGone = -1;
    qint64 toQuitApp = -1;
    qint64 toDestructor = -1;
    qint64 toLastLine = -1;
};

quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The processes under the given one (the web engine's, the plugins'), children first found first.
QList<pid_t> descendants(pid_t root)
{
    QList<pid_t> found{root};
    for (int i = 0; i < found.size(); ++i) {
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const pid_t pid = pid_t(entry.toInt(&number));
            if (!number)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields.at(1).toInt() == found.at(i))
                found << pid;
        }
    }
    found.removeFirst();
    return found;
}

bool anyAlive(const QList<pid_t> &pids)
{
    for (const pid_t pid : pids) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A zombie waiting for its new parent is gone as far as the user is concerned.
        if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
            return true;
    }
    return false;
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

Quit timedQuit(const QString &program, const Case &what)
{
    QTemporaryDir home;
    if (!installRoadPlugins(home.path(), what.plugins, QStringLiteral(ROAD_PLUGIN_SCRIPT)))
        return {};
    QProcessEnvironment environment = environmentFor(home.path());
    if (what.devices)
        environment.insert("ORVANE_DEVICE_BACKEND", QStringLiteral("recording:%1,everymodel,out=%2")
                                                         .arg(QString::fromLatin1(what.devices), home.path() + "/records.txt"));
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    environment.insert("ORVANE_PLUGIN_PORT", QString::number(freePort()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return {};
    QElapsedTimer waited;
    waited.start();
    qint64 shown = -1;
    while (loggedAt(home.path(), "Load preload html - end") < 0) {
        if (shown < 0 && loggedAt(home.path(), "Run a.exec().") >= 0)
            shown = waited.elapsed();
        if (shown >= 0 && waited.elapsed() - shown > preloadWaitMs)
            break;
        if (waited.elapsed() > 60000 || process.state() == QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        QThread::msleep(20);
    }
    QThread::msleep(settleMs);
    const QList<pid_t> children = descendants(pid_t(process.processId()));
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
    while (anyAlive(children) && clock.elapsed() < 30000)
        QThread::msleep(5);
    quit.allGone = clock.elapsed();
    const auto since = [asked](qint64 at) { return at < 0 ? -1 : at - asked; };
    quit.toQuitApp = since(loggedAt(home.path(), "quitApp - begin"));
    quit.toDestructor = since(loggedAt(home.path(), "~Orvane"));
    quit.toLastLine = since(lastLoggedAt(home.path()));
    return quit;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : defaultRounds;
    const QStringList programs = programsFromArguments(argc, argv, 2, QStringLiteral(ORVANE_BINARY));
    QList<std::array<QList<Quit>, cases.size()>> quits(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t side = 0; side < cases.size(); ++side) {
            for (int p = 0; p < programs.size(); ++p) {
                const Quit quit = timedQuit(programs[p], cases[side]);
                if (quit.total < 0) {
                    std::fprintf(stderr, "round %d, %s: the program did not start or did not end\n", round + 1,
                                 cases[side].name);
                    return 1;
                }
                quits[p][side] << quit;
                std::printf("round %d, program %d, %s: quit in %lld ms, every process of it gone in %lld ms "
                            "(quitApp at %lld, ~Orvane at %lld, last line at %lld)\n",
                            round + 1, p + 1, cases[side].name, static_cast<long long>(quit.total),
                            static_cast<long long>(quit.allGone),
                            static_cast<long long>(quit.toQuitApp), static_cast<long long>(quit.toDestructor),
                            static_cast<long long>(quit.toLastLine));
                std::fflush(stdout);
            }
        }
    }
    for (int p = 0; p < programs.size(); ++p) {
        std::printf("%s, median of %d rounds:\n", qPrintable(programs[p]), rounds);
        for (size_t side = 0; side < cases.size(); ++side) {
            const auto of = [&](qint64 Quit::*field) {
                QList<qint64> values;
                for (const Quit &quit : std::as_const(quits[p][side]))
                    values << quit.*field;
                return static_cast<long long>(median(values));
            };
            std::printf("  %s: quit in %lld ms, every process gone in %lld ms; quitApp at %lld ms, ~Orvane at "
                        "%lld ms, last line at %lld ms\n",
                        cases[side].name, of(&Quit::total), of(&Quit::allGone), of(&Quit::toQuitApp), of(&Quit::toDestructor),
                        of(&Quit::toLastLine));
        }
    }
    return 0;
}
