/*
 * Accepts loopback connections, feeds their bytes to a line reader kept for each socket and turns
 * the parsed events into signals. The hash m_clients ties the methods together: a socket is served
 * while it has an entry, and removing that entry is what lets a disconnection be reported just
 * once. Handlers connected directly run inside the emit and may change the hash, so the read loop
 * looks its entry up again after each line.
 */
#include "ovtcpserver.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int acceptRetryMs = 1000;
constexpr int refusalLogIntervalMs = 1000;
constexpr int stateReleased = 0;
constexpr int statePressed = 1;
constexpr int stateClick = 2;
}

OVTcpServer *OVTcpServer::instance()
{
    // The application owns the server and deletes it as its child; the QPointer then turns null,
    // so a later call makes a new server instead of returning a dangling pointer.
    static QPointer<OVTcpServer> server;
    if (!server)
        server = new OVTcpServer(QCoreApplication::instance());
    return server;
}

OVTcpServer::OVTcpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &OVTcpServer::onNewConnection);
    connect(&m_server, &QTcpServer::acceptError, this, &OVTcpServer::onAcceptError);
}

void OVTcpServer::setConnectionLimits(int maxConnections, int greetingTimeoutMs)
{
    // Connections already open stay even above a lower cap, and greeting timers already running
    // keep their length.
    m_maxConnections = maxConnections;
    m_greetingTimeoutMs = greetingTimeoutMs;
}

void OVTcpServer::onAcceptError(QAbstractSocket::SocketError error)
{
    // Out of descriptors: accepting again at once would only fail again.
    emit sigPrintLog(QStringLiteral("OVTcpServer: cannot accept a connection (%1: %2); retrying in %3 ms")
                         .arg(int(error))
                         .arg(m_server.errorString())
                         .arg(acceptRetryMs));
    m_server.pauseAccepting();
    // With this as context the retry is dropped if the server is destroyed first.
    QTimer::singleShot(acceptRetryMs, this, [this] { m_server.resumeAccepting(); });
}

OVTcpServer::~OVTcpServer()
{
    // The sockets die with the listening server; nobody is told any more.
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        it.key()->disconnect(this);
}

bool OVTcpServer::listen(quint16 port)
{
    // QTcpServer does not listen twice, so the old port is given up first; sockets already
    // accepted stay open.
    if (m_server.isListening())
        m_server.close();
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        emit sigPrintLog(QStringLiteral("OVTcpServer: cannot listen on 127.0.0.1:%1: %2")
                             .arg(port)
                             .arg(m_server.errorString()));
        return false;
    }
    // Asks the server for its port, since a request for port 0 gets one chosen by the system.
    emit sigPrintLog(QStringLiteral("OVTcpServer: listening on 127.0.0.1:%1").arg(m_server.serverPort()));
    return true;
}

void OVTcpServer::close() { m_server.close(); }
bool OVTcpServer::isListening() const { return m_server.isListening(); }
quint16 OVTcpServer::serverPort() const { return m_server.serverPort(); }

void OVTcpServer::onNewConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_clients.size() >= m_maxConnections) {
            ++m_refusedSinceLog;
            // At most one message per interval, with the refusals between counted into the next:
            // the first logs 1 at once, five more within the second log nothing, and one after it
            // logs 6.
            if (!m_lastRefusalLog.isValid() || m_lastRefusalLog.elapsed() >= refusalLogIntervalMs) {
                emit sigPrintLog(QStringLiteral("OVTcpServer: %1 connection(s) refused, %2 already open")
                                     .arg(m_refusedSinceLog)
                                     .arg(m_clients.size()));
                m_refusedSinceLog = 0;
                m_lastRefusalLog.start();
            }
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_clients.insert(socket, Client());
        // The socket may be deleted before the timer fires, and a new one could get the same
        // address; the QPointer tells them apart.
        const QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(m_greetingTimeoutMs, this, [this, guarded] {
            const auto it = guarded ? m_clients.find(guarded) : m_clients.end();
            if (it == m_clients.end() || it->greeted)
                return;
            emit sigPrintLog(QStringLiteral("OVTcpServer: no greeting within %1 ms, connection closed").arg(m_greetingTimeoutMs));
            // The abort normally runs onDisconnected through the socket's signal; the direct call
            // after it then finds no entry and does nothing.
            guarded->abort();
            if (guarded)
                onDisconnected(guarded);
        });
        // Lines are small and answered at once: no waiting for a fuller segment.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
        // A socket that closed before the connects above has sent its signal unheard, so its entry
        // is removed here.
        if (socket->state() != QAbstractSocket::ConnectedState)
            onDisconnected(socket);
    }
}

void OVTcpServer::onReadyRead(QTcpSocket *socket)
{
    // A handler may close the socket (its entry goes) or let others connect: look the entry up anew.
    const auto entry = [this, socket]() -> Client * {
        const auto it = m_clients.find(socket);
        return it == m_clients.end() ? nullptr : &it.value();
    };
    Client *client = entry();
    qint64 available = 0;
    while (client && (available = socket->bytesAvailable()) > 0) {
        bool overflowed = false;
        // What is there, no more than a line's worth: a read of a line's worth would take that much
        // memory for the few bytes a key line has.
        const QList<QByteArray> lines =
            client->reader.feed(socket->read(std::min<qint64>(available, maxLineLength)), overflowed);
        for (const QByteArray &line : lines) {
            handleLine(socket, *client, line);
            // The old pointer must not be used after a handler ran, as an insertion can move the
            // hash's values.
            if (!(client = entry()))
                return;
        }
        if (overflowed)
            emit sigPrintLog(QStringLiteral("OVTcpServer: line longer than %1 bytes dropped").arg(maxLineLength));
    }
}

void OVTcpServer::drop(const QString &reason, const QByteArray &line)
{
    // One arg call fills both places, so a %1 inside the client's text is not taken for a
    // placeholder.
    emit sigPrintLog(QStringLiteral("OVTcpServer: line dropped (%1): %2")
                         .arg(reason, QString::fromUtf8(line.left(200))));
}

void OVTcpServer::handleLine(QTcpSocket *socket, Client &client, const QByteArray &line)
{
    using Kind = TestDeviceLines::Event::Kind;
    const TestDeviceLines::Event event = TestDeviceLines::parse(line, client.greeted);
    switch (event.kind) {
    case Kind::Dropped:
        drop(event.reason, line);
        break;
    case Kind::Hello:
        // Set before the signal: a handler may close the socket, and client then refers to a
        // removed entry.
        client.greeted = true;
        emit sigClientConnected(socket, event.vid, event.pid, event.deviceId);
        break;
    case Kind::KeyDown:
        emit sigClientKeyDown(socket, event.key, statePressed);
        break;
    case Kind::KeyUp:
        emit sigClientKeyUp(socket, event.key, stateReleased);
        break;
    case Kind::KeyClick:
        // A click travels on the key-down signal with its own state, and no key-up is emitted for
        // it here.
        emit sigClientKeyDown(socket, event.key, stateClick);
        break;
    case Kind::DialPress:
        emit sigClientDialPressed(socket, event.key, event.value);
        break;
    case Kind::DialRotate:
        emit sigClientDialRotate(socket, event.key, event.direction, event.flag);
        break;
    }
}

void OVTcpServer::onDisconnected(QTcpSocket *socket)
{
    // Removal comes first, so a repeated or nested call for the same socket returns here.
    if (!m_clients.remove(socket))
        return;
    socket->disconnect(this);
    emit sigClientDisconnected(socket);
    // Deferred because this often runs inside the socket's own signal, with its code still on the
    // stack.
    socket->deleteLater();
}
