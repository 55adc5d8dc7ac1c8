#pragma once

// The time a start of the built program takes to its window, on a HOME a benchmark prepared.

#include "programstart.h"

#include <QProcess>
#include <QThread>

namespace {
// Starts the program on the data folder of home and stops it once its window is shown: the ms from
// the start to the window, or -1 when it did not come up within timeoutMs.
qint64 windowShownAfter(const QString &program, const QString &home, int timeoutMs)
{
    QDir(home + "/.local/share/Verrow/Orvane/logs").removeRecursively();
    QProcess process;
    process.setProcessEnvironment(environmentFor(home));
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    process.start(program, {});
    qint64 shown = -1;
    if (process.waitForStarted(10000)) {
        for (int waited = 0; waited < timeoutMs && shown < 0; waited += 10) {
            const qint64 at = loggedAt(home, "Run a.exec().");
            if (at >= 0)
                shown = at - started;
            else
                QThread::msleep(10);
        }
    }
    process.terminate();
    if (!process.waitForFinished(30000))
        process.kill();
    process.waitForFinished();
    return shown;
}
}
