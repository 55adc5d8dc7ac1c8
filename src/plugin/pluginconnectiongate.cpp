#include "pluginconnectiongate.h"

#include "pluginlog.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

namespace {
constexpr int closingLogIntervalMs = 1000;
constexpr int acceptRetryMs = 1000;
// How long a new connection keeps its place in a full gate: time for a peer to finish its handshake
// and speak, even on a busy machine.
constexpr qint64 keptPlaceMs = 250;
// Connections waiting for their turn stay in the system's queue, in the order they came; a longer
// queue than the default spares them the growing pauses of a dropped connection attempt.
constexpr int queuedConnections = 1024;
}

PluginConnectionGate::Waiting::Waiting(QTcpSocket *accepted, QWebSocket *handshaken)
    : tcp(accepted)
    , webSocket(handshaken)
    , opened(handshaken != nullptr)
{
    since.start();
}

PluginConnectionGate::PluginConnectionGate(int maxUnregistered, int timeoutMs, int firstMessageMs, QObject *parent,
                                           const QString &name)
    : QObject(parent)
    , m_maxUnregistered(std::max(1, maxUnregistered))
    , m_timeoutMs(timeoutMs)
    , m_firstMessageMs(std::min(timeoutMs, firstMessageMs))
    , m_name(name)
{
}

void PluginConnectionGate::serve(QTcpServer *tcp, QWebSocketServer *webSockets)
{
    m_tcp = tcp;
    m_webSockets = webSockets;
    webSockets->setHandshakeTimeout(m_firstMessageMs);
    tcp->setListenBacklogSize(queuedConnections);
    connect(tcp, &QTcpServer::newConnection, this, [this, tcp, webSockets] { takeWaiting(tcp, webSockets); });
    // Out of descriptors: accepting again at once would only fail again.
    connect(tcp, &QTcpServer::acceptError, this, [this, tcp](QAbstractSocket::SocketError error) {
        qCCritical(lcPlugin).noquote() << m_name + ": cannot accept a connection:" << error << tcp->errorString();
        tcp->pauseAccepting();
        QTimer::singleShot(acceptRetryMs, tcp, [tcp] { tcp->resumeAccepting(); });
    });
}

void PluginConnectionGate::hold()
{
    m_held = true;
}

void PluginConnectionGate::release()
{
    m_held = false;
    if (m_tcp && m_webSockets)
        takeWaiting(m_tcp, m_webSockets);
}

void PluginConnectionGate::takeWaiting(QTcpServer *tcp, QWebSocketServer *webSockets)
{
    // The TCP server keeps what it accepted meanwhile, and past its own limit leaves the rest
    // to the system's queue.
    if (m_held)
        return;
    while (tcp->hasPendingConnections()) {
        if (const qint64 wait = waitMs()) {
            if (!m_acceptingPaused) {
                m_acceptingPaused = true;
                tcp->pauseAccepting();
                QTimer::singleShot(int(wait), tcp, [this, tcp, webSockets] {
                    m_acceptingPaused = false;
                    tcp->resumeAccepting();
                    takeWaiting(tcp, webSockets);
                });
            }
            return;
        }
        QTcpSocket *socket = tcp->nextPendingConnection();
        admit(socket);
        // The server accepts the TCP connections itself, so each one sends its small frames at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        webSockets->handleConnection(socket);
    }
}

qint64 PluginConnectionGate::waitMs()
{
    if (unregisteredCount() < m_maxUnregistered)
        return 0;
    return std::max<qint64>(0, keptPlaceMs - m_waiting.constFirst().since.elapsed());
}

int PluginConnectionGate::timeoutMs() const
{
    return m_timeoutMs;
}

int PluginConnectionGate::firstMessageMs() const
{
    return m_firstMessageMs;
}

int PluginConnectionGate::unregisteredCount()
{
    m_waiting.removeIf([](const Waiting &waiting) {
        if (waiting.opened)
            return !waiting.webSocket || waiting.webSocket->state() != QAbstractSocket::ConnectedState;
        return !waiting.tcp || waiting.tcp->state() != QAbstractSocket::ConnectedState;
    });
    return int(m_waiting.size());
}

