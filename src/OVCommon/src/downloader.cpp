/*
 * Downloads a file over HTTP, in one stream or as parallel byte ranges joined afterwards, and
 * fetches small documents into memory. readyToDownload sends a HEAD request first and picks the
 * mode from the length, the range support and the part count. The calls hold their caller but run
 * events while waiting, so slots run and an owner may delete the object meanwhile; a QPointer is
 * checked after a wait before members are used again. In split mode completeOnePart counts the
 * parts' ends, and the last one joins or discards the pieces and ends the wait.
 */
#include "downloader.h"

#include "commonlog.h"
#include "configfile.h"
#include "downloadtool.h"
#include "peertext.h"
#include "replywait.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {
// 4 GiB, or 4294967296 bytes. The cast comes first because the product would overflow an int.
constexpr qint64 defaultSizeCap = qint64(4) * 1024 * 1024 * 1024;
}

Downloader::Downloader(QObject *parent)
    : QObject(parent)
{
    const qint64 cap = ConfigFile::value(QStringLiteral("Download/MaxSize"), defaultSizeCap).toLongLong();
    // Zero, a negative number or text that is no number (read as 0) falls back to the default cap.
    m_sizeCap = cap > 0 ? cap : defaultSizeCap;
}

Downloader::~Downloader()
{
    cancelDownload();
    // A probe or single stream still waiting ends now; its wait returns to a caller that sees this gone.
    emit sigCancelSingleDownload();
}

bool Downloader::checkIsNetworkOnline() const { return true; }
bool Downloader::isCancel() const { return m_cancelled; }
bool Downloader::isDownloading() const { return m_downloading; }
bool Downloader::isSingleDownload() const { return m_singleMode; }

void Downloader::setTransferTimeout(int milliseconds)
{
    m_transferTimeout = milliseconds;
}

// Handed to the part tools as they are made, so it must be set before the download starts; the
// probe and the single stream do not use it.
void Downloader::setRetryPolicy(int maxRetries, int retryDelayMs, int maxAttempts)
{
    m_maxRetries = maxRetries;
    m_retryDelay = retryDelayMs;
    m_maxAttempts = maxAttempts;
}

void Downloader::setDownloadTimeLimit(int milliseconds)
{
    // Bounds the single stream, or the split download as a whole across its parts; the probe
    // before them is not counted.
    m_timeLimit = milliseconds;
}

void Downloader::setSizeCap(qint64 bytes)
{
    m_sizeCap = bytes;
}

