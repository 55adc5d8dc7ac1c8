/*
 * Names the cache's files and writes them so that a reader finds either the old or the new content
 * under the final name.
 */
#include "navigationcache.h"

#include "navigationlog.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

QString NavigationCache::rootPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/PlaskirPage/");
}

QString NavigationCache::dataFileName()
{
    return QStringLiteral("data.json");
}

QString NavigationCache::pictureFileName(const QString &pictureUrl)
{
    // The same address gives the same name each time: 64 hex digits plus ".jpg", whatever ending
    // the address has.
    const QByteArray hash = QCryptographicHash::hash(pictureUrl.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex()) + QStringLiteral(".jpg");
}

bool NavigationCache::writeFile(const QString &path, const QByteArray &bytes)
{
    // The result is not checked here; if the folder is missing, opening the file fails below and
    // is logged.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Unbuffered, so a short write shows in the count written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(lcNavigation) << "NavigationCache: cannot open" << path << file.errorString();
        return false;
    }
    // `commit()` is reached only when all bytes were written. Until it succeeds the data sits in a
    // temporary file, which is discarded on the early return.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcNavigation) << "NavigationCache: cannot write" << path << file.errorString();
        return false;
    }
    return true;
}
