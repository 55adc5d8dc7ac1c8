// Start-up and idle cost of the built program: the median time from exec to the plugin server
// listening (logged as "OVPluginServer instance - end") and to the main window shown (logged as
// "Run a.exec()." right after the window's show) over 10 starts (or as many as asked), each in a
// fresh HOME; the main process's RSS and PSS and its web engine helpers five seconds after the
// window; and the CPU the idle program uses over 30 s with no device connected.
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset); use xvfb-run for a real X
// server. Usage: bench_startup [starts] [program]

#include "orvaneprocess.h"
#include "programstart.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int defaultStartCount = 10;
constexpr int idleSeconds = 30;

struct StartTimes
{
    qint64 serverListening = -1;
    qint64 windowShown = -1;
};

// Starts the program in a fresh HOME and waits until its window is up; the ms each step took, or -1.
StartTimes timedStart(const QString &program, QProcess &process, QTemporaryDir &home)
{
    process.setProcessEnvironment(environmentFor(home.path()));
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return {};
    for (int waited = 0; waited < 20000; waited += 10) {
        const qint64 shown = loggedAt(home.path(), "Run a.exec().");
        if (shown >= 0)
            return {loggedAt(home.path(), "OVPluginServer instance - end") - started, shown - started};
        QThread::msleep(10);
    }
    return {};
}

qint64 median(QList<qint64> times)
{
    std::sort(times.begin(), times.end());
    return (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
}

// A field of /proc/PID/smaps_rollup ("Rss", "Pss") in KiB; -1 when it cannot be read.
qint64 memoryKiB(qint64 pid, const QByteArray &field)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The web engine's helper processes among the program's children.
int webEngineHelpers(qint64 pid)
{
    int helpers = 0;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status("/proc/" + entry + "/status");
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        const bool child = text.contains("\nPPid:\t" + QByteArray::number(pid) + '\n');
        if (child && text.startsWith("Name:\tQtWebEngineProc"))
            ++helpers;
    }
    return helpers;
}

void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int startCount = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : defaultStartCount;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ORVANE_BINARY);

    QList<qint64> listening;
    QList<qint64> shown;
    QList<qint64> rss;
    QList<qint64> pss;
    int mostHelpers = 0;
    for (int run = 0; run < startCount; ++run) {
        QTemporaryDir home;
        QProcess process;
        const StartTimes times = timedStart(program, process, home);
        if (times.windowShown < 0 || times.serverListening < 0) {
            stop(process);
            std::fprintf(stderr, "start %d: the window or the plugin server did not come up\n", run + 1);
            return 1;
        }
        // Memory and helpers five seconds after the window, with no web view shown.
        QThread::sleep(5);
        rss << memoryKiB(process.processId(), "Rss");
        pss << memoryKiB(process.processId(), "Pss");
        mostHelpers = std::max(mostHelpers, webEngineHelpers(process.processId()));
        stop(process);
        listening << times.serverListening;
        shown << times.windowShown;
        std::printf("start %d: window %lld ms, plugin server %lld ms, RSS %lld KiB, PSS %lld KiB\n", run + 1,
                    static_cast<long long>(times.windowShown), static_cast<long long>(times.serverListening),
                    static_cast<long long>(rss.last()), static_cast<long long>(pss.last()));
    }
    std::printf("%d fresh starts: start to plugin server listening median %lld ms, start to main window shown "
                "median %lld ms (min %lld, max %lld; target median < 500 ms)\n",
                startCount, static_cast<long long>(median(listening)), static_cast<long long>(median(shown)),
                static_cast<long long>(*std::min_element(shown.cbegin(), shown.cend())),
                static_cast<long long>(*std::max_element(shown.cbegin(), shown.cend())));
    std::printf("window + 5 s: main-process RSS median %lld KiB (target < 110 MB), PSS median %lld KiB, "
                "web engine helpers at most %d (target 0)\n",
                static_cast<long long>(median(rss)), static_cast<long long>(median(pss)), mostHelpers);

    QTemporaryDir home;
    QProcess process;
    if (timedStart(program, process, home).windowShown < 0) {
        std::fprintf(stderr, "idle run: the window did not come up\n");
        return 1;
    }
    QThread::sleep(3); // let the deferred start-up work finish
    const qint64 before = OrvaneProcess::cpuTicks(process.processId());
    QThread::sleep(idleSeconds);
    const qint64 after = OrvaneProcess::cpuTicks(process.processId());
    stop(process);
    const double percent = 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / idleSeconds;
    std::printf("idle CPU over %d s, no device: %.2f %% (target < 0.5 %%)\n", idleSeconds, percent);
    return 0;
}
