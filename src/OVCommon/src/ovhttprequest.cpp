/*
 * Sends web requests in two styles. The asynchronous calls note the request's labels in fields,
 * build it with jsonRequest or portalRequest and give the reply to startReply, whose slots turn it
 * into signals. One reply is current at a time: a newer request takes over m_reply, the labels and
 * m_body, and the slots ignore the older reply. The error-log post, the upload and
 * blockingGetWithTimeout leave those fields alone, use a manager of their own and hold the caller
 * until the outcome is known or the wait ends.
 */
#include "ovhttprequest.h"

#include "boundedreply.h"
#include "commonlog.h"
#include "peertext.h"
#include "ossrequestsigner.h"
#include "ovcoreconfiguration.h"
#include "replywait.h"
#include "utilities.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSemaphore>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

OVHttpRequest::OVHttpRequest(QObject *parent)
    : QObject(parent)
{
}

OVHttpRequest::~OVHttpRequest() = default;

// Read when a request is built, so a transfer already running keeps its old limit.
void OVHttpRequest::setTransferTimeout(int milliseconds)
{
    m_transferTimeout = milliseconds;
}

void OVHttpRequest::setErrorLogTimeout(int milliseconds)
{
    m_errorLogTimeout = milliseconds;
}

// Chinese needs both the language code and an edition other than "TindrowCR": "zh_CN" with that
// edition gives "en-US", and so does any other code.
QByteArray OVHttpRequest::langHeaderValue(const QString &edition, const QString &languageCode)
{
    const bool chinese = languageCode == QLatin1String("zh_CN") && edition != QLatin1String("TindrowCR");
    return chinese ? "zh-CN" : "en-US";
}