quint64 Downloader::readyToDownload(const QString &url, const QString &fileName, int threadCount,
                                    bool followRedirects)
{
    // One download at a time: a second call, for instance from a slot run during the wait, returns
    // here before it resets the state of the first.
    if (m_downloading)
        return 0;
    m_progressSum = 0;
    m_cancelled = false;
    m_failed = false;
    m_downloading = true;
    m_singleMode = true;
    QElapsedTimer stopwatch;
    stopwatch.start();

    QNetworkAccessManager manager;
    const QNetworkRequest request = DownloadTool::downloadRequest(QUrl(url), followRedirects, m_transferTimeout);
    // The reply belongs to the local manager, so the early return after the wait still frees it.
    QNetworkReply *reply = manager.head(request);
    connect(this, &Downloader::sigCancelSingleDownload, reply, &QNetworkReply::abort);
    // The waits run events, and an owner may delete this downloader meanwhile: then nothing of it
    // is touched again.
    const QPointer<Downloader> self(this);
    waitForReply(reply);
    if (!self)
        return 0;

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only 200 goes on; a redirect that was not followed ends here too. An answer such as 204
    // carries no Qt error, so the reason is made from the status instead. recordFailure emits no
    // signal: the caller learns of this from the 0 and failureReason.
    if (status != 200) {
        qCInfo(lcCommon) << "Downloader  Request failed with status code:" << status;
        recordFailure(reply->error(), reply->error() != QNetworkReply::NoError
                                          ? reply->errorString()
                                          : QStringLiteral("the server answered %1").arg(status));
        delete reply;
        m_downloading = false;
        return 0;
    }
    // The address after redirects, so that the transfer itself goes straight to where the probe
    // ended.
    const QUrl finalUrl = reply->url();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // A missing length header reads as 0, which the test below treats as too small to split.
    const qint64 length = announced.toLongLong();
    emit sigGetContentLength(length);
    const bool ranges = reply->rawHeader("Accept-Ranges") == "bytes";
    delete reply;

    qCInfo(lcCommon) << "Downloader status code:" << status;
    qCInfo(lcCommon) << "data size:" << length;
    qCInfo(lcCommon) << "byte ranges supported:" << (ranges ? "true" : "false");
    qCInfo(lcCommon) << "getting the data size took:" << stopwatch.elapsed() << "ms";

    if (!m_cancelled && length > m_sizeCap) {
        qCWarning(lcCommon) << "Downloader:" << PeerText::cut(url) << "announces" << length << "bytes, more than the" << m_sizeCap
                   << "a download may bring";
        failDownload(QNetworkReply::UnknownContentError,
                     QStringLiteral("the file is larger than the %1 bytes a download may bring").arg(m_sizeCap));
    } else if (!m_cancelled) {
        // Too few bytes to split (or no length at all) go in one stream.
        if (threadCount < 2 || !ranges || length < threadCount) {
            m_singleMode = true;
            // -1 tells singleDownload that the probe gave no length, which a real length of 0 must
            // not be mistaken for.
            m_announcedLength = announced.isValid() ? length : -1;
            singleDownload(finalUrl, fileName, true);
            if (!self)
                return 0;
            m_announcedLength = -1;
            m_singleMode = false;
        } else {
            m_singleMode = false;
            mulitDownload(finalUrl, length, fileName, threadCount, true);
            if (!self)
                return 0;
        }
    }
    m_downloading = false;
    return m_failed ? 0 : static_cast<quint64>(length);
}

void Downloader::singleDownload(const QUrl &url, const QString &fileName, bool followRedirects)
{
    // Opening with ReadWrite does not truncate, so an older, longer file would leave its tail
    // behind and count towards the limit.
    if (QFile::exists(fileName))
        QFile::remove(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite)) {
        qCWarning(lcCommon) << "Downloader: cannot open" << fileName << file.errorString();
        failDownload(QNetworkReply::UnknownContentError, file.errorString());
        return;
    }

    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(DownloadTool::downloadRequest(url, followRedirects, m_transferTimeout));
    // Keeps Qt from piling up the body in memory when the disk is slower than the network.
    reply->setReadBufferSize(DownloadTool::readBufferBytes);
    connect(this, &Downloader::sigCancelSingleDownload, reply, &QNetworkReply::abort);
    // The reply is the timer's context, so deleting the reply also drops the pending abort.
    QTimer::singleShot(m_timeLimit, reply, &QNetworkReply::abort);
    // The body goes to the file as it comes, never past the length the probe or the answer
    // announced, nor past the size cap when neither did.
    QString failure;
    // The probe's length comes first, then the answer's own, and the size cap bounds both. With
    // 1000 bytes announced and a 4 GiB cap the limit is 1000.
    const auto limit = [this, reply]() -> qint64 {
        const QVariant answered = reply->header(QNetworkRequest::ContentLengthHeader);
        if (m_announcedLength >= 0)
            return std::min(m_announcedLength, m_sizeCap);
        return answered.isValid() ? std::min(answered.toLongLong(), m_sizeCap) : m_sizeCap;
    };
    const auto drain = [&] {
        // Takes up to 1 MiB at a time and tests the size before writing, so the file never grows
        // past the limit. The first failure stops the loop and the transfer.
        while (failure.isEmpty() && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(1 << 20);
            if (file.size() + chunk.size() > limit()) {
                failure = QStringLiteral("the server sent more than the %1 bytes announced or allowed").arg(limit());
            } else if (file.write(chunk) != chunk.size()) {
                failure = file.errorString();
            }
        }
        if (!failure.isEmpty() && reply->isRunning())
            reply->abort();
    };
    connect(reply, &QNetworkReply::readyRead, this, drain);
    const QPointer<Downloader> self(this);
    waitForReply(reply);
    if (!self) {
        file.remove();
        return;
    }
    // Takes what arrived with the end of the reply and had not been read yet.
    drain();

    bool written = false;
    // Tested before the reply's error, because the abort in drain sets a cancellation error there
    // that would hide the real reason.
    if (!failure.isEmpty()) {
        qCWarning(lcCommon) << "Downloader:" << fileName << failure;
        failDownload(QNetworkReply::UnknownContentError, failure);
    } else if (reply->error() != QNetworkReply::NoError) {
        failDownload(reply->error(), reply->errorString());
    } else {
        // QFile buffers its writes, so a full disk may show only here; the file counts as written
        // after this succeeds.
        written = file.flush();
        if (!written) {
            qCWarning(lcCommon) << "Downloader: cannot write" << fileName << file.errorString();
            failDownload(QNetworkReply::UnknownContentError, file.errorString());
        }
    }
    delete reply;
    file.close();
    // A partial file is not left behind.
    if (!written)
        file.remove();
    // Callers learn of a finished download from this signal in either mode.
    if (written)
        emit sigDownloadCompleted(fileName);
}

