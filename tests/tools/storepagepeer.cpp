/*
 * Plays the page's side of the WebSocket: each text message received is parsed and appended to one
 * list, which messages() filters by event name. waitFor() runs the event loop and counts that list
 * until enough messages have come.
 */
#include "storepagepeer.h"

#include <QJsonDocument>
#include <QTest>

StorePagePeer::StorePagePeer(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { m_messages.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
}

bool StorePagePeer::connectAndRegister(quint16 port, const QString &token)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState) {
        // Drops an attempt still under way, so that open() starts afresh with the port given now.
        m_socket.abort();
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    }
    if (!QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 2000))
        return false;
    // Kept messages survive a second registration, so an old "hello" must not count: with one
    // already stored, the wait is for two.
    const int before = int(messages("hello").size());
    send(QStringLiteral("plugins"), QStringLiteral("registerIndex"), QJsonObject{{"token", token}});
    return waitFor(QStringLiteral("hello"), before + 1);
}

void StorePagePeer::send(const QString &module, const QString &event, const QJsonObject &payload)
{
    const QJsonObject message{{"orvaneStoreModule", module}, {"orvaneStoreEvent", event}, {"payload", payload}};
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

QList<QJsonObject> StorePagePeer::messages(const QString &event) const
{
    QList<QJsonObject> found;
    for (const QJsonObject &message : m_messages) {
        if (message.value("orvaneStoreEvent").toString() == event)
            found.append(message);
    }
    return found;
}

bool StorePagePeer::waitFor(const QString &event, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return messages(event).size() >= count; }, timeoutMs);
}
