#include "backgroundnotice.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex sinkMutex;
BackgroundNotice::Sink &registered()
{
    static BackgroundNotice::Sink sink;
    return sink;
}
}

void BackgroundNotice::setSink(Sink sink)
{
    QMutexLocker locker(&sinkMutex);
    registered() = std::move(sink);
}

void BackgroundNotice::show(const QString &text, int timeoutMs)
{
    // Under the lock: the sink is not taken away while it runs.
    QMutexLocker locker(&sinkMutex);
    if (registered())
        registered()(text, timeoutMs);
}
