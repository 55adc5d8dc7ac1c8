#pragma once

#include <QWebSocket>

// A closed connection is marked on its socket object, which lives on until its deferred deletion.
namespace SocketState {
inline void markClosed(QWebSocket *socket)
{
    if (socket)
        socket->setProperty("closed", true);
}

// Alive and not closed: the only sockets anything is sent to.
inline bool isReachable(const QWebSocket *socket)
{
    return socket && !socket->property("closed").toBool();
}
}
