/*
 * Follows a caller's QProcess through its start, until its output says it serves, and its end,
 * first asked for and then forced.
 */
#include "peerprocess.h"

bool PeerProcess::waitForListening(QProcess &process, QString &error)
{
    if (!process.waitForStarted(10000)) {
        error = process.program() + " did not start: " + process.errorString();
        return false;
    }
    QByteArray output;
    // The word may arrive split over two reads, so all output is gathered and searched as a whole.
    while (!output.contains("listening")) {
        if (!process.waitForReadyRead(20000)) {
            error = process.program() + " did not listen: " + QString::fromUtf8(output + process.readAllStandardError());
            return false;
        }
        output += process.readAllStandardOutput();
    }
    return true;
}

void PeerProcess::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}
