// A second start's hand-over: with the program running (offscreen, a fresh HOME), the wall time of
// each second start that hands it a link, from its exec to its exit, and its exit status. The
// median and the largest of the rounds (10, or as many as asked) are printed; the running program
// answers at once, so the figure is the second start's own start-up plus the hand-over.
// Usage: bench_secondstart [rounds] [program]

#include "programstart.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int defaultRounds = 10;
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : defaultRounds;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(ORVANE_BINARY);

    QTemporaryDir home;
    const QProcessEnvironment environment = environmentFor(home.path());
    QProcess running;
    running.setProcessEnvironment(environment);
    running.start(program, {});
    for (int waited = 0; loggedAt(home.path(), "Run a.exec().") < 0; waited += 20) {
        if (waited > 60000 || running.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        QThread::msleep(20);
    }

    QList<qint64> times;
    QList<int> statuses;
    for (int round = 0; round < rounds; ++round) {
        QProcess second;
        second.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        second.start(program, {QStringLiteral("x://bench-%1").arg(round)});
        if (!second.waitForFinished(30000)) {
            second.kill();
            second.waitForFinished();
        }
        times.append(clock.elapsed());
        statuses.append(second.exitCode());
    }
    running.terminate();
    if (!running.waitForFinished(15000))
        running.kill();

    std::sort(times.begin(), times.end());
    const qint64 median = times.at(times.size() / 2);
    const int taken = int(std::count(statuses.cbegin(), statuses.cend(), 0));
    QStringList shown;
    for (const int status : std::as_const(statuses))
        shown.append(QString::number(status));
    std::printf("second start, hand-over of a link: median %lld ms, largest %lld ms over %d rounds; "
                "exit status 0 in %d of %d (%s)\n",
                static_cast<long long>(median), static_cast<long long>(times.last()), rounds, taken, rounds,
                qPrintable(shown.join(' ')));
    return 0;
}
