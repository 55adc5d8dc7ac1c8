#pragma once

class QTcpSocket;

// While a hold lives on this thread, lines written to test devices wait in their sockets and leave
// when the last hold ends, in the order written. A key press holds them so that its plugin event
// leaves first; a hold never reorders the lines of one device.
class TcpFlushHold
{
public:
    TcpFlushHold();
    ~TcpFlushHold();
    TcpFlushHold(const TcpFlushHold &) = delete;
    TcpFlushHold &operator=(const TcpFlushHold &) = delete;

    // Flushes the socket now, or when the last hold ends.
    static void flush(QTcpSocket *socket);
};
