/*
 * Answers picture requests from a shared cache of decoded images. A file name is first resolved to
 * an identity made of its path, modification time and size, and encoded bytes to their hash; that
 * key then finds the decoded picture or has it decoded. Resolved names hold until the folder watch
 * counts a change, while decoded pictures stay until the memory budget pushes them out.
 */
#include "decodedpictures.h"

#include "folderwatch.h"

#include <QCache>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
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
            // Copied while the lock is held, since an insert on another thread may delete the
            // cached object; the copy shares its pixels.
            if (const QImage *found = m_pictures.object(key))
                return *found;
        }
        // Decoding runs without the lock, so a slow picture does not hold up other threads; two of
        // them may decode the same one, and the later insert replaces the earlier.
        const QImage picture = decode();
        if (!picture.isNull()) {
            QMutexLocker locker(&m_mutex);
            // The cache owns the new QImage and may delete it at once if it costs too much, which
            // is why the local picture is returned. Costs are in KiB plus one, so small pictures
            // count too: 40000 bytes cost 40 of 65536.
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
    if (file.exists())
        return file;
    for (const QByteArray &suffix : QImageReader::supportedImageFormats()) {
        file.setFile(path + '.' + QString::fromLatin1(suffix));
        if (file.exists())
            return file;
    }
    return QFileInfo();
}

// The file a name stands for with its modification time and size, the key of its decoded picture;
// an empty name when there is none.
struct FileIdentity
{
    QString name;
    QByteArray key;
};

// What names stood for, kept while nothing in the watched folders changes: a picture asked for again
// touches no file.
class FileIdentities
{
public:
    FileIdentity of(const QString &path)
    {
        // The folder is watched and its generation read before the disk is looked at, so a change
        // counted during the lookup makes the next call discard this answer.
        folders().addFolder(QFileInfo(path).absolutePath());
        const quint64 generation = folders().generation();
        QMutexLocker locker(&m_mutex);
        // At 4096 names the whole table is dropped rather than single entries, which keeps it
        // bounded without tracking use.
        if (generation != m_generation || m_known.size() >= maxKnown) {
            m_known.clear();
            m_generation = generation;
        }
        const auto known = m_known.constFind(path);
        if (known != m_known.cend())
            return *known;
        FileIdentity identity;
        const QFileInfo file = imageFile(path);
        if (!file.filePath().isEmpty() && file.isFile()) {
            identity.name = file.absoluteFilePath();
            identity.key = "file:" + identity.name.toUtf8() + '\0'
                           + QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\0'
                           + QByteArray::number(file.size());
        }
        // Names without a file are remembered too, as an empty identity, so repeated requests for
        // a missing picture stay off the disk until a folder changes.
        m_known.insert(path, identity);
        return identity;
    }

private:
    static constexpr int maxKnown = 4096;
    QMutex m_mutex;
    QHash<QString, FileIdentity> m_known;
    quint64 m_generation = 0;
};

FileIdentities &identities()
{
    static FileIdentities known;
    return known;
}
}

QImage DecodedPictures::fromFile(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    const FileIdentity file = identities().of(path);
    if (file.name.isEmpty())
        return QImage();
    const QString &name = file.name;
    // The lambda may capture name by reference because take calls it before returning.
    return cache().take(file.key, [&name] {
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
    // The "data:" and "file:" prefixes keep the two kinds of key apart in the one cache.
    const QByteArray key = "data:" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1)
                           + QByteArray::number(bytes.size());
    return cache().take(key, [&bytes] { return QImage::fromData(bytes); });
}
