/*
 * Plays a test device over a loopback socket, in the same thread as the program. Received bytes
 * gather in m_buffer, which the reading methods share: readLineBefore() cuts one line off its
 * front, and the others call it or add to the buffer. A line taken by one call is gone for the
 * next. SocketPair joins such a peer to a plain server's socket.
 */
#include "testdevicepeer.h"

#include "testtime.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTest>

TestDevicePeer::TestDevicePeer(quint16 port)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_socket.waitForConnected(3000);
}

bool TestDevicePeer::isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
QTcpSocket &TestDevicePeer::socket() { return m_socket; }

void TestDevicePeer::send(const QJsonObject &message)
{
    // Compact JSON escapes line feeds inside strings, so the appended one is the sole line feed
    // and ends the message.
    m_socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    m_socket.flush();
}

void TestDevicePeer::hello(const QString &vid, const QString &pid, const QString &deviceId)
{
    send({{"event", "hello"}, {"vid", vid}, {"pid", pid}, {"deviceId", deviceId}});
}

QByteArray TestDevicePeer::readLine(int timeoutMs)
{
    return readLineBefore(QDeadlineTimer(testTime(timeoutMs)));
}

// A line already buffered is returned even when the deadline has passed; an unfinished one stays
// buffered for a later call.
QByteArray TestDevicePeer::readLineBefore(QDeadlineTimer deadline)
{
    while (!m_buffer.contains('\n') && !deadline.hasExpired()) {
        // The program runs in this thread: let its event loop work while waiting.
        QTest::qWait(5);
        m_buffer += m_socket.readAll();
    }
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0)
        return {};
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    return line;
}

QList<QByteArray> TestDevicePeer::linesWithin(int ms)
{
    QTest::qWait(ms);
    m_buffer += m_socket.readAll();
    QList<QByteArray> lines;
    while (m_buffer.contains('\n'))
        lines.append(readLineBefore(QDeadlineTimer(0)));
    return lines;
}

QJsonObject TestDevicePeer::waitForEvent(const QString &event, int timeoutMs)
{
    const QDeadlineTimer deadline(testTime(timeoutMs));
    while (!deadline.hasExpired()) {
        const QByteArray line = readLineBefore(deadline);
        if (line.isEmpty())
            break;
        const QJsonObject message = QJsonDocument::fromJson(line).object();
        if (message.value("event").toString() == event)
            return message;
    }
    return {};
}

bool TestDevicePeer::waitForClose(int timeoutMs)
{
    const QDeadlineTimer deadline(testTime(timeoutMs));
    while (m_socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        QTest::qWait(5);
        // Reads on while waiting, so that lines sent before the close can still be fetched with
        // linesWithin().
        m_buffer += m_socket.readAll();
    }
    return m_socket.state() != QAbstractSocket::ConnectedState;
}

SocketPair::SocketPair()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    m_peer = std::make_unique<TestDevicePeer>(m_server.serverPort());
    // The peer is connected by now, as the system completes connections to a listening socket
    // before they are accepted.
    m_server.waitForNewConnection(3000);
    m_programSide = m_server.nextPendingConnection();
}

QTcpSocket *SocketPair::programSide() const { return m_programSide; }
TestDevicePeer &SocketPair::peer() { return *m_peer; }
