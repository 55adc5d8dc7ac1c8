#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWebSocket>

#include <functional>

// Holds the messages each connection sent and hands them to the handler a few per connection in
// each pass of the event loop, so one connection that floods cannot starve handshakes or others.
// While it holds nothing, a message is handled at once, up to the same number in each turn of the
// loop: an answer to a lone message waits for no extra turn.
class ConnectionInbox : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(QPointer<QWebSocket>, const QString &)>;

    ConnectionInbox(int perPass, Handler handler, QObject *parent = nullptr);

    void add(QWebSocket *socket, const QString &message);
    // Hands out at once every message the connection still holds (before its close is handled).
    void drain(QWebSocket *socket);
    int heldCount() const;

private:
    struct Queue
    {
        QPointer<QWebSocket> socket;
        QList<QString> messages;
    };
    void pass();

    int m_perPass;
    int m_handledAtOnce = 0; // in this turn of the loop
    Handler m_handler;
    QList<Queue> m_queues;
    QTimer m_next;
    bool m_inPass = false;
};
