/*
 * Reads and writes the tokens as one compact JSON object. Text that does not parse gives an empty
 * object, so load then leaves the three fields empty or invalid.
 */
#include "youtubetokens.h"

#include "secretstore.h"

#include <QJsonDocument>
#include <QJsonObject>

void YouTubeTokens::load(const QString &entry)
{
    const QJsonObject tokens = QJsonDocument::fromJson(entry.toUtf8()).object();
    m_accessToken = tokens.value(QStringLiteral("access_token")).toString();
    m_refreshToken = tokens.value(QStringLiteral("refresh_token")).toString();
    m_expiresAt = QDateTime::fromString(tokens.value(QStringLiteral("expires_at")).toString(), Qt::ISODate);
}

bool YouTubeTokens::keep(const QString &accessToken, const QString &refreshToken, const QDateTime &expiresAt)
{
    m_accessToken = accessToken;
    if (!refreshToken.isEmpty())
        m_refreshToken = refreshToken;
    m_expiresAt = expiresAt;
    // Built from the members, so a refresh token carried over is stored again with the new access
    // token. The expiry is written in UTC, so load reads the same instant after a change of time
    // zone.
    const QJsonObject tokens{{QStringLiteral("access_token"), m_accessToken},
                             {QStringLiteral("refresh_token"), m_refreshToken},
                             {QStringLiteral("expires_at"), m_expiresAt.toUTC().toString(Qt::ISODate)}};
    m_stored = SecretStore::write(account, QString::fromUtf8(QJsonDocument(tokens).toJson(QJsonDocument::Compact)));
    return m_stored;
}

void YouTubeTokens::forget()
{
    m_accessToken.clear();
    m_refreshToken.clear();
    m_expiresAt = QDateTime();
    SecretStore::remove(account);
    m_stored = true;
}
