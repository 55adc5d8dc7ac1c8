#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWebSocket;
class QWebSocketCorsAuthenticator;
class QWebSocketServer;

// The login-token server: after a sign-in in the user's browser, the account site's page hands the
// program the user's token over a WebSocket on 127.0.0.1 ("Account/LoginTokenPort"), as one text
// message {"token": "..."}. Only the account site's own origin may connect.
class OVWebsocketServer : public QObject
{
    Q_OBJECT
public:
    static OVWebsocketServer *instance();
    static void release();

    // The port listened on; 0 when the listen failed.
    quint16 port() const;

signals:
    void sigGetUserToken(QPointer<QWebSocket> socket, const QString &token);

private:
    explicit OVWebsocketServer(QObject *parent = nullptr);
    void onOriginAuthenticationRequired(QWebSocketCorsAuthenticator *authenticator);
    void handleNewConnection();
    void onTextMessage(QWebSocket *socket, const QString &message);

    QWebSocketServer *m_server = nullptr;
};
