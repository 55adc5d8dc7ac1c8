#include "ovwebsocketserver.h"

#include "configfile.h"
#include "customsoftwareinfofetcher.h"
#include "originpolicy.h"
#include "ovcoreconfiguration.h"
#include "peertext.h"
#include "storelog.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

namespace {
constexpr quint16 defaultPort = 56019;
constexpr qint64 largestMessage = 64 * 1024;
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
    , m_server(new QWebSocketServer(QStringLiteral("OrvaneLoginTokenServer"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QWebSocketServer::originAuthenticationRequired, this,
            &OVWebsocketServer::onOriginAuthenticationRequired);
    connect(m_server, &QWebSocketServer::newConnection, this, &OVWebsocketServer::handleNewConnection);
    const quint16 port = quint16(ConfigFile::value(QStringLiteral("Account/LoginTokenPort"), defaultPort).toUInt());
    if (m_server->listen(QHostAddress::LocalHost, port))
        qCInfo(lcStore) << "Login-token server listening on port" << m_server->serverPort();
    else
        qCCritical(lcStore) << "Login-token server cannot listen on port" << port << "because of"
                            << m_server->errorString();
}

quint16 OVWebsocketServer::port() const
{
    return m_server->isListening() ? m_server->serverPort() : 0;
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
    emit sigGetUserToken(QPointer<QWebSocket>(socket), token);
}
