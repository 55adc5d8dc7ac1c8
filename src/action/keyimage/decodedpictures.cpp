#include "decodedpictures.h"

#include "folderwatch.h"

#include <QCache>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

#include <functional>

namespace {
class PictureCache
{
public:
    QImage take(const QByteArray &key, const std::function<QImage()> &decode)
    {
        {
            QMutexLocker locker(&m_mutex);
            if (const QImage *found = m_pictures.object(key))
                return *found;
        }
        const QImage picture = decode();
        if (!picture.isNull()) {
            QMutexLocker locker(&m_mutex);
            m_pictures.insert(key, new QImage(picture), int(picture.sizeInBytes() / 1024) + 1);
        }
        return picture;
    }

private:
    QMutex m_mutex;
    QCache<QByteArray, QImage> m_pictures{int(DecodedPictures::budget / 1024)};
};

PictureCache &cache()
{
    static PictureCache pictures;
    return pictures;
}

FolderWatch &folders()
{
    static FolderWatch watch;
    return watch;
}

// The file QImageReader would open for the name: the name itself, else the name with the first
// supported image extension that exists.
QFileInfo imageFile(const QString &path)
{
    QFileInfo file(path);
    folders().addFolder(file.absolutePath());
    if (file.exists())
        return file;
    for (const QByteArray &suffix : QImageReader::supportedImageFormats()) {
        file.setFile(path + '.' + QString::fromLatin1(suffix));
        if (file.exists())
            return file;
    }
    return QFileInfo();
}
}

QImage DecodedPictures::fromFile(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    const QFileInfo file = imageFile(path);
    if (file.filePath().isEmpty() || !file.isFile())
        return QImage();
    const QString name = file.absoluteFilePath();
    const QByteArray key = "file:" + name.toUtf8() + '\0'
                           + QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\0'
                           + QByteArray::number(file.size());
    return cache().take(key, [&name] {
        QImageReader reader(name);
        return reader.read();
    });
}

quint64 DecodedPictures::folderGeneration()
{
    return folders().generation();
}

QImage DecodedPictures::fromData(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    const QByteArray key = "data:" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)
                           + QByteArray::number(bytes.size());
    return cache().take(key, [&bytes] { return QImage::fromData(bytes); });
}
