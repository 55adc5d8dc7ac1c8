#pragma once

#include "youtubeanswer.h"
#include "youtubesignin.h"
#include "youtubetokens.h"

#include <QHash>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

class QNetworkAccessManager;

// The link to the user's video-platform account: signs in with OAuth 2 in the system browser, keeps
// the tokens in the secret store, fetches the e-mail address, posts into the live broadcast's chat and
// reads its viewer count. Results reach the form only through the signals; every chat and viewer
// operation ends in exactly one outcome text.
class YouTube : public QObject
{
    Q_OBJECT
public:
    enum GrantFlow { AuthorizationCode = 0 };

    explicit YouTube(QObject *parent = nullptr);

    bool getLinkedStatus() const;
    QString getEmail() const;
    // False while the tokens of this run could not be kept in the secret store.
    bool tokensStored() const;

public slots:
    // Tokens of an earlier run: refreshed and the e-mail fetched, once the store has answered.
    void refreshStoredSignIn();
    void doOAuth(int flow = AuthorizationCode);
    void logoutCurrentAccount();
    void handleAuthenticationRequiredError();
    void getGoogleUserInformation();
    void getViewersCounts();
    void sendChatMessage(QString message);
    void getYouTubeUserInformation();
    void getUserChannelInfo();
    void getLiveBroadcasts();
    void onLinkingSucceeded();
    void onOpenBrowser(const QUrl &url);
    void onLinkedChanged() {}
    void onCloseBrowser() {}

signals:
    void extraTokensReady(const QVariantMap &tokens);
    void linkingFailed();
    void linkingSucceeded();
    // A progress or failure text of the account; the e-mail comes by emailReady only.
    void updateLoginStatus(QString status);
    // The signed-in account's e-mail address (empty when the platform gave none).
    void emailReady(QString email);
    void sigGetYouTubeInformationFinished(bool ok, QNetworkReply::NetworkError error, QByteArray body);
    void updateViewersCounts(QString count);
    void updateGetViewersCountsRequestResult(QString result);
    void updateSendChatMessageRequestResult(QString result);

private:
    enum class Operation { UserInformation, ViewersCounts, ChatMessage, ChannelDetails, ChannelStatus, LiveBroadcasts };
    enum class Api { General, VideoData };
    using Handler = std::function<void(const YouTubeAnswer::Answer &)>;

    // Sends one request of the operation; the answer reaches the handler only while no newer request
    // of the same operation was started. False, with nothing sent, when the address is refused.
    bool send(Operation operation, Api api, const QString &pathAndQuery, const Handler &handler,
              const QByteArray &postBody = QByteArray());
    bool ensureLinked();
    // The outcome texts of a failed answer of one step: network error, error answer, empty answer.
    QString failureText(const YouTubeAnswer::Answer &answer, const QString &networkPrefix,
                        const QString &errorPrefix, const QString &emptyText) const;
    void afterAnswer(const YouTubeAnswer::Answer &answer);
    void onStartGetViewersCounts(const YouTubeAnswer::Answer &answer);
    void onGetViewersCountsFinished(const YouTubeAnswer::Answer &answer);
    void onStartSendChatMessage(const YouTubeAnswer::Answer &answer);
    void onSendChatMessageFinished(const YouTubeAnswer::Answer &answer);
    void onGetGoogleInformationFinished(const YouTubeAnswer::Answer &answer);
    void endViewers(const QString &result);
    void endChat(const QString &result);
    // Runs the step now, or once the secret store has given the tokens of an earlier run.
    void whenLoaded(const std::function<void()> &step);
    void onGranted(const QString &accessToken, const QString &refreshToken, const QDateTime &expiresAt,
                   const QVariantMap &extraTokens);

    YouTubeSignIn m_signIn;
    YouTubeTokens m_tokens;
    QVariantMap m_extraTokens;
    bool m_loaded = false;
    QList<std::function<void()>> m_waiting;
    QNetworkAccessManager *m_network = nullptr;
    QHash<int, quint64> lastRequestId;
    quint64 m_nextRequestId = 0;
    QString email;
    QString pendingChatMessage;
};
