#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

class QNetworkAccessManager;
class QNetworkReply;
class QOAuth2AuthorizationCodeFlow;
class QOAuthHttpServerReplyHandler;

// One OAuth 2 sign-in or token refresh with the video platform: the authorisation-code flow with
// PKCE (S256) and a checked state, its reply server on a loopback port, and the token exchange.
// Each attempt runs on a flow of its own and ends in exactly one of granted or failed.
class YouTubeSignIn : public QObject
{
    Q_OBJECT
public:
    explicit YouTubeSignIn(QObject *parent = nullptr);
    ~YouTubeSignIn() override;

    // Starts a sign-in in the browser: openBrowser carries the authorisation address.
    void start();
    // Exchanges the refresh token for a new access token; no browser.
    void refresh(const QString &refreshToken);
    // Ends the attempt under way without a result (its reply server closes).
    void cancel();

    // A PKCE verifier: 64 random bytes, base64url without padding.
    static QByteArray makeVerifier();
    // Its S256 challenge.
    static QByteArray challengeOf(const QByteArray &verifier);

signals:
    void openBrowser(const QUrl &url);
    // expiresAt is invalid when the answer gave no lifetime; refreshToken is empty when it gave none.
    void granted(const QString &accessToken, const QString &refreshToken, const QDateTime &expiresAt,
                 const QVariantMap &extraTokens);
    void failed();

private:
    // A new flow for one attempt; null (with a log line) when the settings cannot make one.
    QOAuth2AuthorizationCodeFlow *makeFlow();
    void onCallback(const QVariantMap &values);
    void onTokenReply(QNetworkReply *reply);
    void fail(const char *why);
    void finish();

    QPointer<QOAuth2AuthorizationCodeFlow> m_flow;
    QPointer<QOAuthHttpServerReplyHandler> m_replyHandler;
    QNetworkAccessManager *m_network = nullptr;
    QUrl m_tokenUrl;
    QByteArray m_verifier;
};
