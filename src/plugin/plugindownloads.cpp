#include "plugindownloads.h"

#include "downloader.h"
#include "pluginlog.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <utility>

namespace {
constexpr int downloadStreams = 4;
constexpr unsigned long endWaitMs = 10000;
}

struct PluginDownloads::Pending
{
    QThread *thread = nullptr;
    QMutex mutex;
    Downloader *downloader = nullptr; // under mutex, while it runs
    bool cancelled = false;           // under mutex
};

PluginDownloads::PluginDownloads(QObject *parent)
    : QObject(parent)
{
}

PluginDownloads::~PluginDownloads()
{
    cancelAll();
}

void PluginDownloads::start(const QString &url, const QString &target)
{
    auto pending = std::make_shared<Pending>();
    pending->thread = QThread::create([pending, url, target] {
        Downloader downloader;
        {
            QMutexLocker locker(&pending->mutex);
            if (pending->cancelled)
                return;
            pending->downloader = &downloader;
        }
        downloader.readyToDownload(url, target, downloadStreams, true);
        QMutexLocker locker(&pending->mutex);
        pending->downloader = nullptr;
    });
    m_pending.append(pending);
    connect(pending->thread, &QThread::finished, this, [this, pending] {
        if (m_pending.removeOne(pending))
            pending->thread->deleteLater();
    });
    pending->thread->start();
}

int PluginDownloads::pendingCount() const
{
    return int(m_pending.size());
}

void PluginDownloads::cancelAll()
{
    const QList<std::shared_ptr<Pending>> pending = std::exchange(m_pending, {});
    for (const auto &download : pending) {
        QMutexLocker locker(&download->mutex);
        download->cancelled = true;
        if (Downloader *downloader = download->downloader) {
            // Run on the download's thread, inside the loop it waits in.
            QMetaObject::invokeMethod(downloader, [downloader] {
                emit downloader->sigCancelSingleDownload();
                downloader->cancelDownload();
            }, Qt::QueuedConnection);
        }
    }
    for (const auto &download : pending) {
        if (!download->thread->wait(endWaitMs)) {
            // Still running: left to end on its own rather than destroyed under its feet.
            qCWarning(lcPlugin) << "PluginDownloads: a download did not end in" << endWaitMs << "ms";
            download->thread->setParent(nullptr);
            continue;
        }
        delete download->thread;
    }
}