void Downloader::mulitDownload(const QUrl &url, qint64 length, const QString &fileName, int count,
                               bool followRedirects)
{
    QEventLoop loop;
    connect(this, &Downloader::sigQuit, &loop, &QEventLoop::quit);
    // Ends the wait when the owner deletes this object; readyToDownload then sees it gone and
    // touches no member.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // However the parts fare, the whole download ends in time.
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [this] {
        // Recorded before the parts are cancelled, so that the timeout stays the reason and not
        // the cancellations that follow from it.
        recordFailure(QNetworkReply::TimeoutError, QStringLiteral("the download took longer than %1 ms").arg(m_timeLimit));
        cancelParts(m_parts);
    });
    limit.start(m_timeLimit);
    startMulitDownload(url, length, fileName, count, followRedirects);
    // The parts may all have ended while they were being started. sigQuit has then already been
    // emitted, and a loop entered now would miss it and keep waiting.
    if (m_finishedParts < m_partCount)
        loop.exec();
}

void Downloader::startMulitDownload(const QUrl &url, qint64 length, const QString &fileName, int count,
                                    bool followRedirects)
{
    m_url = url;
    m_totalSize = length;
    m_fileName = fileName;
    if (QFile::exists(fileName))
        QFile::remove(fileName);
    m_finishedParts = 0;
    // Set to the full count before the first part starts, so a part that ends at once is not taken
    // for the last one.
    m_partCount = count;
    m_partPaths.clear();

    // The last part takes the remainder: 10 bytes in 3 parts give 0-2, 3-5 and 6-9. Both ends are
    // inclusive.
    const qint64 partSize = length / count;
    qCInfo(lcCommon) << "Start download file from:" << fileName;
    m_parts.clear();
    for (int i = 0; i < count; ++i) {
        const qint64 firstByte = i * partSize;
        qint64 lastByte = firstByte + partSize - 1;
        if (i == count - 1)
            lastByte += length % count;

        auto *tool = new DownloadTool(i + 1, this);
        tool->setTransferTimeout(m_transferTimeout);
        tool->setRetryPolicy(m_maxRetries, m_retryDelay, m_maxAttempts);
        tool->setTotalSize(length);
        m_parts.append(tool);
        connect(tool, &DownloadTool::getDownloadErrorFromDownloadTool, this, &Downloader::getDownloadError);
        connect(tool, &DownloadTool::updateProgress, this, &Downloader::updateDownloadProgress);
        connect(tool, &DownloadTool::downloadFinished, this, &Downloader::completeOnePart);
        connect(tool, &DownloadTool::downloadFailed, this, &Downloader::onPartFailed);
        // deleteLater, since the tool is still emitting this signal when the slot runs.
        connect(tool, &DownloadTool::downloadFinished, tool, &QObject::deleteLater);
        connect(tool, &DownloadTool::downloadFailed, tool, &QObject::deleteLater);

        const QString partPath = fileName + "_Part_" + QString::number(i + 1);
        if (QFile::exists(partPath))
            QFile::remove(partPath);
        m_partPaths.append(partPath);
        // A part may fail while later ones are still being made. Those are cancelled instead of
        // started, but still created, because completeOnePart waits for the full count.
        if (m_failed || m_cancelled)
            tool->cancelDownload();
        else
            tool->startDownload(url, partPath, firstByte, lastByte, followRedirects);
    }
}

