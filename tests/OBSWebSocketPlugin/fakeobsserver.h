#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QWebSocketServer>

class QWebSocket;

// The server side of obs-websocket 5 on 127.0.0.1, scripted by the test: it greets each client with
// a Hello, answers Identify with Identified, and records every text frame it receives.
class FakeOBSServer : public QObject
{
    Q_OBJECT
public:
    explicit FakeOBSServer(QObject *parent = nullptr);
    ~FakeOBSServer() override;

    quint16 port() const;
    // The Hello's "authentication" object; none when empty.
    void setAuthentication(const QString &salt, const QString &challenge);
    // Whether Identify is answered with Identified (default) or left unanswered.
    void setAnswerIdentify(bool answer);

    void sendText(const QString &text);
    void send(int op, const QJsonObject &body);
    void closeClients();

    QStringList frames;
    // The parsed frames, in order.
    QList<QJsonObject> messages() const;
    // The "d" objects of the requests of that type received so far, in order.
    QList<QJsonObject> requests(const QString &type) const;
    // Answers one received request (its "d") successfully with the data.
    void answer(const QJsonObject &request, const QJsonObject &data);
    // An OBS event with its data.
    void event(const QString &type, const QJsonObject &data);

private:
    QWebSocketServer m_server;
    QList<QWebSocket *> m_clients;
    QJsonObject m_authentication;
    bool m_answerIdentify = true;
};
