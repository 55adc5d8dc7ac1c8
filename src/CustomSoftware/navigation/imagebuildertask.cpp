/*
 * Turns downloaded bytes into a scaled picture: `run()` decodes, scales, encodes to JPEG, writes
 * the cache file and then emits the result.
 */
#include "imagebuildertask.h"

#include "navigationcache.h"
#include "navigationlog.h"

#include <QBuffer>
#include <QDebug>

namespace {
constexpr int maximumWidth = 960;
constexpr int maximumHeight = 540;
}

ImageBuilderTask::ImageBuilderTask(const QString &pictureUrl, const QString &link, const QString &savePath,
                                   const QByteArray &bytes)
    : m_pictureUrl(pictureUrl), m_link(link), m_savePath(savePath), m_bytes(bytes)
{
}

void ImageBuilderTask::run()
{
    const QImage decoded = QImage::fromData(m_bytes);
    // The signal is sent on failure too, so the receiver gets an answer for each run; nothing is
    // written to the cache.
    if (decoded.isNull()) {
        qCWarning(lcNavigation) << "Decode failed:" << m_pictureUrl;
        emit imageReady(QImage(), m_link, m_savePath);
        return;
    }
    // A 1920 by 1200 picture becomes 864 by 540, limited by its height. Smaller pictures are
    // enlarged: 480 by 270 becomes 960 by 540.
    const QImage scaled =
        decoded.scaled(maximumWidth, maximumHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "JPG");
    saveToFile(encoded);
    emit imageReady(scaled, m_link, m_savePath);
}

bool ImageBuilderTask::saveToFile(const QByteArray &bytes) const
{
    return NavigationCache::writeFile(m_savePath, bytes);
}