void Downloader::updateDownloadProgress(int progress)
{
    // Parts report the bytes added since their last report, not their totals, so the sum covers
    // all of them.
    m_progressSum += progress;
    emit sigUpdateDownloadProgress(int(std::min<qint64>(m_progressSum, INT_MAX)));
    const QPair<int, int> pair = progressPair(m_progressSum, m_totalSize);
    emit sigUpdateDownloadProgressWithTotalSize(pair.first, pair.second);
}

// Scales both numbers by one factor so that they fit an int and keep their ratio. The division
// rounds up: a total of 4294967296 gives factor 3 and is passed on as 1431655765. Anything up to
// INT_MAX goes through unchanged.
QPair<int, int> Downloader::progressPair(qint64 received, qint64 total)
{
    const qint64 largest = std::max(received, total);
    const qint64 factor = largest > INT_MAX ? (largest + INT_MAX - 1) / INT_MAX : 1;
    return {int(received / factor), int(total / factor)};
}

void Downloader::completeOnePart()
{
    // Failed parts are counted here as well, so the steps below run once, when no part is still
    // writing its file.
    if (++m_finishedParts != m_partCount)
        return;
    m_parts.clear();
    if (m_cancelled || m_failed) {
        // A cancelled download drops its pieces without an error signal; a failed one reports the
        // first recorded reason.
        removePartFiles();
        if (m_failed && !m_cancelled)
            emit sigDownloadError(m_failError, m_failErrorString);
    } else if (mergeFileData(m_fileName, m_partPaths)) {
        emit sigDownloadCompleted(m_fileName);
    } else {
        failDownload(QNetworkReply::UnknownContentError, QStringLiteral("cannot join the parts of ") + m_fileName);
    }
    // Emitted last, so the joined file and its signals are done before readyToDownload returns.
    emit sigQuit();
}

void Downloader::onPartFailed(QNetworkReply::NetworkError error, const QString &errorString)
{
    recordFailure(error, errorString);
    // Copied first, because completeOnePart clears m_parts when this was the last part. The others
    // are cancelled after this one is counted; tools deleted by then are null in the copy.
    const QList<QPointer<DownloadTool>> parts = m_parts;
    completeOnePart();
    cancelParts(parts);
}

QString Downloader::failureReason() const
{
    return m_failed ? m_failErrorString : QString();
}

void Downloader::recordFailure(QNetworkReply::NetworkError error, const QString &errorString)
{
    // The first reason is kept: once one part fails, the others are cancelled, and their errors
    // would only hide the cause.
    if (m_failed)
        return;
    m_failed = true;
    m_failError = error;
    m_failErrorString = errorString;
    qCWarning(lcCommon) << "Downloader: giving up on" << m_fileName << PeerText::cut(errorString);
}

// The list is taken by value, since cancelling a part can lead to completeOnePart clearing m_parts
// during the loop.
void Downloader::cancelParts(QList<QPointer<DownloadTool>> parts)
{
    for (const QPointer<DownloadTool> &part : parts) {
        if (part)
            part->cancelDownload();
    }
}

void Downloader::getDownloadError(QNetworkReply::NetworkError error, const QString &errorString)
{
    // Passes a part's error on without marking the download as failed; that is left to
    // onPartFailed.
    emit sigDownloadError(error, errorString);
}

