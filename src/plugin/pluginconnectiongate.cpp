#include "pluginconnectiongate.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

namespace {
constexpr int refusalLogIntervalMs = 1000;
}

PluginConnectionGate::PluginConnectionGate(int maxUnregistered, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_maxUnregistered(maxUnregistered)
    , m_timeoutMs(timeoutMs)
{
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
            qWarning().noquote() << QStringLiteral("OVPluginServer: no handshake within %1 ms, connection closed")
                                        .arg(m_timeoutMs);
            guarded->abort();
        });
        return true;
    }
    ++m_refusedSinceLog;
    if (!m_lastRefusalLog.isValid() || m_lastRefusalLog.elapsed() >= refusalLogIntervalMs) {
        qWarning().noquote() << QStringLiteral("OVPluginServer: %1 connection(s) refused, %2 not registered")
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
        qWarning().noquote() << QStringLiteral("OVPluginServer: no registration within %1 ms, connection closed")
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
