#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The visual-AI service's HMAC-SHA256 request signature over a canonical request: the headers a
// signed POST to "/" with the Action and Version query carries.
class AiRequestSigner
{
public:
    static inline const QString service = QStringLiteral("cv");
    static inline const QString version = QStringLiteral("2022-08-31");
    static inline const QString region = QStringLiteral("cn-north-1");
    static inline const QString contentType = QStringLiteral("application/json");
    static inline const QString signedHeaders = QStringLiteral("content-type;host;x-content-sha256;x-date");

    struct Headers
    {
        QString xDate;         // "yyyyMMddTHHmmssZ", UTC
        QString contentSha256; // the payload hash
        QString authorization;
    };

    // HMAC-SHA256 of data under key; empty for an empty key or empty data.
    static QByteArray hmacSha256(const QByteArray &key, const QByteArray &data);
    // The lower-case hexadecimal SHA-256 of the UTF-8 text; empty for an empty text.
    static QString hashSha256(const QString &text);
    // The canonical request of a POST with this action, host line, payload hash and X-Date.
    static QString canonicalRequest(const QString &action, const QString &host, const QString &payloadHash,
                                    const QString &xDate);
    // The headers of body (the exact bytes sent) posted at time now.
    static Headers sign(const QByteArray &body, const QString &action, const QString &host,
                        const QString &accessKeyId, const QString &secretAccessKey, const QDateTime &now);
};