// Base of the asynchronous requests and the error-log post. Qt follows redirects by itself here,
// except from https to http.
QNetworkRequest OVHttpRequest::jsonRequest(const QString &address) const
{
    QNetworkRequest request(QUrl(address, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_transferTimeout);
    return request;
}

// Overrides the redirect policy set by jsonRequest. With the user-verified policy Qt goes on only
// after redirectAllowed is emitted.
QNetworkRequest OVHttpRequest::portalRequest(const QString &token, const QString &interfaceAddress) const
{
    QNetworkRequest request = jsonRequest(Utilities::getPortalBaseUrl() + interfaceAddress);
    request.setRawHeader("Authorization", token.toUtf8());
    request.setRawHeader("satoken", token.toUtf8());
    // The token must not follow a redirect to another host; onReplyRedirected decides.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

// Makes the reply the current one. An earlier reply is not aborted; it runs on, and
// onReplyFinished deletes it. The body is needed only for portal requests, the only ones
// onReplyRedirected may have to send again.
void OVHttpRequest::startReply(QNetworkReply *reply, const QByteArray &body)
{
    m_reply = reply;
    m_body = body;
    BoundedReply::bound(reply, BoundedReply::Kind::Answer);
    connect(reply, &QNetworkReply::errorOccurred, this, &OVHttpRequest::onReplyError);
    connect(reply, &QNetworkReply::finished, this, &OVHttpRequest::onReplyFinished);
    connect(reply, &QNetworkReply::redirected, this, &OVHttpRequest::onReplyRedirected);
}

void OVHttpRequest::onReplyRedirected(const QUrl &target)
{
    // A local copy, because startReply below points m_reply at the replacement.
    QNetworkReply *reply = m_reply;
    if (sender() != reply)
        return;
    // The redirected signal also arrives for requests whose redirects Qt follows by itself; those
    // need no decision here.
    const QNetworkRequest original = reply->request();
    if (original.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt()
        != QNetworkRequest::UserVerifiedRedirectPolicy)
        return;
    const QUrl from = original.url();
    // The user-verified policy leaves this check to the receiver. A step from http to https passes
    // it and is then handled as a change of origin.
    if (from.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https")) {
        qCWarning(lcCommon) << "OVHttpRequest: refusing a redirect from https to" << target.scheme();
        // The slots are still connected, so the abort reaches the caller as an error followed by a
        // finished request.
        reply->abort();
        return;
    }
    // Scheme, host and port must all match. port() gives -1 when the address names none, so an
    // explicit 443 against no port counts as another origin and loses the token.
    if (target.scheme() == from.scheme() && target.host() == from.host() && target.port() == from.port()) {
        emit reply->redirectAllowed();
        return;
    }

    QNetworkRequest request(original);
    request.setUrl(target);
    // A null value removes the header; the other headers are carried over from the original.
    request.setRawHeader("Authorization", QByteArray());
    request.setRawHeader("satoken", QByteArray());
    // With the token gone Qt may follow further redirects itself, and this slot returns early for
    // them.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The step just taken counts: with Qt's default of 50, the new request may follow 49 more.
    request.setMaximumRedirectsAllowed(original.maximumRedirectsAllowed() - 1);
    // 307 and 308 repeat the request as it was; the other redirects fetch the new address.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A POST answered with 307 is posted again with m_body; one answered with 302 becomes a GET
    // without a body.
    const bool keepMethod = (status == 307 || status == 308) && reply->operation() == QNetworkAccessManager::PostOperation;
    const QByteArray body = keepMethod ? m_body : QByteArray();
    // The length of a dropped body must not go along.
    request.setHeader(QNetworkRequest::ContentLengthHeader, QVariant());
    // Must come before abort, which emits errorOccurred and finished. The slots would otherwise
    // report the old reply as a failed request while its replacement is being set up.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    startReply(keepMethod ? m_manager.post(request, body) : m_manager.get(request), body);
}

// Does not end the request: finished follows an error, so the caller gets onHttpRequestReturnError
// and then onHttpRequestReturn. The reply therefore stays in m_reply for onReplyFinished to
// delete.
void OVHttpRequest::onReplyError(QNetworkReply::NetworkError error)
{
    if (sender() != m_reply)
        return;
    // An answer cut off at its limit says so, not that it was cancelled.
    const QString refusal = BoundedReply::refusal(m_reply);
    if (!refusal.isEmpty()) {
        qCWarning(lcCommon).noquote() << "OVHttpRequest:" << refusal;
        emit onHttpRequestReturnError(interfaceAddress, QNetworkReply::UnknownContentError, refusal);
        return;
    }
    emit onHttpRequestReturnError(interfaceAddress, error, m_reply ? m_reply->errorString() : QString());
}

void OVHttpRequest::onReplyFinished()
{
    // Only the reply that is current answers; one replaced by a newer request is dropped.
    auto *finished = qobject_cast<QNetworkReply *>(sender());
    if (finished && finished != m_reply) {
        finished->deleteLater();
        return;
    }
    QString body;
    if (m_reply) {
        // The body has to be read before the reply is let go.
        body = QString::fromUtf8(BoundedReply::body(m_reply));
        m_reply->deleteLater();
        // Cleared before the signal goes out, so a receiver may start its next request from within
        // its slot; clearing afterwards would wipe out that new reply.
        m_reply = nullptr;
    }
    emit onHttpRequestReturn(interfaceAddress, requestType, protuctID, body);
}

void OVHttpRequest::getHttpRequest(const QString &interfaceAddress)
{
    this->interfaceAddress = interfaceAddress;
    startReply(m_manager.get(jsonRequest(Utilities::getPortalBaseUrl() + interfaceAddress)));
}

void OVHttpRequest::getHttpRequest(const QString &interfaceAddress, const QString &requestType,
                                   const QString &protuctID)
{
    this->interfaceAddress = interfaceAddress;
    this->requestType = requestType;
    this->protuctID = protuctID;
    const QString address = Utilities::getPortalBaseUrl() + interfaceAddress;
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    QNetworkRequest request = jsonRequest(address);
    request.setRawHeader("lang", langHeaderValue(edition, Utilities::getLanguageString(edition)));
    qCInfo(lcCommon) << "url == " << PeerText::cut(address);
    startReply(m_manager.get(request));
}

void OVHttpRequest::getHttpRequest(const QString &token, const QString &interfaceAddress)
{
    this->interfaceAddress = interfaceAddress;
    QNetworkRequest request = portalRequest(token, interfaceAddress);
    startReply(m_manager.get(request));
}

// Sends an empty body, so a repeat after 307 or 308 is empty too.
void OVHttpRequest::postHttpRequest(const QString &token, const QString &interfaceAddress,
                                    const QString &requestType, const QString &protuctID)
{
    this->interfaceAddress = interfaceAddress;
    this->requestType = requestType;
    this->protuctID = protuctID;
    QNetworkRequest request = portalRequest(token, interfaceAddress);
    startReply(m_manager.post(request, QByteArray()));
}

void OVHttpRequest::postHttpRequest2(const QString &token, const QString &interfaceAddress,
                                     const QString &requestType, const QString &protuctID,
                                     const QByteArray &byteArray, bool lang)
{
    this->interfaceAddress = interfaceAddress;
    this->requestType = requestType;
    this->protuctID = protuctID;
    QNetworkRequest request = portalRequest(token, interfaceAddress);
    request.setRawHeader("Lang", lang ? "zh-CN" : "");
    // The body goes to startReply as well, so that a redirect that keeps the method can send it
    // again.
    startReply(m_manager.post(request, byteArray), byteArray);
}

void OVHttpRequest::postHttpRequest4(const QString &myOrlendaRequestUrl1, const QString &interfaceAddress,
                                     const QByteArray &byteArray, const QString &requestType,
                                     const QString &protuctID)
{
    this->interfaceAddress = interfaceAddress;
    this->requestType = requestType;
    this->protuctID = protuctID;
    // No body for startReply: this request has the policy under which Qt handles redirects, and
    // m_body is never read for it.
    startReply(m_manager.post(jsonRequest(myOrlendaRequestUrl1 + interfaceAddress), byteArray));
}

// Takes a complete address, with no portal base put in front, and the signals return it as
// interfaceAddress.
void OVHttpRequest::getHttpRequest_zdy(const QString &interfaceAddress)
{
    this->interfaceAddress = interfaceAddress;
    startReply(m_manager.get(jsonRequest(interfaceAddress)));
}

// Blocks in a local event loop until the reply finishes, fails or the timer runs out. Events of
// the calling thread are still handled meanwhile, so other slots can run before this returns. The
// result is the QNetworkReply error code, 0 for success.
int OVHttpRequest::postAddErrorLogRequest(const QString &describe, const QString &deviceName,
                                          const QString &softName, const QString &errorDmp,
                                          const QString &errorTxt, const QString &version, int errorTxtCount)
{
    QNetworkRequest request = jsonRequest(Utilities::getSoftwareServiceBaseUrl() + "/errorLogV2/add");
    request.setRawHeader("Connection", "keep-alive");
    // Zero turns the inactivity limit off, leaving m_errorLogTimeout as the only bound on the
    // wait.
    request.setTransferTimeout(0);

    const QString productType = QSysInfo::productType();
    const QJsonObject record{
        {"describe", describe},
        {"deviceName", deviceName},
        {"errorDmp", errorDmp},
        {"errorTxt", errorTxt},
        {"errorTxtCount", errorTxtCount},
        {"platform", productType == QLatin1String("macos") ? QStringLiteral("mac") : productType},
        {"softName", softName},
        {"version", version},
    };

    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(request, QJsonDocument(record).toJson(QJsonDocument::Indented));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    // Leaving at the error keeps its code: the abort below is skipped once an error is set.
    connect(reply, &QNetworkReply::errorOccurred, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(m_errorLogTimeout);
    // A reply that has already finished may have sent its signals, and the loop would then sit
    // until the timer fires.
    if (!reply->isFinished())
        loop.exec();
    // A request still running when the wait ends is abandoned and reported as cancelled.
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort();
    // After the abort this is OperationCanceledError, which is 5.
    const int result = reply->error();
    delete reply;
    return result;
}

// Reads the whole file into memory, signs a PUT for it and waits for the answer. A file that
// cannot be opened or an incomplete setting gives 0 before anything is sent.
int OVHttpRequest::uploadFileToALiYunOSS(const QString &AccessKeyId, const QString &AccessKeySecret,
                                         const QString &Endpoint, const QString &Region,
                                         const QString &BucketName, const QString &ObjectName,
                                         const QString &FilePath)
{
    QFile file(FilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCommon) << "uploadFileToALiYunOSS: cannot open" << FilePath << file.errorString();
        return 0;
    }
    const QByteArray content = file.readAll();
    file.close();

    // An endpoint without a scheme gets https; one that names http keeps it.
    QUrl endpoint(Endpoint.contains("://") ? Endpoint : "https://" + Endpoint);
    if (!endpoint.isValid() || endpoint.host().isEmpty() || BucketName.isEmpty() || ObjectName.isEmpty()) {
        qCWarning(lcCommon) << "uploadFileToALiYunOSS: incomplete storage settings for" << ObjectName;
        return 0;
    }
    // Addresses and "localhost" take the bucket into the path; names take it into the host.
    const bool pathStyle = !QHostAddress(endpoint.host()).isNull() || endpoint.host() == QLatin1String("localhost");
    const QByteArray objectPath = OssRequestSigner::encodePath(ObjectName);
    // The signed URI names the bucket even when the host carries it. For bucket "b" and object
    // "a/c.txt" on a named host, the signed URI is "/b/a/c.txt" while the request path is
    // "/a/c.txt".
    const QByteArray canonicalUri = "/" + OssRequestSigner::encodePath(BucketName) + "/" + objectPath;
    QUrl target = endpoint;
    if (!pathStyle)
        target.setHost(BucketName + "." + endpoint.host());
    // The path is already percent-encoded. Decoded mode would encode the percent sign again,
    // turning "%20" into "%2520", and the path would no longer match the signed one.
    target.setPath(QString::fromLatin1(pathStyle ? canonicalUri : "/" + objectPath), QUrl::TolerantMode);

    // Read once, because the date header, the scope and the signature must agree to the second.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The same map is signed and sent, so a header added here is covered in both places. The names
    // must be lower case for the signer.
    const QMap<QByteArray, QByteArray> signedHeaders{
        {"content-type", "application/octet-stream"},
        {"x-oss-content-sha256", "UNSIGNED-PAYLOAD"},
        {"x-oss-date", OssRequestSigner::timestamp(now)},
    };
    QNetworkRequest request(target);
    for (auto it = signedHeaders.constBegin(); it != signedHeaders.constEnd(); ++it)
        request.setRawHeader(it.key(), it.value());
    const OssRequestSigner signer(AccessKeyId, AccessKeySecret, Region);
    request.setRawHeader("Authorization", signer.authorization("PUT", canonicalUri, signedHeaders, now));
    // A redirect is not followed, since the signature belongs to this request.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_transferTimeout);

    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.put(request, content);
    waitForReply(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Both tests are needed: an unfollowed 302 may carry no network error, yet nothing was stored.
    const bool stored = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (!stored)
        qCWarning(lcCommon) << "uploadFileToALiYunOSS: upload of" << ObjectName << "failed:" << status << PeerText::cut(reply->errorString());
    delete reply;
    return stored ? 1 : 0;
}

// Runs the GET on a worker thread with its own event loop, so the caller waits on a semaphore and
// handles no events of its own. An invalid address, an error and a timeout all give an empty
// result, the same as an empty body.
QByteArray OVHttpRequest::blockingGetWithTimeout(const QString &url, int timeout)
{
    // Held by shared_ptr, so each lambda keeps it alive for as long as it may run.
    struct Shared
    {
        QSemaphore handOver;
        QMutex mutex;
        QPointer<QNetworkReply> pending;
        QByteArray result;
        std::atomic_bool networkError{false};
        std::atomic_bool timedOut{false};
    };
    auto shared = std::make_shared<Shared>();

    QThread worker;
    // Has no parent, because an object with a parent cannot be moved to another thread.
    auto *manager = new QNetworkAccessManager;
    manager->moveToThread(&worker);
    worker.start(QThread::InheritPriority);

    // Queued to the manager, so the request, its reply and the timer all belong to the worker
    // thread.
    QMetaObject::invokeMethod(manager, [manager, shared, url, timeout] {
        const QUrl address(url, QUrl::TolerantMode);
        if (!address.isValid() || address.isEmpty()) {
            qCWarning(lcCommon) << "invalid URL:" << PeerText::cut(url);
            // Releases at once, so a bad address does not cost the caller the whole timeout.
            shared->handOver.release();
            return;
        }
        QNetworkReply *reply = nullptr;
        {
            QMutexLocker locker(&shared->mutex);
            reply = manager->get(QNetworkRequest(address));
            BoundedReply::bound(reply, BoundedReply::Kind::Answer);
            shared->pending = reply;
        }
        QObject::connect(reply, &QNetworkReply::finished, manager, [reply, shared] {
            QString refusal;
            const QByteArray body = BoundedReply::body(reply, &refusal);
            if (!refusal.isEmpty()) {
                shared->networkError = true;
                qCWarning(lcCommon).noquote() << "OVHttpRequest:" << refusal;
            } else if (reply->error() != QNetworkReply::NoError) {
                shared->networkError = true;
                qCWarning(lcCommon) << "network error:" << PeerText::cut(reply->errorString());
            } else {
                shared->result = body;
            }
            {
                QMutexLocker locker(&shared->mutex);
                // Tells the timer that nothing is left to abort.
                if (shared->pending == reply)
                    shared->pending = nullptr;
            }
            reply->deleteLater();
            shared->handOver.release();
        });
        // Bounds the whole transfer, not just its idle time. If the reply finished first, pending
        // is null and the extra release has nobody waiting for it.
        QTimer::singleShot(timeout, manager, [shared, timeout] {
            QNetworkReply *pending = nullptr;
            {
                QMutexLocker locker(&shared->mutex);
                pending = shared->pending;
                // Taken out under the lock, so the finished handler run by abort finds nothing to
                // clear.
                shared->pending = nullptr;
            }
            if (pending) {
                // Called outside the lock: abort emits finished directly, and that handler locks
                // the same mutex, which is not recursive and would deadlock.
                pending->abort();
                pending->deleteLater();
                shared->timedOut = true;
                qCWarning(lcCommon) << "request timed out (" << timeout << "ms)";
            }
            shared->handOver.release();
        });
    }, Qt::QueuedConnection);

    // The extra 100 ms let the worker's own timer act first: with a timeout of 3000 the caller
    // waits up to 3100.
    shared->handOver.tryAcquire(1, timeout + 100);
    worker.quit();
    // The manager may be deleted from this thread only once the worker has ended. That also makes
    // it possible to read the result below without the lock.
    worker.wait();
    delete manager;
    if (shared->timedOut || shared->networkError)
        return {};
    return shared->result;
}
