#include "pluginfolderscheme.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QMutex>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The regular file at path opened for reading without waiting on it (a FIFO, a device); null otherwise.
QFile *openRegularFile(const QString &path, QObject *parent)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    auto *file = new QFile(parent);
    if (!file->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        delete file;
        return nullptr;
    }
    return file;
}
}

PluginFolderScheme::PluginFolderScheme(QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
{
}

QByteArray PluginFolderScheme::schemeName()
{
    return QByteArrayLiteral("orvane-plugin");
}

void PluginFolderScheme::registerScheme()
{
    if (QWebEngineUrlScheme::schemeByName(schemeName()).name() == schemeName())
        return;
    QWebEngineUrlScheme scheme(schemeName());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // A secure origin of its own, with no access to local files.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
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

void PluginFolderScheme::installOn(QWebEngineProfile *profile)
{
    if (!profile || profile->urlSchemeHandler(schemeName()))
        return;
    profile->installUrlSchemeHandler(schemeName(), new PluginFolderScheme(profile));
}

void PluginFolderScheme::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const QString id = url.host();
    QString root;
    {
        const QMutexLocker locker(&s_foldersLock);
        root = s_folders.value(id);
    }
    // Only the folder's own pages, or the program itself, may ask for its files.
    const QUrl initiator = job->initiator();
    const bool ownOrigin = initiator.isEmpty()
                           || (initiator.scheme() == QLatin1String(schemeName()) && initiator.host() == id);
    if (root.isEmpty() || !ownOrigin || job->requestMethod() != "GET") {
        qWarning().noquote() << "Plugin page request refused:" << url.toString() << "from" << initiator.toString();
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString relative = url.path(QUrl::FullyDecoded);
    const QString path = QFileInfo(root + relative).canonicalFilePath();
    QFile *file = path.startsWith(root + '/') ? openRegularFile(path, job) : nullptr;
    if (!file) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    static const QMimeDatabase types;
    job->reply(types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toUtf8(), file);
}
