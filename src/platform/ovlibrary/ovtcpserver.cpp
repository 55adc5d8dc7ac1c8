#include "ovtcpserver.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {
constexpr int acceptRetryMs = 1000;
constexpr int refusalLogIntervalMs = 1000;
constexpr int stateReleased = 0;
constexpr int statePressed = 1;
constexpr int stateClick = 2;

// A whole number within the int range.
bool intField(const QJsonObject &object, const char *name, int &out)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return false;
    out = int(number);
    return true;
}

bool textField(const QJsonObject &object, const char *name, QString &out)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}
}

OVTcpServer *OVTcpServer::instance()
{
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
    if (m_server.isListening())
        m_server.close();
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        emit sigPrintLog(QStringLiteral("OVTcpServer: cannot listen on 127.0.0.1:%1: %2")
                             .arg(port)
                             .arg(m_server.errorString()));
        return false;
    }
    emit sigPrintLog(QStringLiteral("OVTcpServer: listening on 127.0.0.1:%1").arg(m_server.serverPort()));
    return true;
}

void OVTcpServer::close() { m_server.close(); }
bool OVTcpServer::isListening() const { return m_server.isListening(); }
quint16 OVTcpServer::serverPort() const { return m_server.serverPort(); }

void OVTcpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        if (m_clients.size() >= m_maxConnections) {
            ++m_refusedSinceLog;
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
        const QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(m_greetingTimeoutMs, this, [this, guarded] {
            const auto it = guarded ? m_clients.find(guarded) : m_clients.end();
            if (it == m_clients.end() || it->greeted)
                return;
            emit sigPrintLog(QStringLiteral("OVTcpServer: no greeting within %1 ms, connection closed").arg(m_greetingTimeoutMs));
            guarded->abort();
            if (guarded)
                onDisconnected(guarded);
        });
        // Lines are small and answered at once: no waiting for a fuller segment.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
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
    while (client && socket->bytesAvailable() > 0) {
        client->buffer.append(socket->read(maxLineLength));
        int end;
        while (client && (end = client->buffer.indexOf('\n')) >= 0) {
            const QByteArray line = client->buffer.left(end).trimmed();
            client->buffer.remove(0, end + 1);
            if (client->discarding) {
                client->discarding = false;
                continue;
            }
            if (line.isEmpty())
                continue;
            handleLine(socket, *client, line);
            client = entry();
        }
        if (client && client->buffer.size() > maxLineLength) {
            emit sigPrintLog(QStringLiteral("OVTcpServer: line longer than %1 bytes dropped").arg(maxLineLength));
            client->buffer.clear();
            client->discarding = true;
        } else if (client && client->discarding) {
            client->buffer.clear();
        }
    }
}

void OVTcpServer::drop(const QString &reason, const QByteArray &line)
{
    emit sigPrintLog(QStringLiteral("OVTcpServer: line dropped (%1): %2")
                         .arg(reason, QString::fromUtf8(line.left(200))));
}

void OVTcpServer::handleLine(QTcpSocket *socket, Client &client, const QByteArray &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return drop(QStringLiteral("not a JSON object"), line);
    const QJsonObject object = document.object();
    QString event;
    if (!textField(object, "event", event))
        return drop(QStringLiteral("no event"), line);

    if (event == QLatin1String("hello")) {
        QString vid, pid, deviceId;
        if (!textField(object, "vid", vid) || !textField(object, "pid", pid) || !textField(object, "deviceId", deviceId))
            return drop(QStringLiteral("hello without vid, pid or deviceId"), line);
        client.greeted = true;
        emit sigClientConnected(socket, vid, pid, deviceId);
        return;
    }
    if (!client.greeted)
        return drop(QStringLiteral("no hello yet"), line);

    int key = 0;
    if (!intField(object, "key", key))
        return drop(QStringLiteral("no key"), line);
    if (event == QLatin1String("keyDown")) {
        emit sigClientKeyDown(socket, key, statePressed);
    } else if (event == QLatin1String("keyUp")) {
        emit sigClientKeyUp(socket, key, stateReleased);
    } else if (event == QLatin1String("keyClick")) {
        emit sigClientKeyDown(socket, key, stateClick);
    } else if (event == QLatin1String("dialPress")) {
        int value = 0;
        if (!intField(object, "value", value))
            return drop(QStringLiteral("dialPress without value"), line);
        emit sigClientDialPressed(socket, key, value);
    } else if (event == QLatin1String("dialRotate")) {
        int direction = 0;
        const QJsonValue flag = object.value(QLatin1String("flag"));
        if (!intField(object, "direction", direction) || !flag.isBool())
            return drop(QStringLiteral("dialRotate without direction or flag"), line);
        emit sigClientDialRotate(socket, key, direction, flag.toBool());
    } else {
        drop(QStringLiteral("unknown event"), line);
    }
}

void OVTcpServer::onDisconnected(QTcpSocket *socket)
{
    if (!m_clients.remove(socket))
        return;
    socket->disconnect(this);
    emit sigClientDisconnected(socket);
    socket->deleteLater();
}
