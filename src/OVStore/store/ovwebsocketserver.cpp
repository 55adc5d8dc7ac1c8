#include "ovwebsocketserver.h"

#include "configfile.h"
#include "customsoftwareinfofetcher.h"
#include "originpolicy.h"
#include "ovcoreconfiguration.h"
#include "peertext.h"
#include "pluginconnectiongate.h"
#include "storelog.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

namespace {
constexpr quint16 defaultPort = 56019;
constexpr qint64 largestMessage = 64 * 1024;
// Connections that have not handed a token: at most this many, each for this long.
constexpr int maxUnregistered = 32;
constexpr int tokenTimeoutMs = 10000;
// Its page speaks as soon as it is connected.
constexpr int firstMessageTimeoutMs = 3000;
OVWebsocketServer *s_instance = nullptr;
}

OVWebsocketServer *OVWebsocketServer::instance()
{
    if (!s_instance)
        s_instance = new OVWebsocketServer;
    return s_instance;
}

void OVWebsocketServer::release()
{
    delete s_instance;
    s_instance = nullptr;
}

OVWebsocketServer::OVWebsocketServer(QObject *parent)
    : QObject(parent)
    , m_tcp(new QTcpServer(this))
    , m_server(new QWebSocketServer(QStringLiteral("OrvaneLoginTokenServer"), QWebSocketServer::NonSecureMode, this))
    , m_gate(new PluginConnectionGate(maxUnregistered, tokenTimeoutMs, firstMessageTimeoutMs, this,
                                      QStringLiteral("Login-token server")))
{
    connect(m_server, &QWebSocketServer::originAuthenticationRequired, this,
            &OVWebsocketServer::onOriginAuthenticationRequired);
    connect(m_server, &QWebSocketServer::newConnection, this, &OVWebsocketServer::handleNewConnection);
    m_gate->serve(m_tcp, m_server);
    listen();
}

quint16 OVWebsocketServer::port() const
{
    return m_tcp->isListening() ? m_tcp->serverPort() : 0;
}

quint16 OVWebsocketServer::tokenPort() const
{
    return quint16(ConfigFile::value(QStringLiteral("Account/LoginTokenPort"), defaultPort).toUInt());
}

bool OVWebsocketServer::listen()
{
    if (m_tcp->isListening())
        return true;
    const quint16 wanted = tokenPort();
    if (!m_tcp->listen(QHostAddress::LocalHost, wanted)) {
        qCCritical(lcStore) << "Login-token server cannot listen on port" << wanted << "because of"
                            << m_tcp->errorString();
        return false;
    }
    qCInfo(lcStore) << "Login-token server listening on port" << m_tcp->serverPort();
    return true;
}

// The account site's page alone: no other site, and no local program without an Origin.
void OVWebsocketServer::onOriginAuthenticationRequired(QWebSocketCorsAuthenticator *authenticator)
{
    const QString site = CustomSoftwareInfoFetcher::getInfo(OVCoreConfiguration::getSoftwareUUID()).orlendaUrl;
    const QString expected = OriginPolicy::originOf(site);
    const bool allowed = !expected.isEmpty() && OriginPolicy::originOf(authenticator->origin().trimmed()) == expected;
    if (!allowed)
        qCWarning(lcStore) << "Login-token server: handshake refused for origin" << PeerText::cut(authenticator->origin());
    authenticator->setAllowed(allowed);
}

void OVWebsocketServer::handleNewConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        m_gate->opened(socket);
        socket->setMaxAllowedIncomingMessageSize(largestMessage);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString &message) { onTextMessage(socket, message); });
    }
}

void OVWebsocketServer::onTextMessage(QWebSocket *socket, const QString &message)
{
    const QString token = QJsonDocument::fromJson(message.toUtf8()).object().value("token").toString();
    if (token.isEmpty()) {
        qCWarning(lcStore) << "Login-token server: a message without a token";
        return;
    }
    qCInfo(lcStore) << "Login-token server: a token arrived";
    m_gate->registered(socket);
    if (m_tokenPage && m_tokenPage != socket)
        m_tokenPage->close();
    m_tokenPage = socket;
    emit sigGetUserToken(QPointer<QWebSocket>(socket), token);
}
