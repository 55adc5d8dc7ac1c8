#pragma once

#include <QByteArray>

class QTcpSocket;

// While a hold lives on this thread, lines written to test devices wait and leave when the last hold
// ends, in the order written. A key press holds them so that its plugin event leaves first; a hold
// never reorders the lines of one device.
class TcpFlushHold
{
public:
    TcpFlushHold();
    ~TcpFlushHold();
    TcpFlushHold(const TcpFlushHold &) = delete;
    TcpFlushHold &operator=(const TcpFlushHold &) = delete;

    // Sends the bytes now, or when the last hold ends.
    static void write(QTcpSocket *socket, const QByteArray &bytes);
};
