#include "pluginconnectiongate.h"

#include "pluginlog.h"

#include <QDebug>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace {
constexpr int refusalLogIntervalMs = 1000;
constexpr int acceptRetryMs = 1000;
}

PluginConnectionGate::PluginConnectionGate(int maxUnregistered, int timeoutMs, QObject *parent, const QString &name)
    : QObject(parent)
    , m_maxUnregistered(maxUnregistered)
    , m_timeoutMs(timeoutMs)
    , m_name(name)
{
}

void PluginConnectionGate::serve(QTcpServer *tcp, QWebSocketServer *webSockets)
{
    webSockets->setHandshakeTimeout(m_timeoutMs);
    connect(tcp, &QTcpServer::newConnection, this, [this, tcp, webSockets] {
        while (QTcpSocket *socket = tcp->nextPendingConnection()) {
            if (!admit(socket)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // The server accepts the TCP connections itself, so each one sends its small frames at once.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            webSockets->handleConnection(socket);
        }
    });
    // Out of descriptors: accepting again at once would only fail again.
    connect(tcp, &QTcpServer::acceptError, this, [this, tcp](QAbstractSocket::SocketError error) {
        qCCritical(lcPlugin).noquote() << m_name + ": cannot accept a connection:" << error << tcp->errorString();
        tcp->pauseAccepting();
        QTimer::singleShot(acceptRetryMs, tcp, [tcp] { tcp->resumeAccepting(); });
    });
}

int PluginConnectionGate::timeoutMs() const
{
    return m_timeoutMs;
}

int PluginConnectionGate::unregisteredCount()
{
    m_handshaking.removeIf([](const QPointer<QTcpSocket> &socket) {
        return !socket || socket->state() != QAbstractSocket::ConnectedState;
    });
    return int(m_handshaking.size() + m_unregistered.size());
}

bool PluginConnectionGate::admit(QTcpSocket *socket)
{
    if (unregisteredCount() < m_maxUnregistered) {
        m_handshaking.append(socket);
        // A connection that never completes its handshake is closed too.
        const QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(m_timeoutMs, this, [this, guarded] {
            if (!guarded || !m_handshaking.contains(guarded))
                return;
            m_handshaking.removeAll(guarded);
            qCWarning(lcPlugin).noquote() << QStringLiteral("%1: no handshake within %2 ms, connection closed")
                                        .arg(m_name)
                                        .arg(m_timeoutMs);
            guarded->abort();
        });
        return true;
    }
    ++m_refusedSinceLog;
    if (!m_lastRefusalLog.isValid() || m_lastRefusalLog.elapsed() >= refusalLogIntervalMs) {
        qCWarning(lcPlugin).noquote() << QStringLiteral("%1: %2 connection(s) refused, %3 not registered")
                                    .arg(m_name)
                                    .arg(m_refusedSinceLog)
                                    .arg(unregisteredCount());
        m_refusedSinceLog = 0;
        m_lastRefusalLog.start();
    }
    return false;
}

QTcpSocket *PluginConnectionGate::opened(QWebSocket *socket)
{
    QTcpSocket *connection = nullptr;
    m_handshaking.removeIf([socket, &connection](const QPointer<QTcpSocket> &tcp) {
        if (!tcp)
            return true;
        if (connection || tcp->peerPort() != socket->peerPort() || tcp->localPort() != socket->localPort()
            || tcp->peerAddress() != socket->peerAddress() || tcp->localAddress() != socket->localAddress())
            return false;
        connection = tcp;
        return true;
    });
    m_unregistered.insert(socket);
    connect(socket, &QObject::destroyed, this, &PluginConnectionGate::forget);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { forget(socket); });
    const QPointer<QWebSocket> guarded(socket);
    QTimer::singleShot(m_timeoutMs, this, [this, guarded] {
        if (!guarded || !m_unregistered.contains(guarded))
            return;
        qCWarning(lcPlugin).noquote() << QStringLiteral("%1: no registration within %2 ms, connection closed")
                                    .arg(m_name)
                                    .arg(m_timeoutMs);
        forget(guarded);
        guarded->abort();
    });
    return connection;
}

void PluginConnectionGate::registered(QWebSocket *socket)
{
    forget(socket);
}

void PluginConnectionGate::forget(QObject *socket)
{
    m_unregistered.remove(socket);
}
