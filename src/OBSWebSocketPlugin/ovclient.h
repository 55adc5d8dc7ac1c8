#pragma once

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>
#include <QString>

class QWebSocket;

// A client of the local greeting server: answers its "hello" with the obs-websocket 5 authentication
// string of the shared password, read from the settings key "OVClient/password".
class OVClient : public QObject
{
    Q_OBJECT
public:
    explicit OVClient(QObject *parent = nullptr);
    ~OVClient() override;

    void connectToServer();

private slots:
    void onConnectStateChanged(QAbstractSocket::SocketState state);
    void onError(QAbstractSocket::SocketError error);
    void onTextMessage(const QString &message);
    void onBinaryMessage(const QByteArray &message);

private:
    void handleHello(const QJsonObject &message);

    QWebSocket *socket = nullptr;
    QString host = QStringLiteral("127.0.0.1");
    unsigned short port = 24116;
    QString password;
};
