#include "pluginfolderschemehandler.h"

#include "webenginelog.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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

PluginFolderSchemeHandler::PluginFolderSchemeHandler(const QByteArray &name, const FolderOf &folderOf, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent)
    , m_name(name)
    , m_folderOf(folderOf)
{
}

void PluginFolderSchemeHandler::registerScheme(const QByteArray &name)
{
    if (QWebEngineUrlScheme::schemeByName(name).name() == name)
        return;
    QWebEngineUrlScheme scheme(name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // A secure origin of its own, with no access to local files.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void PluginFolderSchemeHandler::installOn(QWebEngineProfile *profile, const QByteArray &name, const FolderOf &folderOf)
{
    if (!profile || profile->urlSchemeHandler(name))
        return;
    profile->installUrlSchemeHandler(name, new PluginFolderSchemeHandler(name, folderOf, profile));
}

void PluginFolderSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    const QString id = url.host();
    const QString root = m_folderOf ? m_folderOf(id) : QString();
    // Only the folder's own pages, or the program itself, may ask for its files.
    const QUrl initiator = job->initiator();
    const bool ownOrigin = initiator.isEmpty()
                           || (initiator.scheme() == QLatin1String(m_name) && initiator.host() == id);
    if (root.isEmpty() || !ownOrigin || job->requestMethod() != "GET") {
        qCWarning(lcWebEngine).noquote() << "Plugin page request refused:" << url.toString() << "from" << initiator.toString();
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