void PluginConnectionGate::admit(QTcpSocket *socket)
{
    while (unregisteredCount() >= m_maxUnregistered)
        closeOldest();
    m_waiting.append(Waiting(socket));
    // A connection that never completes its handshake is closed too.
    const QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(m_firstMessageMs, this, [this, guarded] {
        const auto held = std::find_if(m_waiting.begin(), m_waiting.end(), [&guarded](const Waiting &waiting) {
            return waiting.tcp == guarded && !waiting.opened;
        });
        if (!guarded || held == m_waiting.end())
            return;
        m_waiting.erase(held);
        qCWarning(lcPlugin).noquote() << QStringLiteral("%1: no handshake within %2 ms, connection closed")
                                    .arg(m_name)
                                    .arg(m_firstMessageMs);
        guarded->abort();
    });
}

void PluginConnectionGate::closeOldest()
{
    const Waiting oldest = m_waiting.takeFirst();
    ++m_closedSinceLog;
    if (!m_lastClosingLog.isValid() || m_lastClosingLog.elapsed() >= closingLogIntervalMs) {
        qCWarning(lcPlugin).noquote()
            << QStringLiteral("%1: %2 connection(s) not registered closed for newer ones, at most %3 kept")
                   .arg(m_name)
                   .arg(m_closedSinceLog)
                   .arg(m_maxUnregistered);
        m_closedSinceLog = 0;
        m_lastClosingLog.start();
    }
    if (oldest.opened) {
        if (oldest.webSocket)
            oldest.webSocket->abort();
    }
    else if (oldest.tcp)
        oldest.tcp->abort();
}

QTcpSocket *PluginConnectionGate::opened(QWebSocket *socket)
{
    QTcpSocket *connection = nullptr;
    for (Waiting &waiting : m_waiting) {
        const QTcpSocket *tcp = waiting.tcp;
        if (!tcp || waiting.opened || tcp->peerPort() != socket->peerPort() || tcp->localPort() != socket->localPort()
            || tcp->peerAddress() != socket->peerAddress() || tcp->localAddress() != socket->localAddress())
            continue;
        connection = waiting.tcp;
        waiting.webSocket = socket;
        waiting.opened = true;
        break;
    }
    if (!connection) {
        while (unregisteredCount() >= m_maxUnregistered)
            closeOldest();
        m_waiting.append(Waiting(nullptr, socket));
    }
    const auto spoke = [this, socket] {
        if (Waiting *waiting = waitingOf(socket))
            waiting->spoke = true;
    };
    connect(socket, &QWebSocket::textMessageReceived, this, spoke);
    connect(socket, &QWebSocket::binaryMessageReceived, this, spoke);
    connect(socket, &QObject::destroyed, this, &PluginConnectionGate::forget);
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { forget(socket); });
    closeLate(socket, true, QStringLiteral("message"), m_firstMessageMs);
    closeLate(socket, false, QStringLiteral("registration"), m_timeoutMs);
    return connection;
}

PluginConnectionGate::Waiting *PluginConnectionGate::waitingOf(QWebSocket *socket)
{
    for (Waiting &waiting : m_waiting) {
        if (waiting.webSocket == socket)
            return &waiting;
    }
    return nullptr;
}

// After ms, closes the socket if it is still waiting (and, with unlessSpoke, has not spoken).
void PluginConnectionGate::closeLate(QWebSocket *socket, bool unlessSpoke, const QString &what, int ms)
{
    const QPointer<QWebSocket> guarded(socket);
    QTimer::singleShot(ms, this, [this, guarded, unlessSpoke, what, ms] {
        const Waiting *waiting = guarded ? waitingOf(guarded) : nullptr;
        if (!waiting || (unlessSpoke && waiting->spoke))
            return;
        qCWarning(lcPlugin).noquote() << QStringLiteral("%1: no %2 within %3 ms, connection closed")
                                    .arg(m_name, what)
                                    .arg(ms);
        forget(guarded);
        guarded->abort();
    });
}

void PluginConnectionGate::registered(QWebSocket *socket)
{
    forget(socket);
}

void PluginConnectionGate::forget(QObject *socket)
{
    m_waiting.removeIf([socket](const Waiting &waiting) {
        return waiting.opened && (!waiting.webSocket || static_cast<QObject *>(waiting.webSocket.data()) == socket);
    });
}
