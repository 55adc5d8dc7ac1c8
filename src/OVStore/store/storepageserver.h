#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class PluginConnectionGate;
class QTcpServer;
class QWebSocket;
class QWebSocketCorsAuthenticator;
class QWebSocketServer;

// The store page's WebSocket server on 127.0.0.1: listens on the port asked for or, after a failed
// listen, on a random other port 500 ms later, again and again. Web-site origins are refused. A
// connection becomes the current page only when its "registerIndex" carries this run's token; only
// the current page is heard and answered, and the page it replaces is closed. A few connections may
// wait unregistered, each for a while.
class StorePageServer : public QObject
{
    Q_OBJECT
public:
    StorePageServer(const QString &token, QObject *parent);

    bool startListen(quint16 port);
    // The port last chosen; it may still be waiting for its listen.
    quint16 port() const;
    QString token() const;
    // Sends one message to the current page; without one it is dropped.
    void send(const QJsonObject &message);
    // No listen is tried again from now on.
    void stop();

signals:
    // A message of the current page, as it came; raised after the socket's own signal, and only while
    // that page is still the current one.
    void messageReceived(const QString &message);

private slots:
    void handleNewConnection();
    void onSocketDisconnected(QWebSocket *socket);

private:
    void onOriginAuthenticationRequired(QWebSocketCorsAuthenticator *authenticator);
    void onTextMessage(QWebSocket *socket, const QString &message);

    QTcpServer *m_tcp = nullptr;
    QWebSocketServer *m_server = nullptr;
    PluginConnectionGate *m_gate = nullptr;
    QPointer<QWebSocket> m_current;
    QString m_token;
    quint16 m_port = 0;
    quint64 m_attempt = 0;
    bool m_stopped = false;
};
