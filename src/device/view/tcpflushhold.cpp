#include "tcpflushhold.h"

#include <QList>
#include <QPointer>
#include <QTcpSocket>

#include <utility>

namespace {
thread_local int holds = 0;
thread_local QList<QPointer<QTcpSocket>> waiting;
}

TcpFlushHold::TcpFlushHold() { ++holds; }

TcpFlushHold::~TcpFlushHold()
{
    if (--holds > 0)
        return;
    const QList<QPointer<QTcpSocket>> sockets = std::exchange(waiting, {});
    for (const QPointer<QTcpSocket> &socket : sockets) {
        if (socket)
            socket->flush();
    }
}

void TcpFlushHold::flush(QTcpSocket *socket)
{
    if (holds == 0) {
        socket->flush();
        return;
    }
    if (!waiting.contains(socket))
        waiting.append(socket);
}
