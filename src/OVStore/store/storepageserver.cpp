#include "storepageserver.h"

#include "originpolicy.h"
#include "peertext.h"
#include "pluginconnectiongate.h"
#include "storelog.h"
#include "utilities.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

namespace {
constexpr int retryDelayMs = 500;
constexpr qint64 largestMessage = 1024 * 1024;
// Connections that have not registered with the token: at most this many, each for this long.
constexpr int maxUnregistered = 32;
constexpr int registrationTimeoutMs = 10000;
// Its page speaks as soon as it is connected.
constexpr int firstMessageTimeoutMs = 3000;
}

StorePageServer::StorePageServer(const QString &token, QObject *parent)
    : QObject(parent)
    , m_tcp(new QTcpServer(this))
    , m_server(new QWebSocketServer(QStringLiteral("OrvaneStoreWebSocketServer"), QWebSocketServer::NonSecureMode, this))
    , m_gate(new PluginConnectionGate(maxUnregistered, registrationTimeoutMs, firstMessageTimeoutMs, this,
                                      QStringLiteral("Store page server")))
    , m_token(token)
{
    connect(m_server, &QWebSocketServer::originAuthenticationRequired, this,
            &StorePageServer::onOriginAuthenticationRequired);
    connect(m_server, &QWebSocketServer::newConnection, this, &StorePageServer::handleNewConnection);
    m_gate->serve(m_tcp, m_server);
}

bool StorePageServer::startListen(quint16 port)
{
    if (m_stopped)
        return false;
    // A retry still waiting belongs to an earlier call.
    const quint64 attempt = ++m_attempt;
    m_port = port;
    if (m_tcp->isListening())
        m_tcp->close();
    if (m_tcp->listen(QHostAddress::LocalHost, port)) {
        qCInfo(lcStore) << "Store websocket server listen successful with port:" << port;
        return true;
    }
    qCCritical(lcStore) << "Failed to listen store websocket server with port" << port << "because of"
                        << m_tcp->errorString();
    quint16 next = Utilities::getsARandomServerPort();
    while (next == port)
        next = Utilities::getsARandomServerPort();
    m_port = next;
    QTimer::singleShot(retryDelayMs, this, [this, next, attempt] {
        if (attempt == m_attempt)
            startListen(next);
    });
    return false;
}

quint16 StorePageServer::port() const
{
    return m_port;
}

QString StorePageServer::token() const
{
    return m_token;
}

void StorePageServer::send(const QJsonObject &message)
{
    if (m_current)
        m_current->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void StorePageServer::stop()
{
    m_stopped = true;
}

void StorePageServer::onOriginAuthenticationRequired(QWebSocketCorsAuthenticator *authenticator)
{
    const bool allowed = OriginPolicy::isAllowed(authenticator->origin());
    if (!allowed)
        qCWarning(lcStore) << "Store page server: handshake refused for origin" << PeerText::cut(authenticator->origin());
    authenticator->setAllowed(allowed);
}

void StorePageServer::handleNewConnection()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        m_gate->opened(socket);
        socket->setMaxAllowedIncomingMessageSize(largestMessage);
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { onSocketDisconnected(socket); });
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString &message) { onTextMessage(socket, message); });
    }
}

void StorePageServer::onSocketDisconnected(QWebSocket *socket)
{
    if (socket == m_current)
        m_current = nullptr;
    socket->deleteLater();
}

void StorePageServer::onTextMessage(QWebSocket *socket, const QString &message)
{
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    if (object.value("orvaneStoreEvent").toString() == QLatin1String("registerIndex")) {
        if (m_token.isEmpty() || object.value("payload").toObject().value("token").toString() != m_token) {
            qCWarning(lcStore) << "Store page server: a page registered without this run's token; not answered";
            return;
        }
        if (socket != m_current) {
            qCInfo(lcStore) << "Store page registered";
            m_gate->registered(socket);
            // One page is heard at a time: the one it replaces goes.
            if (m_current)
                m_current->close();
        }
        m_current = socket;
    } else if (socket != m_current) {
        return;
    }
    // Handled once the socket's signal has returned: a request asks the user, and the event loop of
    // that question must not read this socket again in the middle of its frame.
    QMetaObject::invokeMethod(
        this,
        [this, page = QPointer<QWebSocket>(socket), message] {
            if (page && page == m_current)
                emit messageReceived(message);
        },
        Qt::QueuedConnection);
}
