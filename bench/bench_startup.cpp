// Start-up and idle cost of the built program: the median time from exec to the plugin server
// listening (logged as "OVPluginServer instance - end") and to the main window shown (logged as
// "Run a.exec()." right after the window's show) over 10 starts (or as many as asked), each in a
// fresh HOME; the memory of the main process and of the web engine's processes five seconds after
// the window (before the preload page) and at rest after the preload page (window + 15 s); and the
// CPU the idle program uses over 30 s with no device connected.
// Runs on the platform QT_QPA_PLATFORM names (offscreen when unset); use xvfb-run for a real X
// server. Usage: bench_startup [starts] [program]

#include "orvaneprocess.h"
#include "processmemory.h"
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

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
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
    QList<ProgramMemory> early;
    QList<ProgramMemory> atRest;
    int preloads = 0;
    for (int run = 0; run < startCount; ++run) {
        QTemporaryDir home;
        QProcess process;
        const StartTimes times = timedStart(program, process, home);
        if (times.windowShown < 0 || times.serverListening < 0) {
            stop(process);
            std::fprintf(stderr, "start %d: the window or the plugin server did not come up\n", run + 1);
            return 1;
        }
        // Five seconds after the window no web view is made yet; fifteen seconds after it the preload
        // page has loaded and the program is at rest.
        QThread::sleep(5);
        early << programMemory(process.processId());
        QThread::sleep(10);
        atRest << programMemory(process.processId());
        preloads += loggedAt(home.path(), "Load preload html - end") >= 0 ? 1 : 0;
        stop(process);
        listening << times.serverListening;
        shown << times.windowShown;
        std::printf("start %d: window %lld ms, plugin server %lld ms\n", run + 1,
                    static_cast<long long>(times.windowShown), static_cast<long long>(times.serverListening));
        printProgramMemory("  window + 5 s", early.last());
        printProgramMemory("  window + 15 s", atRest.last());
    }
    std::printf("%d fresh starts: start to plugin server listening median %lld ms, start to main window shown "
                "median %lld ms (min %lld, max %lld; target median < 500 ms)\n",
                startCount, static_cast<long long>(median(listening)), static_cast<long long>(median(shown)),
                static_cast<long long>(*std::min_element(shown.cbegin(), shown.cend())),
                static_cast<long long>(*std::max_element(shown.cbegin(), shown.cend())));
    const auto report = [](const char *when, const QList<ProgramMemory> &samples, const char *target) {
        QList<qint64> mainRss, mainPss, webPss, totalPss;
        int most = 0;
        for (const ProgramMemory &sample : samples) {
            mainRss << sample.main.rssKiB;
            mainPss << sample.main.pssKiB;
            webPss << sample.webEnginePssKiB();
            totalPss << sample.totalPssKiB();
            most = std::max(most, int(sample.webEngine.size()));
        }
        std::printf("%s, medians: main RSS %.1f MiB, main PSS %.1f MiB, web engine PSS %.1f MiB (at most %d "
                    "processes), all together PSS %.1f MiB (%s)\n",
                    when, mib(median(mainRss)), mib(median(mainPss)), mib(median(webPss)), most,
                    mib(median(totalPss)), target);
    };
    report("window + 5 s, before the preload page", early, "target: main RSS < 110 MB, no web engine process");
    report("window + 15 s, at rest after the preload page", atRest,
           "targets: main RSS < 150 MB, all together PSS < 300 MB");
    std::printf("preload page made in %d of %d starts\n", preloads, startCount);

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
