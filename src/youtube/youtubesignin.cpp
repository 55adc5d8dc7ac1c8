/*
 * Obtains tokens with the OAuth 2 authorization code flow, either through the system browser and a
 * local reply server or from a stored refresh token. Both ways begin in makeFlow(), which drops an
 * earlier attempt, so at most one is open. m_flow marks the open attempt, and late events are
 * checked against it before they count. An attempt ends with granted or failed, or silently when
 * it is cancelled. State is cleared before either signal is emitted.
 */
#include "youtubesignin.h"

#include "serviceaddress.h"
#include "videoplatformsettings.h"
#include "youtubelog.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QOAuthOobReplyHandler>
#include <QRandomGenerator>

namespace {
// openid, the e-mail address and the video-platform account.
const QString scope = QStringLiteral("openid https://www.googleapis.com/auth/userinfo.email "
                                     "https://www.googleapis.com/auth/youtube");
// Applies to the manager's network requests; the time the user spends in the browser is not
// limited by it.
constexpr int tokenTimeoutMs = 10000;

// An empty address stands for both unset and refused, so callers need one isEmpty() test; the log
// tells the two apart.
QUrl serviceUrl(const QString &text, const char *what)
{
    const QUrl url(text);
    if (text.isEmpty()) {
        qCWarning(lcYouTube) << "Sign-in: the" << what << "address is not set";
        return {};
    }
    if (!ServiceAddress::isAllowed(url)) {
        qCWarning(lcYouTube) << "Sign-in: refused the" << what << "address, which is neither https nor loopback http";
        return {};
    }
    return url;
}

// Query, fragment and a trailing slash are ignored, so "/token/" and "/token?x=1" on the same host
// match.
bool sameEndpoint(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash)
        == b.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
}
}

YouTubeSignIn::YouTubeSignIn(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    m_network->setTransferTimeout(tokenTimeoutMs);
    connect(m_network, &QNetworkAccessManager::finished, this, &YouTubeSignIn::onTokenReply);
}

YouTubeSignIn::~YouTubeSignIn() = default;

