/*
 * Signs a request by hashing it in stages: the body's hash goes into the canonical request, whose
 * hash goes into the string to sign, which a key derived from the secret then authenticates. The
 * caller must send the same host, date, content type and body, or the signature no longer matches.
 */
#include "airequestsigner.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

QByteArray AiRequestSigner::hmacSha256(const QByteArray &key, const QByteArray &data)
{
    if (key.isEmpty() || data.isEmpty())
        return {};
    // Qt takes the message first and the key second.
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

QString AiRequestSigner::hashSha256(const QString &text)
{
    if (text.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString AiRequestSigner::canonicalRequest(const QString &action, const QString &host, const QString &payloadHash,
                                          const QString &xDate)
{
    // The header lines stand in the order that signedHeaders lists, followed by a blank line.
    return QStringLiteral("POST\n/\n") + QStringLiteral("Action=") + action + QStringLiteral("&Version=") + version
           + QStringLiteral("\ncontent-type:") + contentType + QStringLiteral("\nhost:") + host
           + QStringLiteral("\nx-content-sha256:") + payloadHash + QStringLiteral("\nx-date:") + xDate
           + QStringLiteral("\n\n") + signedHeaders + QLatin1Char('\n') + payloadHash;
}

AiRequestSigner::Headers AiRequestSigner::sign(const QByteArray &body, const QString &action, const QString &host,
                                               const QString &accessKeyId, const QString &secretAccessKey,
                                               const QDateTime &now)
{
    Headers headers;
    // Converted to UTC first, because the closing Z is only literal text.
    headers.xDate = now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString shortDate = headers.xDate.left(8);
    // The body passes through a QString, so it must be valid UTF-8 for the hash to cover its exact
    // bytes.
    headers.contentSha256 = hashSha256(QString::fromUtf8(body));
    const QString scope = shortDate + QLatin1Char('/') + region + QLatin1Char('/') + service + QStringLiteral("/request");
    const QString stringToSign = QStringLiteral("HMAC-SHA256\n") + headers.xDate + QLatin1Char('\n') + scope
                                 + QLatin1Char('\n')
                                 + hashSha256(canonicalRequest(action, host, headers.contentSha256, headers.xDate));
    // Each result keys the next step, in the order of the scope: date, region, service, "request".
    // An empty secret gives an empty key at every step, and so an empty signature.
    QByteArray key = hmacSha256(secretAccessKey.toUtf8(), shortDate.toUtf8());
    key = hmacSha256(key, region.toUtf8());
    key = hmacSha256(key, service.toUtf8());
    key = hmacSha256(key, QByteArrayLiteral("request"));
    const QString signature = QString::fromLatin1(hmacSha256(key, stringToSign.toUtf8()).toHex());
    headers.authorization = QStringLiteral("HMAC-SHA256 Credential=") + accessKeyId + QLatin1Char('/') + scope
                            + QStringLiteral(", SignedHeaders=") + signedHeaders + QStringLiteral(", Signature=")
                            + signature;
    return headers;
}
