#pragma once

#include <QPointer>
#include <QWebSocket>

#include <atomic>

// A closed connection is marked on its socket object, which lives on until its deferred deletion.
namespace SocketState {
// How many connections were marked closed so far.
inline std::atomic<quint64> closings{0};

inline void markClosed(QWebSocket *socket)
{
    if (socket) {
        socket->setProperty("closed", true);
        ++closings;
    }
}

// Alive and not closed: the only sockets anything is sent to. The last answer of the thread holds
// while no connection was marked closed since (a key's events go to one socket again and again).
inline bool isReachable(const QWebSocket *socket)
{
    if (!socket)
        return false;
    struct Last
    {
        QPointer<const QWebSocket> socket;
        quint64 closings = 0;
        bool reachable = false;
    };
    thread_local Last last;
    const quint64 now = closings.load();
    if (last.socket.data() == socket && last.closings == now)
        return last.reachable;
    const bool reachable = !socket->property("closed").toBool();
    last = {socket, now, reachable};
    return reachable;
}
}
