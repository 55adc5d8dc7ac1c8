/*
 * Builds the Authorization value for an object-storage request in three steps: canonicalRequest
 * lays the request out as text, stringToSign hashes that text together with time and scope, and
 * signature signs the result with a derived key. The same time has to run through all the steps
 * and match the request's x-oss-date header.
 */
#include "ossrequestsigner.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QUrl>

namespace {
const QByteArray algorithm = "OSS4-HMAC-SHA256";

// Takes the key first, while Qt's function takes the message first. Returns 32 raw bytes, which
// the key chain needs; hex here would change every later key.
QByteArray hmacSha256(const QByteArray &key, const QByteArray &data)
{
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

// The day in UTC: 01:30 on the 2nd at UTC+8 gives the 1st.
QByteArray day(const QDateTime &time)
{
    return time.toUTC().toString("yyyyMMdd").toLatin1();
}
}

OssRequestSigner::OssRequestSigner(const QString &accessKeyId, const QString &accessKeySecret, const QString &region)
    : m_accessKeyId(accessKeyId)
    , m_accessKeySecret(accessKeySecret)
    , m_region(region)
{
}

QByteArray OssRequestSigner::timestamp(const QDateTime &time)
{
    // The quotes keep T and Z as plain letters instead of format codes.
    return time.toUTC().toString("yyyyMMdd'T'HHmmss'Z'").toLatin1();
}

QByteArray OssRequestSigner::encodePath(const QString &path)
{
    // Keeping "/" leaves the folders of a key readable as path parts: "a b/c.txt" becomes
    // "a%20b/c.txt".
    return QUrl::toPercentEncoding(path, "/");
}

QByteArray OssRequestSigner::canonicalRequest(const QByteArray &method, const QByteArray &canonicalUri,
                                              const QMap<QByteArray, QByteArray> &headers)
{
    QByteArray canonicalHeaders;
    // QMap walks its keys in ascending byte order, the order the signature needs. Sorting happens
    // before toLower, so mixed-case keys could come out in the wrong order.
    for (auto it = headers.constBegin(); it != headers.constEnd(); ++it)
        canonicalHeaders += it.key().toLower() + ':' + it.value().trimmed() + '\n';
    const QByteArray payloadHash = headers.value("x-oss-content-sha256", "UNSIGNED-PAYLOAD");
    // Method, URI, query (none), headers, the (empty) additional-header list, payload hash.
    return method + '\n' + canonicalUri + '\n' + '\n' + canonicalHeaders + '\n' + '\n' + payloadHash;
}

QByteArray OssRequestSigner::scope(const QDateTime &time) const
{
    // Appears both in the signed text and in the Credential field, and its four parts are the ones
    // signature feeds into the key chain, in the same order.
    return day(time) + '/' + m_region.toUtf8() + "/oss/aliyun_v4_request";
}

QByteArray OssRequestSigner::stringToSign(const QByteArray &canonicalRequest, const QDateTime &time) const
{
    return algorithm + '\n' + timestamp(time) + '\n' + scope(time) + '\n'
        + QCryptographicHash::hash(canonicalRequest, QCryptographicHash::Sha256).toHex();
}

QByteArray OssRequestSigner::signature(const QByteArray &stringToSign, const QDateTime &time) const
{
    // Each result is the key of the next step, so the order day, region, service, terminator is
    // fixed. Only the last result becomes hex, 64 characters long.
    QByteArray key = hmacSha256("aliyun_v4" + m_accessKeySecret.toUtf8(), day(time));
    key = hmacSha256(key, m_region.toUtf8());
    key = hmacSha256(key, "oss");
    key = hmacSha256(key, "aliyun_v4_request");
    return hmacSha256(key, stringToSign).toHex();
}

QByteArray OssRequestSigner::authorization(const QByteArray &method, const QByteArray &canonicalUri,
                                           const QMap<QByteArray, QByteArray> &headers, const QDateTime &time) const
{
    const QByteArray toSign = stringToSign(canonicalRequest(method, canonicalUri, headers), time);
    return algorithm + " Credential=" + m_accessKeyId.toUtf8() + '/' + scope(time)
        + ",Signature=" + signature(toSign, time);
}
