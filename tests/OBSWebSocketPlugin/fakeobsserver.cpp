/*
 * Plays the OBS end of the WebSocket conversation in the test's own process. A new connection is
 * greeted with op 0; incoming text goes into frames, which messages() and requests() parse again
 * on demand. Replies and events leave through send(), which wraps them as op and d, and
 * sendText(), which writes to all connected clients. Sockets need the event loop, so a test has to
 * wait before it looks at what arrived.
 */
#include "fakeobsserver.h"

#include <QJsonDocument>
#include <QWebSocket>

FakeOBSServer::FakeOBSServer(QObject *parent)
    : QObject(parent), m_server(QStringLiteral("FakeOBS"), QWebSocketServer::NonSecureMode)
{
    // Port 0 lets the system pick a free port, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QWebSocketServer::newConnection, this, [this]() {
        QWebSocket *client = m_server.nextPendingConnection();
        client->setParent(this);
        m_clients.append(client);
        // Leaving the list does not delete the socket; it stays a child of this object until that
        // is destroyed.
        connect(client, &QWebSocket::disconnected, this, [this, client]() { m_clients.removeAll(client); });
        connect(client, &QWebSocket::textMessageReceived, this, [this, client](const QString &text) {
            // Recorded before parsing, so text that is not JSON is kept too.
            frames.append(text);
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (m_answerIdentify && message.value("op").toInt(-1) == 1) {
                client->sendTextMessage(QJsonDocument(QJsonObject{{"op", 2}, {"d", QJsonObject{{"negotiatedRpcVersion", 1}}}})
                                            .toJson(QJsonDocument::Compact));
            }
        });
        // Built when the connection is handled, so setAuthentication() must be called before the
        // client connects.
        QJsonObject hello{{"obsWebSocketVersion", "5.1.0"}, {"rpcVersion", 1}};
        if (!m_authentication.isEmpty())
            hello.insert("authentication", m_authentication);
        client->sendTextMessage(QJsonDocument(QJsonObject{{"op", 0}, {"d", hello}}).toJson(QJsonDocument::Compact));
    });
}

FakeOBSServer::~FakeOBSServer()
{
    // Deleting an open socket can emit disconnected, whose handler edits m_clients. The loop
    // therefore runs over a copy, and each socket is cut off from this object first.
    const QList<QWebSocket *> clients = m_clients;
    m_clients.clear();
    for (QWebSocket *client : clients) {
        client->disconnect(this);
        delete client;
    }
}

quint16 FakeOBSServer::port() const
{
    return m_server.serverPort();
}

void FakeOBSServer::setAuthentication(const QString &salt, const QString &challenge)
{
    m_authentication = QJsonObject{{"salt", salt}, {"challenge", challenge}};
}

void FakeOBSServer::setAnswerIdentify(bool answer)
{
    m_answerIdentify = answer;
}

void FakeOBSServer::sendText(const QString &text)
{
    for (QWebSocket *client : std::as_const(m_clients))
        client->sendTextMessage(text);
}

void FakeOBSServer::send(int op, const QJsonObject &body)
{
    sendText(QString::fromUtf8(QJsonDocument(QJsonObject{{"op", op}, {"d", body}}).toJson(QJsonDocument::Compact)));
}

void FakeOBSServer::closeClients()
{
    for (QWebSocket *client : std::as_const(m_clients))
        client->close();
}

QList<QJsonObject> FakeOBSServer::messages() const
{
    QList<QJsonObject> list;
    // A frame that is not a JSON object yields an empty object, so indexes match those of frames.
    for (const QString &frame : frames)
        list.append(QJsonDocument::fromJson(frame.toUtf8()).object());
    return list;
}

QList<QJsonObject> FakeOBSServer::requests(const QString &type) const
{
    QList<QJsonObject> list;
    for (const QJsonObject &message : messages()) {
        const QJsonObject d = message.value("d").toObject();
        if (message.value("op").toInt() == 6 && d.value("requestType").toString() == type)
            list.append(d);
    }
    return list;
}

void FakeOBSServer::answer(const QJsonObject &request, const QJsonObject &data)
{
    // The requestId is copied back because the client pairs an answer with its request by it.
    send(7, {{"requestType", request.value("requestType")},
             {"requestId", request.value("requestId")},
             {"requestStatus", QJsonObject{{"result", true}, {"code", 100}}},
             {"responseData", data}});
}

void FakeOBSServer::event(const QString &type, const QJsonObject &data)
{
    send(5, {{"eventType", type}, {"eventIntent", 1}, {"eventData", data}});
}
