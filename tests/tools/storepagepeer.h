#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QWebSocket>

// Talks to the store window's page server as the store page does: connects, registers with the
// run's token and keeps every message the program sends.
class StorePagePeer : public QObject
{
    Q_OBJECT
public:
    explicit StorePagePeer(QObject *parent = nullptr);

    // Connects, unless connected, and sends "registerIndex" with token; true once "hello" came back.
    // A server not listening yet (it moves to another port after a failed listen) fails at once.
    bool connectAndRegister(quint16 port, const QString &token);
    void send(const QString &module, const QString &event, const QJsonObject &payload);
    QList<QJsonObject> messages() const { return m_messages; }
    // The messages with that event, in order.
    QList<QJsonObject> messages(const QString &event) const;
    // Waits until count messages with the event have come.
    bool waitFor(const QString &event, int count = 1, int timeoutMs = 10000);
    void clear() { m_messages.clear(); }
    QWebSocket &socket() { return m_socket; }

private:
    QWebSocket m_socket;
    QList<QJsonObject> m_messages;
};
