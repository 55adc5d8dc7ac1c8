#pragma once

#include "testdevicelines.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// The test-device server: test devices connect over TCP on 127.0.0.1 and speak one compact JSON
// object per line. It turns their greeting and key and dial events into signals, owns the sockets
// and deletes them after reporting their disconnection.
class OVTcpServer : public QObject
{
    Q_OBJECT
public:
    static OVTcpServer *instance();
    explicit OVTcpServer(QObject *parent = nullptr);
    ~OVTcpServer() override;

    // Listens on 127.0.0.1 only; port 0 picks a free one.
    bool listen(quint16 port);
    void close();
    bool isListening() const;
    quint16 serverPort() const;

    // Longest line a client may send; a longer one is dropped.
    static constexpr int maxLineLength = TestDeviceLines::maxLineLength;

    // Connections past the cap are refused; one that has not greeted within the time-out is closed.
    void setConnectionLimits(int maxConnections, int greetingTimeoutMs);

signals:
    void sigClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId);
    void sigClientDisconnected(QTcpSocket *socket);
    void sigClientKeyDown(QTcpSocket *socket, int location, int state);
    void sigClientKeyUp(QTcpSocket *socket, int location, int state);
    void sigClientDialPressed(QTcpSocket *socket, int location, int value);
    void sigClientDialRotate(QTcpSocket *socket, int location, int direction, bool flag);
    void sigPrintLog(const QString &text);

private:
    struct Client
    {
        TestDeviceLines::Reader reader;
        bool greeted = false;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void onDisconnected(QTcpSocket *socket);
    void handleLine(QTcpSocket *socket, Client &client, const QByteArray &line);
    void drop(const QString &reason, const QByteArray &line);
    void onAcceptError(QAbstractSocket::SocketError error);

    QTcpServer m_server;
    QHash<QTcpSocket *, Client> m_clients;
    int m_maxConnections = 16;
    int m_greetingTimeoutMs = 10000;
    int m_refusedSinceLog = 0;
    QElapsedTimer m_lastRefusalLog;
};
