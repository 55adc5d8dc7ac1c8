#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

// Signs object-storage requests with the service's version 4 signature (HMAC-SHA256 key chain).
class OssRequestSigner
{
public:
    OssRequestSigner(const QString &accessKeyId, const QString &accessKeySecret, const QString &region);

    // The canonical request over the URI ("/bucket/object", percent-encoded) and the signed
    // headers (lower-case names: content-type, content-md5 and every x-oss- header).
    static QByteArray canonicalRequest(const QByteArray &method, const QByteArray &canonicalUri,
                                       const QMap<QByteArray, QByteArray> &headers);
    QByteArray stringToSign(const QByteArray &canonicalRequest, const QDateTime &time) const;
    QByteArray signature(const QByteArray &stringToSign, const QDateTime &time) const;
    // The value of the "Authorization" header.
    QByteArray authorization(const QByteArray &method, const QByteArray &canonicalUri,
                             const QMap<QByteArray, QByteArray> &headers, const QDateTime &time) const;

    // "yyyyMMddTHHmmssZ" in UTC, the value of "x-oss-date".
    static QByteArray timestamp(const QDateTime &time);
    // The object key percent-encoded with "/" kept.
    static QByteArray encodePath(const QString &path);

private:
    QByteArray scope(const QDateTime &time) const;

    QString m_accessKeyId;
    QString m_accessKeySecret;
    QString m_region;
};
