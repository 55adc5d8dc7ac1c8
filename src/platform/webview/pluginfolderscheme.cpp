#include "pluginfolderscheme.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QUrl>

namespace {
QMutex s_foldersLock;
// Origin id -> the folder's canonical path.
QHash<QString, QString> s_folders;

QString canonicalFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

// The same id for the same folder in every run, so that a page finds its storage again.
QString originId(const QString &canonical)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256).toHex().left(32));
}
}

QByteArray PluginFolderScheme::schemeName()
{
    return QByteArrayLiteral("orvane-plugin");
}

QString PluginFolderScheme::url(const QString &folder, const QString &path)
{
    const QString root = canonicalFolder(folder);
    const QString file = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty() || !file.startsWith(root + '/'))
        return {};
    const QString id = originId(root);
    {
        const QMutexLocker locker(&s_foldersLock);
        s_folders.insert(id, root);
    }
    QUrl address;
    address.setScheme(QString::fromLatin1(schemeName()));
    address.setHost(id);
    address.setPath(file.mid(root.size()));
    return address.toString(QUrl::FullyEncoded);
}

QString PluginFolderScheme::folderOf(const QString &originId)
{
    const QMutexLocker locker(&s_foldersLock);
    return s_folders.value(originId);
}
