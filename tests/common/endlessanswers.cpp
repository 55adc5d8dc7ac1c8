/*
 * Judges whether a fetch stopped in time by two measures: this process's peak memory, then the
 * bytes the peer reports as sent. Memory comes first, so exceeding it is reported without waiting
 * for the peer.
 */
#include "endlessanswers.h"

#include "processmemory.h"
#include "testtime.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QThread>

QStringList EndlessAnswers::paths(const QString &name)
{
    return {"/endless/" + name, "/chunked/" + name, "/announced/" + name};
}

qint64 EndlessAnswers::sentFor(const TlsTestPeer &peer, const QString &path, int timeoutMs)
{
    QDeadlineTimer deadline(testTime(timeoutMs));
    do {
        const QList<QJsonObject> requests = peer.requests(path);
        // The path may have been requested before; the latest request counts.
        if (!requests.isEmpty())
            return requests.constLast().value("sent").toInteger();
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return -1;
}

QString EndlessAnswers::overrun(const TlsTestPeer &peer, const QString &path)
{
    const qint64 peak = ProcessMemory::peakResidentBytes();
    if (peak > peakLimitBytes + ProcessMemory::sanitizerSlackBytes())
        return QStringLiteral("%1: %2 MB held at the peak").arg(path).arg(peak >> 20);
    const qint64 sent = sentFor(peer, path);
    // No finished answer in time (-1) counts as an overrun too.
    if (sent < 0 || sent > sentLimitBytes)
        return QStringLiteral("%1: the peer sent %2 bytes").arg(path).arg(sent);
    return QString();
}