void Downloader::failDownload(QNetworkReply::NetworkError error, const QString &errorString)
{
    // For failures with no part left to wait for: the signal goes out at once, whereas
    // recordFailure leaves it to completeOnePart.
    m_failed = true;
    emit sigDownloadError(error, errorString);
}

void Downloader::removePartFiles()
{
    for (const QString &path : std::as_const(m_partPaths))
        QFile::remove(path);
    m_partPaths.clear();
}

bool Downloader::mergeFileData(const QString &fileName, const QStringList &partPaths)
{
    if (fileName.isEmpty() || partPaths.isEmpty())
        return false;
    QFile target(fileName);
    bool ok = target.open(QIODevice::ReadWrite | QIODevice::Truncate);
    if (!ok)
        qCWarning(lcCommon) << "Downloader: cannot open" << fileName << target.errorString();
    // The list is in byte order, as startMulitDownload filled it, so appending the parts restores
    // the file. Each part is deleted once copied, which keeps the extra disk space to about one
    // part.
    for (const QString &path : partPaths) {
        if (!ok)
            break;
        QFile part(path);
        if (!part.open(QIODevice::ReadOnly)) {
            qCWarning(lcCommon) << "Downloader: cannot read part" << path << part.errorString();
            ok = false;
            break;
        }
        while (ok && !part.atEnd()) {
            const QByteArray chunk = part.read(1 << 20);
            // An empty read before the end of the part is a read error; going on would repeat it
            // forever.
            if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
                qCWarning(lcCommon) << "Downloader: joining" << path << "into" << fileName << "failed:"
                           << (chunk.isEmpty() ? part.errorString() : target.errorString());
                ok = false;
            }
        }
        part.close();
        if (ok)
            QFile::remove(path);
    }
    if (ok && !target.flush()) {
        qCWarning(lcCommon) << "Downloader: cannot write" << fileName << target.errorString();
        ok = false;
    }
    target.close();
    if (!ok) {
        // A target that was only partly joined is removed with the remaining parts, so it cannot
        // pass for a finished download.
        target.remove();
        for (const QString &path : partPaths)
            QFile::remove(path);
    }
    return ok;
}

void Downloader::cancelDownload()
{
    // Acts on a split download only. The probe, the single stream and the information fetch are
    // ended by sigCancelSingleDownload instead.
    if (!m_downloading || m_singleMode)
        return;
    m_cancelled = true;
    cancelParts(m_parts);
}

QByteArray Downloader::downloadAppInformation(const QString &url, bool followRedirects, BoundedReply::Kind kind)
{
    // Information comes from the web services; local files and other schemes are not read.
    const QUrl address(url);
    // Tested before any state changes, so a refused address leaves the flags as they were. QUrl
    // lowers the case of the scheme, so "HTTPS" passes as well.
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")) {
        qCWarning(lcCommon) << "Downloader: only http and https addresses are fetched, refused:" << PeerText::cut(url);
        return {};
    }
    m_singleMode = true;
    m_downloading = true;
    m_cancelled = false;
    m_progressSum = 0;
    QNetworkAccessManager manager;
    const QNetworkRequest request = DownloadTool::downloadRequest(QUrl(url), followRedirects, m_transferTimeout);
    QNetworkReply *reply = manager.get(request);
    // Bound before the wait runs any events, so the size limit holds from the first byte.
    BoundedReply::bound(reply, kind);
    connect(this, &Downloader::sigCancelSingleDownload, reply, &QNetworkReply::abort);
    const QPointer<Downloader> self(this);
    waitForReply(reply);
    if (!self)
        return {};
    QString refusal;
    QByteArray body = BoundedReply::body(reply, &refusal);
    if (!refusal.isEmpty())
        qCWarning(lcCommon).noquote() << "Downloader:" << refusal;
    // A body that came with an error, such as the page of a 404 or a transfer cut halfway, is not
    // handed out; the caller gets an empty array.
    if (reply->error() != QNetworkReply::NoError)
        body.clear();
    delete reply;
    m_downloading = false;
    m_singleMode = false;
    return body;
}
