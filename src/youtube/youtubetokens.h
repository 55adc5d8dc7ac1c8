#pragma once

#include <QDateTime>
#include <QString>

// The video-platform tokens of the signed-in account, kept in one fixed entry of the secret store.
// When the store cannot keep them they last for this run only.
class YouTubeTokens
{
public:
    // Takes the stored entry as read from the store; an unreadable or missing one leaves the account
    // signed out.
    void load(const QString &entry);
    // Takes the tokens of a sign-in or refresh (an empty refresh token keeps the one held) and stores
    // them; false when the store refused them, so they last for this run.
    bool keep(const QString &accessToken, const QString &refreshToken, const QDateTime &expiresAt);
    // Forgets the tokens here and in the store.
    void forget();

    bool isLinked() const { return !m_refreshToken.isEmpty() || !m_accessToken.isEmpty(); }
    QString accessToken() const { return m_accessToken; }
    QString refreshToken() const { return m_refreshToken; }
    // False while the tokens of this run could not be stored.
    bool stored() const { return m_stored; }

    // The secret-store entry that holds the tokens.
    static inline const QString account = QStringLiteral("YouTube sign-in");

private:
    QString m_accessToken;
    QString m_refreshToken;
    QDateTime m_expiresAt;
    bool m_stored = true;
};
