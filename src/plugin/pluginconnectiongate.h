#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// Keeps a WebSocket server's connections that have not registered in bounds (the plugin server's,
// the store page's, the login-token server's): past a cap new ones are refused, and one that has
// not registered within a time-out is closed, whatever it sent. Its log lines begin with name.
class PluginConnectionGate : public QObject
{
    Q_OBJECT
public:
    PluginConnectionGate(int maxUnregistered, int timeoutMs, QObject *parent = nullptr,
                         const QString &name = QStringLiteral("OVPluginServer"));

    int timeoutMs() const;
    // Takes the TCP server's connections through admit() and hands those let in to the WebSocket
    // server for their handshake; when the program is out of descriptors, accepting pauses a while.
    void serve(QTcpServer *tcp, QWebSocketServer *webSockets);
    // A connection just accepted, before its handshake: false when it must be refused (logged).
    bool admit(QTcpSocket *socket);
    // The handshake turned the accepted connection into this WebSocket; its time-out starts.
    // Returns that connection (the one with the same two ends), null when none is held.
    QTcpSocket *opened(QWebSocket *socket);
    // Registered as a plugin or inspector, or the program's device page: no longer counted.
    void registered(QWebSocket *socket);
    int unregisteredCount();

private:
    void forget(QObject *socket);

    int m_maxUnregistered;
    int m_timeoutMs;
    QString m_name;
    QList<QPointer<QTcpSocket>> m_handshaking;
    QSet<QObject *> m_unregistered;
    int m_refusedSinceLog = 0;
    QElapsedTimer m_lastRefusalLog;
};
