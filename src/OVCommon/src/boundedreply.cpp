#include "boundedreply.h"

#include "signaturecheck.h"

#include <QNetworkReply>
#include <QObject>

#include <algorithm>

namespace {
constexpr qint64 mebibyte = 1024 * 1024;
constexpr qint64 readBufferBytes = 64 * 1024;
const char readerName[] = "BoundedReply::Reader";

QString nameOf(BoundedReply::Kind kind)
{
    switch (kind) {
    case BoundedReply::Kind::Information: return QStringLiteral("information file");
    case BoundedReply::Kind::Notes: return QStringLiteral("release notes");
    case BoundedReply::Kind::Answer: return QStringLiteral("answer");
    case BoundedReply::Kind::Picture: return QStringLiteral("picture");
    case BoundedReply::Kind::WebIcon: return QStringLiteral("web page or icon");
    case BoundedReply::Kind::Signature: return QStringLiteral("signature");
    case BoundedReply::Kind::Status: return QStringLiteral("body");
    }
    return QString();
}

// Takes a reply's data as it arrives; a child of the reply, so it goes with it.
class Reader : public QObject
{
public:
    Reader(QNetworkReply *reply, BoundedReply::Kind kind)
        : QObject(reply)
        , m_reply(reply)
        , m_kind(kind)
        , m_limit(BoundedReply::limit(kind))
    {
        setObjectName(QLatin1String(readerName));
        limitBuffer();
        // Qt forgets a read buffer size given before a POST's request started, and then reads its
        // answer ahead without end. It is given again right after the start, which is queued before
        // this call, so a busy GUI thread cannot let the answer run ahead; and again once a request
        // (a redirected one too) is sent and its answer's head came.
        QMetaObject::invokeMethod(this, &Reader::limitBuffer, Qt::QueuedConnection);
        connect(reply, &QNetworkReply::requestSent, this, &Reader::limitBuffer);
        connect(reply, &QNetworkReply::metaDataChanged, this, &Reader::checkAnnounced);
        connect(reply, &QNetworkReply::readyRead, this, &Reader::drain);
    }

    void drain()
    {
        while (m_refusal.isEmpty() && m_reply->bytesAvailable() > 0) {
            const QByteArray chunk = m_reply->read(std::min(readBufferBytes, m_limit + 1 - m_body.size()));
            if (chunk.isEmpty())
                break;
            if (m_body.size() + chunk.size() > m_limit)
                return refuse();
            m_body += chunk;
        }
    }

    QByteArray body() const { return m_refusal.isEmpty() ? m_body : QByteArray(); }
    QString refusal() const { return m_refusal; }

private:
    void limitBuffer() { m_reply->setReadBufferSize(std::min(m_limit + 1, readBufferBytes)); }

    void checkAnnounced()
    {
        limitBuffer();
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (m_refusal.isEmpty() && announced.isValid() && announced.toLongLong() > m_limit)
            refuse();
    }

    void refuse()
    {
        m_refusal = QStringLiteral("the %1 from %2 is larger than the %3 bytes it may hold")
                        .arg(nameOf(m_kind), m_reply->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                        .arg(m_limit);
        m_body = QByteArray();
        if (m_reply->isRunning())
            m_reply->abort();
    }

    QNetworkReply *m_reply;
    const BoundedReply::Kind m_kind;
    const qint64 m_limit;
    QByteArray m_body;
    QString m_refusal;
};

Reader *readerOf(QNetworkReply *reply)
{
    // Found by name: the class has no meta-object of its own to be told apart by.
    return reply ? static_cast<Reader *>(reply->findChild<QObject *>(QLatin1String(readerName), Qt::FindDirectChildrenOnly))
                 : nullptr;
}
}

qint64 BoundedReply::limit(Kind kind)
{
    switch (kind) {
    case Kind::Information:
    case Kind::Notes:
    case Kind::Answer:
        return mebibyte;
    case Kind::Picture:
        // Pictures, and answers that carry them in base64.
        return 16 * mebibyte;
    case Kind::WebIcon:
        return 5 * mebibyte;
    case Kind::Signature:
        return SignatureCheck::signatureBytes;
    case Kind::Status:
        return 0;
    }
    return mebibyte;
}

void BoundedReply::bound(QNetworkReply *reply, Kind kind)
{
    if (reply && !readerOf(reply))
        new Reader(reply, kind);
}

QByteArray BoundedReply::body(QNetworkReply *reply, QString *refusal)
{
    Reader *reader = readerOf(reply);
    if (!reader)
        return {};
    reader->drain();
    if (refusal)
        *refusal = reader->refusal();
    return reader->body();
}

QString BoundedReply::refusal(QNetworkReply *reply)
{
    const Reader *reader = readerOf(reply);
    return reader ? reader->refusal() : QString();
}
