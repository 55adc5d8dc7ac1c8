#include "enginedownload.h"

#include <QWebEngineDownloadRequest>

EngineDownload::EngineDownload(QWebEngineDownloadRequest *request)
    : QObject(request)
    , m_request(request)
{
    connect(request, &QWebEngineDownloadRequest::stateChanged, this, [this] {
        if (m_stateChanged)
            m_stateChanged();
    });
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this] {
        if (m_progressed)
            m_progressed();
    });
}

QObject *EngineDownload::lifetime()
{
    return this;
}

int EngineDownload::id() const
{
    return int(m_request->id());
}

QUrl EngineDownload::url() const
{
    return m_request->url();
}

QString EngineDownload::suggestedFileName() const
{
    return m_request->suggestedFileName();
}

qint64 EngineDownload::totalBytes() const
{
    return m_request->totalBytes();
}

qint64 EngineDownload::receivedBytes() const
{
    return m_request->receivedBytes();
}

WebEngineDownload::State EngineDownload::state() const
{
    switch (m_request->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
        return Requested;
    case QWebEngineDownloadRequest::DownloadInProgress:
        return InProgress;
    case QWebEngineDownloadRequest::DownloadCompleted:
        return Completed;
    case QWebEngineDownloadRequest::DownloadCancelled:
        return Cancelled;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        break;
    }
    return Interrupted;
}

bool EngineDownload::isFinished() const
{
    return m_request->isFinished();
}

QString EngineDownload::interruptReason() const
{
    return m_request->interruptReasonString();
}

QString EngineDownload::downloadDirectory() const
{
    return m_request->downloadDirectory();
}

QString EngineDownload::downloadFileName() const
{
    return m_request->downloadFileName();
}

void EngineDownload::setDownloadDirectory(const QString &directory)
{
    m_request->setDownloadDirectory(directory);
}

void EngineDownload::setDownloadFileName(const QString &fileName)
{
    m_request->setDownloadFileName(fileName);
}

void EngineDownload::accept()
{
    m_request->accept();
}

void EngineDownload::cancel()
{
    m_request->cancel();
}

void EngineDownload::watch(const std::function<void()> &stateChanged, const std::function<void()> &progressed)
{
    m_stateChanged = stateChanged;
    m_progressed = progressed;
}
