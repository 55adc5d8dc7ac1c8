#include "youtube.h"

#include "boundedreply.h"
#include "languageutilities.h"
#include "secretstore.h"
#include "serviceaddress.h"
#include "videoplatformsettings.h"
#include "youtubelog.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
constexpr int requestTimeoutMs = 3000;
const QString notLinked = QStringLiteral("ERROR: Application is not linked!");
const QString noBroadcast =
    QStringLiteral("Could not find an appropriate broadcast. Please make sure that you are live streaming.");
const QString userInfoFailure = QStringLiteral("Unable to get google user information!");
const QString broadcastsNetwork = QStringLiteral("Unable to get live broadcasts! Error: ");
const QString broadcastsError = QStringLiteral("Unable to get live broadcasts! ");
const QString broadcastsPath =
    QStringLiteral("/youtube/v3/liveBroadcasts?part=snippet,status&broadcastStatus=active&broadcastType=all");

QString translation(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

const char *kindName(YouTubeAnswer::Kind kind)
{
    switch (kind) {
    case YouTubeAnswer::Kind::NetworkError:
        return "network error";
    case YouTubeAnswer::Kind::ErrorAnswer:
        return "error answer";
    case YouTubeAnswer::Kind::Empty:
        return "empty answer";
    case YouTubeAnswer::Kind::Data:
        break;
    }
    return "answer";
}

// What the log keeps of an answer: never its body.
void logAnswer(const char *operation, const YouTubeAnswer::Answer &answer)
{
    if (answer.kind == YouTubeAnswer::Kind::Data)
        qCInfo(lcYouTube) << operation << "succeeded, HTTP status" << answer.httpStatus;
    else
        qCWarning(lcYouTube) << operation << "failed:" << kindName(answer.kind) << "HTTP status" << answer.httpStatus
                             << "network error" << answer.networkError;
}
}

YouTube::YouTube(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setTransferTimeout(requestTimeoutMs);
    // The store may take its time to answer (or to time out without a Secret Service): nothing waits for it.
    SecretStore::readLater(YouTubeTokens::account, this, [this](const std::optional<QString> &entry) {
        if (m_loaded)
            return;
        if (entry)
            m_tokens.load(*entry);
        m_loaded = true;
        const QList<std::function<void()>> waiting = std::exchange(m_waiting, {});
        for (const std::function<void()> &step : waiting)
            step();
    });
    connect(&m_signIn, &YouTubeSignIn::openBrowser, this, &YouTube::onOpenBrowser);
    connect(&m_signIn, &YouTubeSignIn::granted, this, &YouTube::onGranted);
    connect(&m_signIn, &YouTubeSignIn::failed, this, &YouTube::linkingFailed);
}

void YouTube::whenLoaded(const std::function<void()> &step)
{
    if (m_loaded)
        step();
    else
        m_waiting.append(step);
}

void YouTube::refreshStoredSignIn()
{
    whenLoaded([this] {
        if (m_tokens.isLinked() && email.isEmpty())
            doOAuth(AuthorizationCode);
    });
}

bool YouTube::getLinkedStatus() const { return m_tokens.isLinked(); }
QString YouTube::getEmail() const { return email; }
bool YouTube::tokensStored() const { return m_tokens.stored(); }

void YouTube::doOAuth(int flow)
{
    if (!m_loaded) {
        whenLoaded([this, flow] { doOAuth(flow); });
        return;
    }
    if (m_tokens.isLinked() && !m_tokens.refreshToken().isEmpty())
        m_signIn.refresh(m_tokens.refreshToken());
    else
        m_signIn.start();
}

void YouTube::onGranted(const QString &accessToken, const QString &refreshToken, const QDateTime &expiresAt,
                        const QVariantMap &extraTokens)
{
    if (!m_tokens.keep(accessToken, refreshToken, expiresAt))
        qCWarning(lcYouTube) << "Sign-in: no secret store keeps the tokens; they last for this run";
    m_extraTokens = extraTokens;
    onLinkingSucceeded();
}

