#include "pluginframewriter.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QWebSocket>

#include <cerrno>
#include <sys/socket.h>
#include <sys/uio.h>

namespace {
struct Adopted
{
    QPointer<QWebSocket> socket; // null once that WebSocket is gone, whatever now lives at its address
    QPointer<QTcpSocket> connection;
};

QMutex tableLock;
QHash<const QWebSocket *, Adopted> table;

QTcpSocket *adoptedConnection(QWebSocket *socket)
{
    QMutexLocker locker(&tableLock);
    const auto found = table.constFind(socket);
    return found != table.cend() && found->socket == socket ? found->connection.data() : nullptr;
}

// The header Qt writes before a final text frame that a server sends (no mask).
qsizetype textFrameHeader(quint64 length, char (&header)[10])
{
    header[0] = char(0x81);
    if (length <= 125) {
        header[1] = char(length);
        return 2;
    }
    if (length <= 0xFFFF) {
        header[1] = char(126);
        header[2] = char(length >> 8);
        header[3] = char(length);
        return 4;
    }
    header[1] = char(127);
    for (int i = 0; i < 8; ++i)
        header[2 + i] = char(length >> (8 * (7 - i)));
    return 10;
}
}

void PluginFrameWriter::adopt(QWebSocket *socket, QTcpSocket *connection)
{
    if (!socket || !connection || socket->thread() != connection->thread())
        return;
    {
        QMutexLocker locker(&tableLock);
        table.insert(socket, Adopted{socket, connection});
    }
    QObject::connect(socket, &QObject::destroyed, [socket] {
        QMutexLocker locker(&tableLock);
        table.remove(socket);
    });
}

bool PluginFrameWriter::sendText(QWebSocket *socket, const QByteArray &utf8)
{
    if (!socket || socket->thread() != QThread::currentThread())
        return false;
    QTcpSocket *const connection = adoptedConnection(socket);
    if (!connection || socket->state() != QAbstractSocket::ConnectedState
        || connection->state() != QAbstractSocket::ConnectedState || connection->bytesToWrite() > 0
        || quint64(utf8.size()) > socket->outgoingFrameSize())
        return false;
    const int descriptor = int(connection->socketDescriptor());
    if (descriptor < 0)
        return false;
    char header[10];
    const qsizetype headerSize = textFrameHeader(quint64(utf8.size()), header);
    iovec parts[2] = {{header, size_t(headerSize)}, {const_cast<char *>(utf8.constData()), size_t(utf8.size())}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    ssize_t sent;
    do
        sent = ::sendmsg(descriptor, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    const qsizetype frameSize = headerSize + utf8.size();
    if (sent == frameSize)
        return true;
    // What the kernel did not take, and any error, goes through the socket's buffer behind it: Qt
    // writes its own frames there too, so the order holds, and the socket reports the error.
    const qsizetype done = sent > 0 ? qsizetype(sent) : 0;
    if (done < headerSize)
        connection->write(header + done, headerSize - done);
    const qsizetype payloadDone = done > headerSize ? done - headerSize : 0;
    connection->write(utf8.constData() + payloadDone, utf8.size() - payloadDone);
    connection->flush();
    return true;
}
