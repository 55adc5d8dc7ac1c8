#include "iconthumbnailloader.h"

#include "iconlibrarylog.h"
#include "iconpackentries.h"

#include <QImageReader>
#include <QThread>

namespace {
constexpr int batchSize = 32;
}

IconThumbnailLoader::IconThumbnailLoader(QObject *parent)
    : QObject(parent)
{
    // One core stays free for the window where there are more than two; decoding waits on the
    // disk too, so two run even then.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() - 1));
}

IconThumbnailLoader::~IconThumbnailLoader()
{
    for (const auto &cancelled : std::as_const(m_running))
        *cancelled = true;
    m_pool.clear();
    m_pool.waitForDone();
}

quint64 IconThumbnailLoader::load(const QString &packFolder, const QJsonArray &list)
{
    const quint64 ticket = m_nextTicket++;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_running.insert(ticket, cancelled);
    m_pool.start([this, ticket, packFolder, list, cancelled] { run(ticket, packFolder, list, cancelled); });
    return ticket;
}

void IconThumbnailLoader::cancel(quint64 ticket)
{
    if (const auto cancelled = m_running.take(ticket))
        *cancelled = true;
}

bool IconThumbnailLoader::isLoading() const
{
    return !m_running.isEmpty();
}

QImage IconThumbnailLoader::thumbnail(const QString &path)
{
    // The size the file declares, read before anything is decoded. (Qt's allocation limit is
    // process-wide, so the cap is checked here for this reader alone.)
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > qint64(allocationLimitMb) * 1024 * 1024)
        return {};
    reader.setScaledSize(size.scaled(thumbnailSide, thumbnailSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// On a worker thread: batches go back to the loader's thread, where a cancelled ticket drops them.
void IconThumbnailLoader::run(quint64 ticket, const QString &packFolder, const QJsonArray &list,
                              const std::shared_ptr<std::atomic_bool> &cancelled)
{
    const auto deliver = [this, ticket](const QList<IconThumbnail> &batch) {
        QMetaObject::invokeMethod(this, [this, ticket, batch] {
            if (m_running.contains(ticket))
                emit thumbnailsReady(ticket, batch);
        }, Qt::QueuedConnection);
    };
    int refused = 0;
    const QList<IconEntry> entries = IconPackEntries::resolve(packFolder, list, &refused);
    int undecodable = 0;
    QList<IconThumbnail> batch;
    for (const IconEntry &entry : entries) {
        if (*cancelled)
            return;
        QImage image = thumbnail(entry.path);
        if (image.isNull()) {
            ++undecodable;
            continue;
        }
        batch.append({entry.path, entry.name, std::move(image)});
        if (batch.size() == batchSize) {
            deliver(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty())
        deliver(batch);
    if (refused || undecodable)
        qCInfo(lcIconLibrary) << "Icon pack" << packFolder << "- left out:" << refused << "entries outside the pack,"
                              << undecodable << "files that are no picture or too large";
    QMetaObject::invokeMethod(this, [this, ticket] {
        if (m_running.remove(ticket))
            emit finished(ticket);
    }, Qt::QueuedConnection);
}