void YouTube::onLinkingSucceeded()
{
    if (!m_tokens.isLinked())
        return;
    if (!m_extraTokens.isEmpty())
        emit extraTokensReady(m_extraTokens);
    emit linkingSucceeded();
    getGoogleUserInformation();
}

void YouTube::onOpenBrowser(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void YouTube::logoutCurrentAccount()
{
    // A stored sign-in still being read is not taken afterwards.
    m_loaded = true;
    m_signIn.cancel();
    m_tokens.forget();
    email.clear();
}

void YouTube::handleAuthenticationRequiredError()
{
    m_tokens.forget();
    doOAuth(AuthorizationCode);
}

bool YouTube::ensureLinked()
{
    if (m_tokens.isLinked())
        return true;
    qCWarning(lcYouTube).noquote() << notLinked;
    emit linkingFailed();
    return false;
}

bool YouTube::send(Operation operation, Api api, const QString &pathAndQuery, const Handler &handler,
                   const QByteArray &postBody)
{
    QString base = api == Api::General ? VideoPlatformSettings::generalApiUrl() : VideoPlatformSettings::dataApiUrl();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + pathAndQuery);
    if (base.isEmpty() || !ServiceAddress::isAllowed(url)) {
        qCWarning(lcYouTube) << "Refused the video-platform address: not set, or neither https nor loopback http";
        return false;
    }
    QNetworkRequest request(url);
    // The token travels in the header only, never in the address.
    request.setRawHeader("Authorization", "Bearer " + m_tokens.accessToken().toUtf8());
    const quint64 id = ++m_nextRequestId;
    lastRequestId.insert(int(operation), id);
    QNetworkReply *reply = nullptr;
    if (postBody.isNull()) {
        reply = m_network->get(request);
    } else {
        request.setRawHeader("Accept", "application/json");
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        reply = m_network->post(request, postBody);
    }
    BoundedReply::bound(reply, BoundedReply::Kind::Answer);
    connect(reply, &QNetworkReply::finished, this, [this, reply, operation, id, handler] {
        reply->deleteLater();
        // A newer request of the same operation has taken over.
        if (lastRequestId.value(int(operation)) != id)
            return;
        handler(YouTubeAnswer::read(reply));
    });
    return true;
}

QString YouTube::failureText(const YouTubeAnswer::Answer &answer, const QString &networkPrefix,
                             const QString &errorPrefix, const QString &emptyText) const
{
    switch (answer.kind) {
    case YouTubeAnswer::Kind::NetworkError:
        return networkPrefix + QString::number(answer.networkError);
    case YouTubeAnswer::Kind::ErrorAnswer:
        return errorPrefix + QString::fromUtf8(answer.body);
    case YouTubeAnswer::Kind::Empty:
    case YouTubeAnswer::Kind::Data:
        break;
    }
    return emptyText;
}

void YouTube::afterAnswer(const YouTubeAnswer::Answer &answer)
{
    if (answer.authenticationRequired())
        handleAuthenticationRequiredError();
}

void YouTube::getGoogleUserInformation()
{
    if (!m_loaded) {
        whenLoaded([this] { getGoogleUserInformation(); });
        return;
    }
    emit updateLoginStatus(translation("LoggingInPleaseWait", "正在登录，请稍候..."));
    if (!ensureLinked())
        return;
    const auto handler = [this](const YouTubeAnswer::Answer &answer) { onGetGoogleInformationFinished(answer); };
    if (!send(Operation::UserInformation, Api::General, QStringLiteral("/oauth2/v1/userinfo?"), handler))
        emit updateLoginStatus(userInfoFailure + QStringLiteral(" Error: the service address is refused"));
}

