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
    Sink sink;
    {
        QMutexLocker locker(&sinkMutex);
        sink = registered();
    }
    if (sink)
        sink(text, timeoutMs);
}
