#include "downloadtool.h"

#include <QDir>
#include <QRegularExpression>

DownloadTool::DownloadTool(int index, QObject *parent)
    : QObject(parent)
    , m_index(index)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(1500);
    connect(&m_retryTimer, &QTimer::timeout, this, &DownloadTool::continueDownload);
}

DownloadTool::~DownloadTool()
{
    m_file.close();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

int DownloadTool::index() const
{
    return m_index;
}

QNetworkRequest DownloadTool::downloadRequest(const QUrl &url, bool followRedirects, int transferTimeout)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                         : QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(transferTimeout);
    return request;
}

void DownloadTool::setTransferTimeout(int milliseconds)
{
    m_transferTimeout = milliseconds;
}

void DownloadTool::setRetryPolicy(int maxRetries, int retryDelayMs, int maxAttempts)
{
    m_maxRetries = maxRetries;
    m_retryTimer.setInterval(retryDelayMs);
    m_maxAttempts = maxAttempts;
}

void DownloadTool::setTotalSize(qint64 totalSize)
{
    m_totalSize = totalSize;
}

void DownloadTool::startDownload(const QUrl &url, const QString &partPath, qint64 firstByte, qint64 lastByte,
                                 bool followRedirects)
{
    if (m_downloading || m_done || url.isEmpty() || partPath.isEmpty())
        return;
    m_downloading = true;
    m_firstByte = firstByte;
    m_lastByte = lastByte;
    m_followRedirects = followRedirects;

    m_file.close();
    m_file.setFileName(partPath);
    if (!m_file.open(QIODevice::ReadWrite)) {
        m_downloading = false;
        fail(QNetworkReply::UnknownContentError, m_file.errorString());
        return;
    }
    const bool resume = url == m_url && QDir::toNativeSeparators(partPath) == QDir::toNativeSeparators(m_partPath)
        && m_received != 0;
    if (resume) {
        m_file.seek(m_received);
    } else {
        m_url = url;
        m_file.resize(0);
        m_received = 0;
    }
    m_partPath = partPath;
    m_receivedAtStart = m_received;
    m_answerChecked = false;
    ++m_attempts;

    QNetworkRequest request = downloadRequest(url, followRedirects, m_transferTimeout);
    request.setRawHeader("Range", QStringLiteral("bytes=%1-%2").arg(firstByte + m_received).arg(lastByte).toLatin1());
    m_reply = m_manager.get(request);
    m_reply->setReadBufferSize(readBufferBytes);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadTool::finishedSlot);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadTool::httpReadyRead);
}

// A ranged request must be answered with 206; anything else would write the wrong bytes.
bool DownloadTool::acceptsAnswer()
{
    if (m_answerChecked)
        return true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || (status >= 300 && status < 400))
        return false;
    if (status == 206) {
        const QByteArray contentRange = m_reply->rawHeader("Content-Range");
        if (!rangeMatches(contentRange)) {
            stopTransfer();
            fail(QNetworkReply::ProtocolInvalidOperationError,
                 QStringLiteral("part %1 asked for bytes %2-%3 of %4 and was answered with \"%5\"")
                     .arg(m_index)
                     .arg(m_firstByte + m_received)
                     .arg(m_lastByte)
                     .arg(m_totalSize)
                     .arg(QString::fromLatin1(contentRange)));
            return false;
        }
        m_answerChecked = true;
        return true;
    }
    if (status >= 400)
        return false;
    stopTransfer();
    fail(QNetworkReply::ProtocolInvalidOperationError,
         QStringLiteral("the server answered a range request with status %1").arg(status));
    return false;
}

bool DownloadTool::rangeMatches(const QByteArray &contentRange) const
{
    // "bytes first-last/total": it must start where this part stands, stay inside the part and
    // belong to a file of the announced length.
    static const QRegularExpression form(QStringLiteral("^bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(contentRange.trimmed()));
    if (!match.hasMatch())
        return false;
    const qint64 first = match.captured(1).toLongLong();
    const qint64 last = match.captured(2).toLongLong();
    const bool totalMatches = m_totalSize < 0 || match.captured(3) == QString::number(m_totalSize);
    return first == m_firstByte + m_received && last >= first && last <= m_lastByte && totalMatches;
}

void DownloadTool::httpReadyRead()
{
    if (!m_downloading || !m_reply || !acceptsAnswer())
        return;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return;
    if (m_received + data.size() > m_lastByte - m_firstByte + 1) {
        stopTransfer();
        fail(QNetworkReply::ProtocolInvalidOperationError,
             QStringLiteral("part %1 was sent more than the %2 bytes it asked for").arg(m_index).arg(m_lastByte - m_firstByte + 1));
        return;
    }
    if (!m_file.isOpen() || m_file.write(data) != data.size()) {
        const QString reason = m_file.errorString();
        stopTransfer();
        fail(QNetworkReply::UnknownContentError, reason);
        return;
    }
    m_received += data.size();
    emit updateProgress(data.size());
}

void DownloadTool::finishedSlot()
{
    if (!m_downloading)
        return;
    if (m_reply) {
        httpReadyRead();
        if (!m_downloading)
            return;
    }
    m_downloading = false;
    m_file.flush();
    m_file.close();

    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorString;
    int status = 0;
    if (m_reply) {
        error = m_reply->error();
        errorString = m_reply->errorString();
        status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        releaseReply();
    }

    const qint64 expected = m_lastByte - m_firstByte + 1;
    if (error == QNetworkReply::NoError && m_received == expected) {
        m_received = 0;
        finish();
        return;
    }
    emit getDownloadErrorFromDownloadTool(error, errorString);
    // A client error will not change on a retry.
    if (status >= 400 && status < 500) {
        fail(error, errorString);
        return;
    }
    m_failedAttempts = m_received > m_receivedAtStart ? 0 : m_failedAttempts + 1;
    if (m_failedAttempts > m_maxRetries) {
        fail(error == QNetworkReply::NoError ? QNetworkReply::UnknownContentError : error,
             QStringLiteral("part %1 failed after %2 retries: %3").arg(m_index).arg(m_maxRetries).arg(errorString));
        return;
    }
    // A server that keeps answering with a little less than asked makes progress forever.
    if (m_attempts >= m_maxAttempts) {
        fail(error == QNetworkReply::NoError ? QNetworkReply::UnknownContentError : error,
             QStringLiteral("part %1 still incomplete after %2 attempts").arg(m_index).arg(m_attempts));
        return;
    }
    m_retryTimer.start();
}

void DownloadTool::stopTransfer()
{
    m_downloading = false;
    m_file.flush();
    m_file.close();
    releaseReply();
}

void DownloadTool::releaseReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void DownloadTool::pauseDownload()
{
    if (m_downloading)
        stopTransfer();
}

void DownloadTool::continueDownload()
{
    startDownload(m_url, m_partPath, m_firstByte, m_lastByte, m_followRedirects);
}

void DownloadTool::cancelDownload()
{
    if (m_done)
        return;
    m_retryTimer.stop();
    pauseDownload();
    finish();
}

void DownloadTool::fail(QNetworkReply::NetworkError error, const QString &errorString)
{
    if (m_done)
        return;
    m_done = true;
    m_retryTimer.stop();
    emit downloadFailed(error, errorString);
}

void DownloadTool::finish()
{
    m_done = true;
    emit downloadFinished();
}