void YouTube::onGetGoogleInformationFinished(const YouTubeAnswer::Answer &answer)
{
    logAnswer("User information", answer);
    if (answer.kind == YouTubeAnswer::Kind::Data) {
        email = answer.object.value(QStringLiteral("email")).toString();
        emit emailReady(email);
        return;
    }
    emit updateLoginStatus(failureText(answer, userInfoFailure + QStringLiteral(" Error: "), userInfoFailure + ' ',
                                       QStringLiteral("Account response is undefined or null.")));
    afterAnswer(answer);
}

void YouTube::getViewersCounts()
{
    if (!m_loaded) {
        whenLoaded([this] { getViewersCounts(); });
        return;
    }
    if (!ensureLinked()) {
        emit updateGetViewersCountsRequestResult(notLinked);
        return;
    }
    const auto handler = [this](const YouTubeAnswer::Answer &answer) { onStartGetViewersCounts(answer); };
    if (!send(Operation::ViewersCounts, Api::General, broadcastsPath, handler))
        endViewers(broadcastsNetwork + QStringLiteral("the service address is refused"));
}

void YouTube::onStartGetViewersCounts(const YouTubeAnswer::Answer &answer)
{
    logAnswer("Live broadcasts for the viewer count", answer);
    if (answer.kind != YouTubeAnswer::Kind::Data) {
        endViewers(failureText(answer, broadcastsNetwork, broadcastsError,
                               QStringLiteral("Account response is undefined or null.")));
        afterAnswer(answer);
        return;
    }
    const YouTubeAnswer::Broadcast broadcast = YouTubeAnswer::liveBroadcast(answer.object);
    if (!broadcast.isLive()) {
        endViewers(noBroadcast);
        return;
    }
    const auto handler = [this](const YouTubeAnswer::Answer &next) { onGetViewersCountsFinished(next); };
    const QString path = QStringLiteral("/youtube/v3/videos?part=snippet,liveStreamingDetails&id=%1")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(broadcast.id)));
    if (!send(Operation::ViewersCounts, Api::General, path, handler))
        endViewers(QStringLiteral("Unable to get viewers counts! Error: the service address is refused"));
}

void YouTube::onGetViewersCountsFinished(const YouTubeAnswer::Answer &answer)
{
    logAnswer("Video details for the viewer count", answer);
    if (answer.kind != YouTubeAnswer::Kind::Data) {
        endViewers(failureText(answer, QStringLiteral("Unable to get viewers counts! Error: "),
                               QStringLiteral("Unable to get viewers counts! "),
                               QStringLiteral("Account response is undefined or null.")));
        afterAnswer(answer);
        return;
    }
    bool found = false;
    const QString count = YouTubeAnswer::concurrentViewers(answer.object, &found);
    if (!found) {
        endViewers(noBroadcast);
        return;
    }
    qCInfo(lcYouTube) << "Viewers counts:" << count;
    emit updateViewersCounts(count);
    endViewers(QStringLiteral("Succeeded in get viewers counts."));
}

void YouTube::endViewers(const QString &result)
{
    emit updateGetViewersCountsRequestResult(result);
}

void YouTube::sendChatMessage(QString message)
{
    if (!m_loaded) {
        whenLoaded([this, message] { sendChatMessage(message); });
        return;
    }
    if (!ensureLinked()) {
        emit updateSendChatMessageRequestResult(notLinked);
        return;
    }
    if (message.isEmpty()) {
        const QString empty = translation("ChatMessageCannotBeEmpty", "聊天消息不能为空！");
        qCWarning(lcYouTube).noquote() << empty;
        emit updateSendChatMessageRequestResult(empty);
        return;
    }
    pendingChatMessage = message;
    const auto handler = [this](const YouTubeAnswer::Answer &answer) { onStartSendChatMessage(answer); };
    if (!send(Operation::ChatMessage, Api::General, broadcastsPath, handler))
        endChat(broadcastsNetwork + QStringLiteral("the service address is refused"));
}

