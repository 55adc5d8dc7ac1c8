#include "tcpflushhold.h"

#include <QList>
#include <QPointer>
#include <QTcpSocket>

#include <cerrno>
#include <sys/socket.h>
#include <utility>

namespace {
struct Waiting
{
    QPointer<QTcpSocket> socket;
    QByteArray bytes;
};

thread_local int holds = 0;
thread_local QList<Waiting> waiting;

// Straight to the kernel while the socket holds nothing of its own: the socket's buffered path arms
// and disarms its write notifier for every line, waking the event loop each time. What the kernel
// does not take, and any error, goes the buffered way, which keeps the order and reports the error.
void send(QTcpSocket *socket, const QByteArray &bytes)
{
    qsizetype sent = 0;
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor >= 0 && socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState) {
        while (sent < bytes.size()) {
            const ssize_t written =
                ::send(int(descriptor), bytes.constData() + sent, size_t(bytes.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (written > 0)
                sent += written;
            else if (written < 0 && errno == EINTR)
                continue;
            else
                break;
        }
    }
    if (sent == bytes.size())
        return;
    socket->write(bytes.constData() + sent, bytes.size() - sent);
    socket->flush();
}
}

TcpFlushHold::TcpFlushHold() { ++holds; }

TcpFlushHold::~TcpFlushHold()
{
    if (--holds > 0)
        return;
    const QList<Waiting> lines = std::exchange(waiting, {});
    for (const Waiting &line : lines) {
        if (line.socket)
            send(line.socket, line.bytes);
    }
}

void TcpFlushHold::write(QTcpSocket *socket, const QByteArray &bytes)
{
    if (holds == 0) {
        send(socket, bytes);
        return;
    }
    for (Waiting &line : waiting) {
        if (line.socket == socket) {
            line.bytes += bytes;
            return;
        }
    }
    waiting.append({socket, bytes});
}
