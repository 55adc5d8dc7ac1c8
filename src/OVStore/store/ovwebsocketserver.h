#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class PluginConnectionGate;
class QTcpServer;
class QWebSocket;
class QWebSocketCorsAuthenticator;
class QWebSocketServer;

// The login-token server: after a sign-in in the user's browser, the account site's page hands the
// program the user's token over a WebSocket on 127.0.0.1 ("Account/LoginTokenPort"), as one text
// message {"token": "..."}. Only the account site's own origin may connect. A few connections may
// wait for their token, each for a while; the one whose token came last stays, the one before goes.
// The port is fixed: while another program holds it, a sign-in's token would reach that program.
class OVWebsocketServer : public QObject
{
    Q_OBJECT
public:
    static OVWebsocketServer *instance();
    static void release();

    // The port listened on; 0 when the listen failed.
    quint16 port() const;
    // The port the account site hands tokens to.
    quint16 tokenPort() const;
    // Listens on the token port unless it does already; false while another program holds it.
    bool listen();

signals:
    void sigGetUserToken(QPointer<QWebSocket> socket, const QString &token);

private:
    explicit OVWebsocketServer(QObject *parent = nullptr);
    void onOriginAuthenticationRequired(QWebSocketCorsAuthenticator *authenticator);
    void handleNewConnection();
    void onTextMessage(QWebSocket *socket, const QString &message);

    QTcpServer *m_tcp = nullptr;
    QWebSocketServer *m_server = nullptr;
    PluginConnectionGate *m_gate = nullptr;
    QPointer<QWebSocket> m_tokenPage;
};
