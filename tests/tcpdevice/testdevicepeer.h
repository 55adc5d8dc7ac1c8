#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

// The far end of a test device's connection: a client socket that reads the program's lines.
// Every timeoutMs is stretched by testTime().
class TestDevicePeer
{
public:
    // Connects to 127.0.0.1:port; check isConnected().
    explicit TestDevicePeer(quint16 port);
    bool isConnected() const;
    QTcpSocket &socket();

    void send(const QJsonObject &message);
    void hello(const QString &vid, const QString &pid, const QString &deviceId);
    // The next complete line without its line feed; empty after timeoutMs.
    QByteArray readLine(int timeoutMs = 5000);
    // Every complete line that arrives within ms.
    QList<QByteArray> linesWithin(int ms);
    // The next message whose "event" is event, skipping others; empty after timeoutMs.
    QJsonObject waitForEvent(const QString &event, int timeoutMs = 5000);
    // Whether the program closed the connection within timeoutMs.
    bool waitForClose(int timeoutMs = 5000);

private:
    QByteArray readLineBefore(QDeadlineTimer deadline);

    QTcpSocket m_socket;
    QByteArray m_buffer;
};

// A connected socket pair without a server of the program: the program's end and the peer.
class SocketPair
{
public:
    SocketPair();
    QTcpSocket *programSide() const;
    TestDevicePeer &peer();

private:
    QTcpServer m_server;
    std::unique_ptr<TestDevicePeer> m_peer;
    QPointer<QTcpSocket> m_programSide;
};
