#include "qcefdownloaditem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>

#include <cerrno>
#include <cstdio>
#include <cstring>

QCefDownloadItem::QCefDownloadItem(QWebEngineDownloadRequest *request)
    : m_request(request)
    , m_id(request ? int(request->id()) : 0)
{
    if (!request)
        return;
    connect(request, &QWebEngineDownloadRequest::stateChanged, this, &QCefDownloadItem::onStateChanged);
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, &QCefDownloadItem::updated);
}

QCefDownloadItem::~QCefDownloadItem()
{
    if (isInProgress())
        cancel();
}

int QCefDownloadItem::id() const
{
    return m_id;
}

QUrl QCefDownloadItem::url() const
{
    return m_request ? m_request->url() : QUrl();
}

QString QCefDownloadItem::suggestedFileName() const
{
    return m_request ? m_request->suggestedFileName() : QString();
}

qint64 QCefDownloadItem::totalBytes() const
{
    return m_request ? m_request->totalBytes() : 0;
}

qint64 QCefDownloadItem::receivedBytes() const
{
    return m_request ? m_request->receivedBytes() : 0;
}

void QCefDownloadItem::start(const QString &path, bool)
{
    if (!m_request || m_started)
        return;
    const QFileInfo target(path);
    m_fullPath = target.absoluteFilePath();
    m_temporaryPath = target.absolutePath() + QStringLiteral("/.%1.%2.part").arg(target.fileName()).arg(m_id);
    QFile::remove(m_temporaryPath);
    m_request->setDownloadDirectory(target.absolutePath());
    m_request->setDownloadFileName(QFileInfo(m_temporaryPath).fileName());
    m_started = true;
    m_request->accept();
}

void QCefDownloadItem::cancel()
{
    if (m_request && !m_request->isFinished())
        m_request->cancel();
    else if (!m_complete)
        m_failed = true;
}

bool QCefDownloadItem::isStarted() const
{
    return m_started;
}

bool QCefDownloadItem::isInProgress() const
{
    return m_started && !m_complete && !m_failed && m_request && !m_request->isFinished();
}

bool QCefDownloadItem::isCanceled() const
{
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
    if (!m_request)
        return;
    switch (m_request->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted: {
        const QString written = QDir(m_request->downloadDirectory()).filePath(m_request->downloadFileName());
        // rename(2) replaces the old file in one step.
        if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(m_fullPath).constData()) == 0) {
            m_complete = true;
        } else {
            qWarning().noquote() << "Download" << m_request->url().toString() << "could not replace" << m_fullPath
                                 << ":" << std::strerror(errno);
            m_failed = true;
            QFile::remove(written);
        }
        break;
    }
    case QWebEngineDownloadRequest::DownloadCancelled:
    case QWebEngineDownloadRequest::DownloadInterrupted:
        if (m_request->state() == QWebEngineDownloadRequest::DownloadInterrupted)
            qWarning().noquote() << "Download" << m_request->url().toString() << "failed:"
                                 << m_request->interruptReasonString();
        m_failed = true;
        removeTemporaryFile();
        break;
    default:
        break;
    }
    emit updated();
}

void QCefDownloadItem::removeTemporaryFile()
{
    if (!m_temporaryPath.isEmpty())
        QFile::remove(m_temporaryPath);
}
