#pragma once

#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

// A decoded icon: its picture file, its name and its thumbnail.
struct IconThumbnail
{
    QString path;
    QString name;
    QImage image;
};

// Decodes the thumbnails of icon packs on worker threads and hands them back in small batches as
// they come. A file that is no picture, or whose picture is larger than the caps allow, is left out.
class IconThumbnailLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr int thumbnailSide = 48;
    // The memory the decoded picture of one file may take (4096 x 4096 pixels).
    static constexpr int allocationLimitMb = 64;

    explicit IconThumbnailLoader(QObject *parent = nullptr);
    // Stops the running packs and waits for the icon each is decoding.
    ~IconThumbnailLoader() override;

    // Starts on the pack's icons (its folder and icon list); the ticket its batches carry.
    quint64 load(const QString &packFolder, const QJsonArray &list);
    // No more batches of that ticket.
    void cancel(quint64 ticket);
    bool isLoading() const;
    // One picture as a thumbnail fitting a square of thumbnailSide; null when it cannot be one.
    static QImage thumbnail(const QString &path);

signals:
    void thumbnailsReady(quint64 ticket, const QList<IconThumbnail> &batch);
    void finished(quint64 ticket);

private:
    void run(quint64 ticket, const QString &packFolder, const QJsonArray &list,
             const std::shared_ptr<std::atomic_bool> &cancelled);

    QThreadPool m_pool;
    QHash<quint64, std::shared_ptr<std::atomic_bool>> m_running;
    quint64 m_nextTicket = 1;
};
