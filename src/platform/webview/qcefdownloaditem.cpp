/*
 * Drives one engine download from request to finished file. The item watches the engine's download
 * object, has it write to a hidden part file, and renames that over the target on completion.
 * Outcomes are kept in m_complete and m_failed, set as the engine reports its state, and listeners
 * learn of them through updated(). The engine may drop its object at any time, so it is reached
 * through request().
 */
#include "qcefdownloaditem.h"

#include "webenginedownload.h"
#include "webviewlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

QCefDownloadItem::QCefDownloadItem(WebEngineDownload *download)
    : m_download(download)
    , m_downloadAlive(download ? download->lifetime() : nullptr)
    , m_id(download ? download->id() : 0)
{
    if (!download)
        return;
    // Both callbacks capture this, so the destructor has to replace them before the item's memory
    // goes.
    download->watch([this] { onStateChanged(); }, [this] { emit updated(); });
}

QCefDownloadItem::~QCefDownloadItem()
{
    // Cancelling comes before the callbacks are dropped, so a state change reported during the
    // cancel still reaches onStateChanged and removes the part file.
    if (isInProgress())
        cancel();
    if (WebEngineDownload *download = request())
        download->watch({}, {});
}

WebEngineDownload *QCefDownloadItem::request() const
{
    // m_download is a raw pointer that would dangle; m_downloadAlive tracks the download's
    // lifetime object and turns null with it, which makes it the test for using the other.
    return m_downloadAlive ? m_download : nullptr;
}

int QCefDownloadItem::id() const
{
    // Copied at construction, so owners can still look the item up by id after the engine's object
    // is gone.
    return m_id;
}

QUrl QCefDownloadItem::url() const
{
    return request() ? request()->url() : QUrl();
}

QString QCefDownloadItem::suggestedFileName() const
{
    return request() ? request()->suggestedFileName() : QString();
}

qint64 QCefDownloadItem::totalBytes() const
{
    return request() ? request()->totalBytes() : 0;
}

qint64 QCefDownloadItem::receivedBytes() const
{
    return request() ? request()->receivedBytes() : 0;
}

void QCefDownloadItem::start(const QString &path, bool)
{
    WebEngineDownload *download = request();
    // A second start is ignored; the paths of the running download must not change under it.
    if (!download || m_started)
        return;
    const QFileInfo target(path);
    m_fullPath = target.absoluteFilePath();
    // For "/home/a/report.pdf" and id 7 this is "/home/a/.report.pdf.7.part". It shares the
    // target's folder because rename(2) cannot move a file between file systems.
    m_temporaryPath = target.absolutePath() + QStringLiteral("/.%1.%2.part").arg(target.fileName()).arg(m_id);
    QFile::remove(m_temporaryPath);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(QFileInfo(m_temporaryPath).fileName());
    // Folder and name are set before accept() begins the transfer, and the flag too, so a callback
    // arriving during accept() finds the item started.
    m_started = true;
    download->accept();
}

void QCefDownloadItem::cancel()
{
    // For a live download m_failed is not set here but in onStateChanged, once the engine reports
    // the cancellation. With no live download there is no report to wait for, so the flag is set
    // directly, unless the file is already complete.
    if (WebEngineDownload *download = request(); download && !download->isFinished())
        download->cancel();
    else if (!m_complete)
        m_failed = true;
}

bool QCefDownloadItem::isStarted() const
{
    return m_started;
}

bool QCefDownloadItem::isInProgress() const
{
    return m_started && !m_complete && !m_failed && request() && !request()->isFinished();
}

bool QCefDownloadItem::isCanceled() const
{
    // True for interrupted downloads and failed renames as well as for cancelled ones.
    return m_failed;
}

bool QCefDownloadItem::isComplete() const
{
    return m_complete;
}

QString QCefDownloadItem::fullPath() const
{
    return m_fullPath;
}

void QCefDownloadItem::onStateChanged()
{
    WebEngineDownload *download = request();
    if (!download)
        return;
    switch (download->state()) {
    case WebEngineDownload::Completed: {
        // Built from the folder and name the download itself reports, not from m_temporaryPath.
        const QString written = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
        // rename(2) replaces the old file in one step.
        if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(m_fullPath).constData()) == 0) {
            m_complete = true;
        } else {
            qCWarning(lcWebView).noquote() << "Download" << download->url().toString() << "could not replace" << m_fullPath
                                 << ":" << std::strerror(errno);
            m_failed = true;
            QFile::remove(written);
        }
        break;
    }
    case WebEngineDownload::Cancelled:
    case WebEngineDownload::Interrupted:
        if (download->state() == WebEngineDownload::Interrupted)
            qCWarning(lcWebView).noquote() << "Download" << download->url().toString() << "failed:"
                                 << download->interruptReason();
        m_failed = true;
        removeTemporaryFile();
        break;
    default:
        break;
    }
    // Emitted last, when the flags are final. A listener may release the item in response, so no
    // member may be touched after this.
    emit updated();
}

void QCefDownloadItem::removeTemporaryFile()
{
    // The path stays empty until start(), so an item that was never started removes nothing.
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
}
