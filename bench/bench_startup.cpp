// Start-up and idle cost of the built program: the median time from exec to the plugin server
// listening (logged as "OVPluginServer instance - end") and to the main window shown (logged as
// "Run a.exec()." right after the window's show) over 10 starts (or as many as asked), each in a
// fresh HOME; the memory of the main process and of the web engine's processes five seconds after
// the window (before the preload page) and at rest, five seconds after the preload page; and the CPU
// the idle program uses over 30 s with no device connected, from five seconds after the preload page.
// Every start runs offscreen and, when DISPLAY names an X server (scripts/with_xvfb.sh), on it too;
// given several programs (a build of another commit), the starts take turns, so each figure is read
// in the same minutes. Ends with 3 when a program's memory at rest is over its target (the main
// process's RSS, or all its processes together). Usage: bench_startup [starts] [program...]
#include "benchfigures.h"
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
#include <utility>

namespace {
constexpr int defaultStartCount = 10;
constexpr int idleSeconds = 30;
constexpr int settleSeconds = 5;

struct StartTimes
{
    qint64 serverListening = -1;
    qint64 windowShown = -1;
};

// Starts the program in a fresh HOME on the platform and waits until its window is up; the ms each
// step took, or -1.
StartTimes timedStart(const QString &program, const QString &platform, QProcess &process, QTemporaryDir &home)
{
    QProcessEnvironment environment = environmentFor(home.path());
    environment.insert("QT_QPA_PLATFORM", platform);
    // Offscreen as on a machine without X: the platform would use the server's OpenGL otherwise.
    if (platform == QLatin1String("offscreen")) {
        environment.remove("DISPLAY");
        environment.remove("XAUTHORITY");
    }
    process.setProcessEnvironment(environment);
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

// Waits for the hidden preload page, then lets its renderer settle; false when it never came.
bool waitForPreloadPage(const QString &home)
{
    for (int waited = 0; waited < 60000; waited += 50) {
        if (loggedAt(home, "Load preload html - end") >= 0) {
            QThread::sleep(settleSeconds);
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}


void stop(QProcess &process)
{
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
}

// The figures of one program on one platform.
struct Series
{
    QString program;
    QString platform;
    QList<qint64> listening;
    QList<qint64> shown;
    QList<ProgramMemory> early;
    QList<ProgramMemory> atRest;
    int preloads = 0;
    double idlePercent = -1;
};

// One fresh start: times, memory before the preload page and at rest after it. False on failure.
bool measureStart(Series &series, int run)
{
    QTemporaryDir home;
    QProcess process;
    const StartTimes times = timedStart(series.program, series.platform, process, home);
    if (times.windowShown < 0 || times.serverListening < 0) {
        stop(process);
        std::fprintf(stderr, "start %d: the window or the plugin server did not come up\n", run + 1);
        return false;
    }
    // Five seconds after the window no web view is made yet.
    QThread::sleep(settleSeconds);
    series.early << programMemory(process.processId());
    const bool preloaded = waitForPreloadPage(home.path());
    series.atRest << programMemory(process.processId());
    series.preloads += preloaded ? 1 : 0;
    stop(process);
    series.listening << times.serverListening;
    series.shown << times.windowShown;
    std::printf("%s on %s, start %d: window %lld ms, plugin server %lld ms\n", qPrintable(series.program),
                qPrintable(series.platform), run + 1, static_cast<long long>(times.windowShown),
                static_cast<long long>(times.serverListening));
    printProgramMemory("  window + 5 s", series.early.last());
    printProgramMemory("  preload page + 5 s", series.atRest.last());
    std::fflush(stdout);
    return true;
}

// The CPU of the idle program over idleSeconds, from five seconds after the preload page.
bool measureIdle(Series &series)
{
    QTemporaryDir home;
    QProcess process;
    if (timedStart(series.program, series.platform, process, home).windowShown < 0 || !waitForPreloadPage(home.path())) {
        stop(process);
        std::fprintf(stderr, "idle run: the window or the preload page did not come up\n");
        return false;
    }
    const qint64 before = OrvaneProcess::cpuTicks(process.processId());
    QThread::sleep(idleSeconds);
    const qint64 after = OrvaneProcess::cpuTicks(process.processId());
    stop(process);
    series.idlePercent = 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / idleSeconds;
    return true;
}

// The memory at rest a start may take: the main process's RSS on the platform and all the
// program's processes together (PSS), in KiB.
constexpr qint64 restingMainKiBOffscreen = 155 * 1024;
constexpr qint64 restingMainKiBX = 175 * 1024;
constexpr qint64 restingTotalKiB = 300 * 1000 * 1000 / 1024;

// Prints the series' figures; false, with a line on the error output, when its memory at rest is
// over a target.
bool report(const Series &series)
{
    std::printf("\n%s on %s, %lld fresh starts: start to plugin server listening median %lld ms, start to main "
                "window shown median %lld ms (min %lld, max %lld; target median < 500 ms)\n",
                qPrintable(series.program), qPrintable(series.platform), static_cast<long long>(series.shown.size()),
                static_cast<long long>(median(series.listening)), static_cast<long long>(median(series.shown)),
                static_cast<long long>(*std::min_element(series.shown.cbegin(), series.shown.cend())),
                static_cast<long long>(*std::max_element(series.shown.cbegin(), series.shown.cend())));
    // Prints the samples' medians; the main process's RSS and all together PSS, in KiB.
    const auto memory = [](const char *when, const QList<ProgramMemory> &samples, const char *target) {
        QList<qint64> mainRss, mainPss, webPss, totalPss;
        int most = 0;
        for (const ProgramMemory &sample : samples) {
            mainRss << sample.main.rssKiB;
            mainPss << sample.main.pssKiB;
            webPss << sample.webEnginePssKiB();
            totalPss << sample.totalPssKiB();
            most = std::max(most, int(sample.webEngine.size()));
        }
        std::printf("%s, medians: main RSS %.1f MiB (min %.1f, max %.1f), main PSS %.1f MiB, web engine PSS %.1f MiB "
                    "(at most %d processes), all together PSS %.1f MiB (%s)\n",
                    when, mib(median(mainRss)), mib(*std::min_element(mainRss.cbegin(), mainRss.cend())),
                    mib(*std::max_element(mainRss.cbegin(), mainRss.cend())), mib(median(mainPss)),
                    mib(median(webPss)), most, mib(median(totalPss)), target);
        return std::pair{median(mainRss), median(totalPss)};
    };
    memory("window + 5 s, before the preload page", series.early, "target: main RSS < 110 MB, no web engine process");
    const auto [restingMain, restingTotal] =
        memory("preload page + 5 s, at rest", series.atRest,
               series.platform == QLatin1String("xcb") ? "targets: main RSS <= 175 MiB under X, all together PSS < 300 MB"
                                                       : "targets: main RSS <= 155 MiB offscreen, all together PSS < 300 MB");
    std::printf("preload page made in %d of %lld starts\n", series.preloads, static_cast<long long>(series.atRest.size()));
    std::printf("idle CPU over %d s from the preload page + 5 s, no device: %.3f %% (target < 0.5 %%)\n", idleSeconds,
                series.idlePercent);

    const qint64 mainTarget = series.platform == QLatin1String("xcb") ? restingMainKiBX : restingMainKiBOffscreen;
    bool within = true;
    if (restingMain > mainTarget) {
        std::fprintf(stderr, "%s on %s: main RSS at rest %.1f MiB, over its %.1f MiB\n", qPrintable(series.program),
                     qPrintable(series.platform), mib(restingMain), mib(mainTarget));
        within = false;
    }
    if (restingTotal >= restingTotalKiB) {
        std::fprintf(stderr, "%s on %s: all together PSS at rest %.1f MiB, over its %.1f MiB\n",
                     qPrintable(series.program), qPrintable(series.platform), mib(restingTotal), mib(restingTotalKiB));
        within = false;
    }
    return within;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int startCount = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : defaultStartCount;
    QStringList programs;
    for (int index = 2; index < argc; ++index)
        programs << QString::fromLocal8Bit(argv[index]);
    if (programs.isEmpty())
        programs << QStringLiteral(ORVANE_BINARY);
    QStringList platforms{QStringLiteral("offscreen")};
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms << QStringLiteral("xcb");

    QList<Series> all;
    for (const QString &program : programs) {
        for (const QString &platform : platforms) {
            Series series;
            series.program = program;
            series.platform = platform;
            all << series;
        }
    }
    for (int run = 0; run < startCount; ++run) {
        for (Series &series : all) {
            if (!measureStart(series, run))
                return 1;
        }
    }
    for (Series &series : all) {
        if (!measureIdle(series))
            return 1;
    }
    bool within = true;
    for (const Series &series : all)
        within = report(series) && within;
    return within ? 0 : 3;
}