void YouTube::onStartSendChatMessage(const YouTubeAnswer::Answer &answer)
{
    logAnswer("Live broadcasts for the chat message", answer);
    if (answer.kind != YouTubeAnswer::Kind::Data) {
        endChat(failureText(answer, broadcastsNetwork, broadcastsError,
                            QStringLiteral("Account response is undefined or null!")));
        afterAnswer(answer);
        return;
    }
    const YouTubeAnswer::Broadcast broadcast = YouTubeAnswer::liveBroadcast(answer.object);
    if (!broadcast.isLive()) {
        endChat(noBroadcast);
        return;
    }
    const QJsonObject snippet{{QStringLiteral("liveChatId"), broadcast.liveChatId},
                              {QStringLiteral("type"), QStringLiteral("textMessageEvent")},
                              {QStringLiteral("textMessageDetails"),
                               QJsonObject{{QStringLiteral("messageText"), pendingChatMessage}}}};
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("snippet"), snippet}}).toJson(QJsonDocument::Compact);
    const auto handler = [this](const YouTubeAnswer::Answer &next) { onSendChatMessageFinished(next); };
    if (!send(Operation::ChatMessage, Api::VideoData, QStringLiteral("/youtube/v3/liveChat/messages?part=snippet"),
              handler, body))
        endChat(QStringLiteral("Unable to send chat message. Error: the service address is refused"));
}

void YouTube::onSendChatMessageFinished(const YouTubeAnswer::Answer &answer)
{
    logAnswer("Chat message", answer);
    if (answer.kind == YouTubeAnswer::Kind::Data) {
        endChat(QStringLiteral("Send chat message successfully!"));
        return;
    }
    endChat(failureText(answer, QStringLiteral("Unable to send chat message. Error: "),
                        QStringLiteral("Unable to send chat message. Please make sure that live chat is enabled. "),
                        QStringLiteral("Account response is undefined or null!")));
    afterAnswer(answer);
}

void YouTube::endChat(const QString &result)
{
    pendingChatMessage.clear();
    emit updateSendChatMessageRequestResult(result);
}

void YouTube::getYouTubeUserInformation()
{
    if (!m_loaded) {
        whenLoaded([this] { getYouTubeUserInformation(); });
        return;
    }
    if (!ensureLinked())
        return;
    send(Operation::ChannelDetails, Api::VideoData,
         QStringLiteral("/youtube/v3/channels?part=contentDetails&part=snippet&part=statistics&mine=true"),
         [this](const YouTubeAnswer::Answer &answer) {
             logAnswer("Channel details", answer);
             if (answer.kind == YouTubeAnswer::Kind::ErrorAnswer)
                 emit sigGetYouTubeInformationFinished(false, QNetworkReply::NoError, answer.body);
             afterAnswer(answer);
         });
}

void YouTube::getUserChannelInfo()
{
    if (!m_loaded) {
        whenLoaded([this] { getUserChannelInfo(); });
        return;
    }
    if (!ensureLinked())
        return;
    send(Operation::ChannelStatus, Api::General, QStringLiteral("/youtube/v3/channels?part=status&mine=true"),
         [this](const YouTubeAnswer::Answer &answer) {
             logAnswer("Channel status", answer);
             afterAnswer(answer);
         });
}

void YouTube::getLiveBroadcasts()
{
    if (!m_loaded) {
        whenLoaded([this] { getLiveBroadcasts(); });
        return;
    }
    if (!ensureLinked())
        return;
    send(Operation::LiveBroadcasts, Api::General, broadcastsPath, [this](const YouTubeAnswer::Answer &answer) {
        logAnswer("Live broadcasts", answer);
        if (answer.kind == YouTubeAnswer::Kind::Data
            && answer.object.value(QStringLiteral("items")).toArray().isEmpty())
            qCWarning(lcYouTube) << "Could not find broadcast. Please make sure that you are live streaming.";
        afterAnswer(answer);
    });
}
