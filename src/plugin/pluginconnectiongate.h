#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QTcpSocket;
class QWebSocket;

// Keeps the plugin server's connections that have not registered in bounds: past a cap new ones
// are refused, and one that has not registered within a time-out is closed, whatever it sent.
class PluginConnectionGate : public QObject
{
    Q_OBJECT
public:
    PluginConnectionGate(int maxUnregistered, int timeoutMs, QObject *parent = nullptr);

    int timeoutMs() const;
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
    QList<QPointer<QTcpSocket>> m_handshaking;
    QSet<QObject *> m_unregistered;
    int m_refusedSinceLog = 0;
    QElapsedTimer m_lastRefusalLog;
};
