/*
 * Serves canned HTTP answers to tests from the event loop of the thread it lives in. Each new
 * connection is watched until its request head is complete, then answer() counts the path and
 * sends the stored route, or a 404. Call listen() before url(), which needs the port chosen by the
 * system.
 */
#include "localhttpserver.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::onNewConnection);
}

bool LocalHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

QString LocalHttpServer::url(const QString &path) const
{
    // The path goes in last, so a percent escape in it is not taken for a marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LocalHttpServer::setRoute(const QByteArray &path, const Route &route)
{
    m_routes.insert(path, route);
}

int LocalHttpServer::hits(const QByteArray &path) const
{
    return m_hits.value(path);
}

void LocalHttpServer::onNewConnection()
{
    // One signal can stand for several waiting connections, so all are taken.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (socket->property("answered").toBool())
                return;
            // Peeking leaves a partial head in the buffer, so the next readyRead sees it again
            // from its start.
            const QByteArray head = socket->peek(socket->bytesAvailable());
            if (!head.contains("\r\n\r\n"))
                return;
            socket->setProperty("answered", true);
            const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
            // The query is dropped before the lookup: "/a?b=1" is counted and routed as "/a".
            answer(socket, requestLine.value(1).split('?').value(0));
        });
    }
}

void LocalHttpServer::answer(QTcpSocket *socket, const QByteArray &path)
{
    ++m_hits[path];
    const auto found = m_routes.constFind(path);
    QByteArray response;
    int delayMs = 0;
    bool keepOpen = false;
    if (found == m_routes.constEnd()) {
        response = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
        const Route &route = found.value();
        delayMs = route.delayMs;
        keepOpen = route.keepOpen;
        // Content-Length names the full body even when fewer bytes are sent, which lets the client
        // notice the cut.
        response = "HTTP/1.0 200 OK\r\nContent-Type: " + route.contentType
            + "\r\nContent-Length: " + QByteArray::number(route.body.size()) + "\r\n" + route.extraHeaders
            + "Connection: close\r\nCache-Control: no-store\r\n\r\n"
            + (route.truncateAt >= 0 ? route.body.left(route.truncateAt) : route.body);
    }
    // The client may hang up during the delay, which deletes the socket.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(delayMs, this, [guarded, response, keepOpen] {
        if (!guarded)
            return;
        guarded->write(response);
        if (!keepOpen)
            guarded->disconnectFromHost();
    });
}
