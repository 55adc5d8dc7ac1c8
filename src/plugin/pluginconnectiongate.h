#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// Keeps a WebSocket server's connections that have not registered in bounds (the plugin server's,
// the store page's, the login-token server's): past a cap the oldest of them is closed to let a new
// one in, so silent connections cannot hold the server shut; a connection keeps its place for a
// moment after it came, meanwhile newcomers wait in the queue, so connections that re-open at once
// cannot close a new one before it speaks. One that has not finished its handshake, or then sent
// its first message, within firstMessageMs, or not registered within timeoutMs, is closed. Its log
// lines begin with name.
class PluginConnectionGate : public QObject
{
    Q_OBJECT
public:
    PluginConnectionGate(int maxUnregistered, int timeoutMs, int firstMessageMs, QObject *parent = nullptr,
                         const QString &name = QStringLiteral("OVPluginServer"));

    int timeoutMs() const;
    // How long a connection has for its handshake, and then for its first message.
    int firstMessageMs() const;
    // Takes the TCP server's connections through admit() and hands them to the WebSocket server
    // for their handshake; when the program is out of descriptors, accepting pauses a while. Call
    // before the TCP server listens.
    void serve(QTcpServer *tcp, QWebSocketServer *webSockets);
    // While held, accepted connections wait in the queue before their handshake, their time-outs
    // not yet started; the release lets them in.
    void hold();
    void release();
    // A connection just accepted, before its handshake; when the gate is full, the oldest
    // unregistered connection is closed to make room (logged).
    void admit(QTcpSocket *socket);
    // The handshake turned the accepted connection into this WebSocket; its time-outs start.
    // Returns that connection (the one with the same two ends), null when none is held.
    QTcpSocket *opened(QWebSocket *socket);
    // Registered as a plugin or inspector, or the program's device page: no longer counted.
    void registered(QWebSocket *socket);
    int unregisteredCount();

private:
    // An unregistered connection: its TCP socket, and its WebSocket once the handshake is done.
    struct Waiting
    {
        explicit Waiting(QTcpSocket *accepted = nullptr, QWebSocket *handshaken = nullptr);
        QPointer<QTcpSocket> tcp;
        QPointer<QWebSocket> webSocket;
        bool opened = false;
        bool spoke = false;
        QElapsedTimer since;
    };
    // The waiting connection of the WebSocket, or null.
    Waiting *waitingOf(QWebSocket *socket);
    void closeOldest();
    // How long a newcomer must wait in the queue: the gate is full and its oldest connection has
    // not had its moment yet; 0 when it may come in.
    qint64 waitMs();
    // Hands the TCP server's waiting connections to the WebSocket server as the gate lets them in.
    void takeWaiting(QTcpServer *tcp, QWebSocketServer *webSockets);
    void closeLate(QWebSocket *socket, bool unlessSpoke, const QString &what, int ms);
    void forget(QObject *socket);

    int m_maxUnregistered;
    int m_timeoutMs;
    int m_firstMessageMs;
    QString m_name;
    // Oldest first.
    QList<Waiting> m_waiting;
    int m_closedSinceLog = 0;
    QElapsedTimer m_lastClosingLog;
    // Whether accepting waits for the oldest connection's moment to pass.
    bool m_acceptingPaused = false;
    bool m_held = false;
    // What serve() was given.
    QPointer<QTcpServer> m_tcp;
    QPointer<QWebSocketServer> m_webSockets;
};