// The 64 bytes are filled as 16 whole 32-bit words, so the size must stay a multiple of 4. They
// encode to 86 characters, within the 43 to 128 that PKCE allows.
QByteArray YouTubeSignIn::makeVerifier()
{
    QByteArray bytes(64, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Hashes the encoded verifier text, not the random bytes behind it, because that text is what the
// platform receives and hashes. The 32-byte digest becomes 43 characters.
QByteArray YouTubeSignIn::challengeOf(const QByteArray &verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Returns the new flow, owned by this object and already stored in m_flow, or null when a needed
// setting is missing. The earlier attempt is gone in both cases.
QOAuth2AuthorizationCodeFlow *YouTubeSignIn::makeFlow()
{
    cancel();
    const QString clientId = VideoPlatformSettings::clientId();
    const QUrl authorization = serviceUrl(VideoPlatformSettings::authorizationUrl(), "authorisation");
    // Kept as a member so that onTokenReply() can recognise the token answer.
    m_tokenUrl = serviceUrl(VideoPlatformSettings::tokenUrl(), "token");
    if (clientId.isEmpty())
        qCWarning(lcYouTube) << "Sign-in: the client identifier is not set";
    // Tested after all settings were read, so one try logs each one that is missing.
    if (clientId.isEmpty() || authorization.isEmpty() || m_tokenUrl.isEmpty())
        return nullptr;
    auto *flow = new QOAuth2AuthorizationCodeFlow(m_network, this);
    flow->setClientIdentifier(clientId);
    const QString secret = VideoPlatformSettings::clientSecret();
    if (!secret.isEmpty())
        flow->setClientIdentifierSharedKey(secret);
    flow->setAuthorizationUrl(authorization);
    flow->setAccessTokenUrl(m_tokenUrl);
    flow->setScope(scope);
    connect(flow, &QOAuth2AuthorizationCodeFlow::granted, this, [this, flow] {
        // A grant from a flow that has since been replaced must not end the current attempt.
        if (flow != m_flow)
            return;
        // The values are copied out before finish() gives up the flow. finish() comes before the
        // signal, so a receiver may start a new attempt at once.
        const QString access = flow->token();
        const QString refresh = flow->refreshToken();
        const QDateTime expires = flow->expirationAt();
        const QVariantMap extra = flow->extraTokens();
        finish();
        qCInfo(lcYouTube) << "Sign-in: tokens granted";
        emit granted(access, refresh, expires, extra);
    });
    m_flow = flow;
    return flow;
}

void YouTubeSignIn::start()
{
    QOAuth2AuthorizationCodeFlow *flow = makeFlow();
    if (!flow) {
        fail("the sign-in is not configured");
        return;
    }
    // The flow is the handler's parent, so the early return below frees both through fail(),
    // although m_replyHandler is not set yet.
    auto *handler = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, VideoPlatformSettings::replyPort(), flow);
    if (!handler->isListening()) {
        qCWarning(lcYouTube) << "Sign-in: cannot listen on 127.0.0.1 port" << VideoPlatformSettings::replyPort();
        fail("the reply port is taken");
        return;
    }
    flow->setReplyHandler(handler);
    // After the flow's own handling, so a refused callback is reported once it has dropped it.
    connect(handler, &QAbstractOAuthReplyHandler::callbackReceived, this, &YouTubeSignIn::onCallback);
    m_replyHandler = handler;
    m_verifier = makeVerifier();
    const QByteArray challenge = challengeOf(m_verifier);
    // Ties the two requests together: the browser request carries the hash, the token request the
    // verifier it was made from. m_verifier must therefore last until the exchange is over.
    // replace() overwrites a value the flow has already set instead of adding a second one.
    flow->setModifyParametersFunction([this, challenge](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            // Offline access asks the platform for a refresh token, which refresh() needs in a
            // later run.
            parameters->replace(QStringLiteral("access_type"), QStringLiteral("offline"));
            parameters->replace(QStringLiteral("prompt"), QStringLiteral("select_account"));
            parameters->replace(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
            parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->replace(QStringLiteral("code_verifier"), QString::fromLatin1(m_verifier));
        }
    });
    // Must be connected before grant(), which emits the address to open.
    connect(flow, &QAbstractOAuth::authorizeWithBrowser, this, &YouTubeSignIn::openBrowser);
    qCInfo(lcYouTube) << "Sign-in: waiting for the browser on 127.0.0.1 port" << handler->port();
    flow->grant();
}

void YouTubeSignIn::refresh(const QString &refreshToken)
{
    QOAuth2AuthorizationCodeFlow *flow = makeFlow();
    if (!flow) {
        fail("the sign-in is not configured");
        return;
    }
    // The flow needs a handler to read the token answer, but no browser reply is expected, so this
    // one opens no port.
    flow->setReplyHandler(new QOAuthOobReplyHandler(flow));
    flow->setRefreshToken(refreshToken);
    qCInfo(lcYouTube) << "Sign-in: refreshing the access token";
    flow->refreshAccessToken();
}

// Ends the attempt without a signal, and does nothing when none is open.
void YouTubeSignIn::cancel()
{
    if (!m_flow)
        return;
    // The reply server goes with the flow, at once, so its port is free for the next attempt.
    if (m_replyHandler)
        m_replyHandler->close();
    // Deletion is deferred because this can run inside one of the flow's own signals.
    // Disconnecting first keeps a late grant from arriving in the meantime.
    m_flow->disconnect(this);
    m_flow->deleteLater();
    m_flow = nullptr;
    m_replyHandler = nullptr;
}

// Checks the browser's reply. A good one emits nothing here, as the outcome comes with the token
// answer.
void YouTubeSignIn::onCallback(const QVariantMap &values)
{
    // The handler's connection outlives cancel() until the handler is deleted, so a callback can
    // still arrive with no attempt open.
    if (!m_flow)
        return;
    if (values.contains(QStringLiteral("error")))
        fail("the platform refused the sign-in");
    else if (values.value(QStringLiteral("state")).toString() != m_flow->state())
        fail("the reply's state is not the one sent");
    else if (values.value(QStringLiteral("code")).toString().isEmpty())
        fail("the reply holds no code");
    else if (m_replyHandler)
        m_replyHandler->close(); // the code came: no second reply is taken
}

// The flow drops a failed token answer without a word; its reply says what happened. The manager
// reports the reply before the flow reads it, so the verdict waits for the flow's turn.
void YouTubeSignIn::onTokenReply(QNetworkReply *reply)
{
    if (!m_flow || !sameEndpoint(reply->url(), m_tokenUrl))
        return;
    // Status and error are copied now because the reply may be gone when the queued call runs.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const int error = int(reply->error());
    // A guarded pointer turns null if the flow is deleted before the queued call runs, and the
    // comparison with m_flow then drops a verdict on an attempt that was replaced.
    const QPointer<QOAuth2AuthorizationCodeFlow> flow = m_flow;
    QMetaObject::invokeMethod(this, [this, flow, status, error] {
        // A granted answer has ended the attempt by now.
        if (!flow || flow != m_flow)
            return;
        qCWarning(lcYouTube) << "Sign-in: the token answer gave no tokens, HTTP status" << status << "network error"
                             << error;
        fail("the token exchange failed");
    }, Qt::QueuedConnection);
}

// The reason goes to the log only; the failed signal carries none.
void YouTubeSignIn::fail(const char *why)
{
    qCWarning(lcYouTube) << "Sign-in failed:" << why;
    finish();
    emit failed();
}

// Unlike cancel(), it also wipes the verifier, which is of no use once the attempt is over.
void YouTubeSignIn::finish()
{
    cancel();
    m_verifier.clear();
}
