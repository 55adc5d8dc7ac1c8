#include "connectioninbox.h"

#include <QAbstractEventDispatcher>

#include <algorithm>

ConnectionInbox::ConnectionInbox(int perPass, Handler handler, QObject *parent)
    : QObject(parent)
    , m_perPass(perPass)
    , m_handler(std::move(handler))
{
    // A zero timer, not a posted event: socket notifiers and new connections get their turn
    // between two passes.
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &ConnectionInbox::pass);
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_handledAtOnce = 0; });
    else
        m_handledAtOnce = m_perPass; // no loop turns to count: every message waits for a pass
}

void ConnectionInbox::add(QWebSocket *socket, const QString &message)
{
    if (m_queues.isEmpty() && !m_inPass && m_handledAtOnce < m_perPass) {
        ++m_handledAtOnce;
        m_inPass = true;
        m_handler(socket, message);
        m_inPass = false;
        return;
    }
    auto queue = std::find_if(m_queues.begin(), m_queues.end(), [socket](const Queue &q) { return q.socket == socket; });
    if (queue == m_queues.end())
        m_queues.append(Queue{socket, {message}});
    else
        queue->messages.append(message);
    if (!m_next.isActive())
        m_next.start();
}

void ConnectionInbox::drain(QWebSocket *socket)
{
    const auto queue = std::find_if(m_queues.begin(), m_queues.end(), [socket](const Queue &q) { return q.socket == socket; });
    if (queue == m_queues.end())
        return;
    const Queue taken = std::move(*queue);
    m_queues.erase(queue);
    for (const QString &message : taken.messages)
        m_handler(taken.socket, message);
}

int ConnectionInbox::heldCount() const
{
    int count = 0;
    for (const Queue &queue : m_queues)
        count += int(queue.messages.size());
    return count;
}

void ConnectionInbox::pass()
{
    // A handler that turns the event loop must not start a second pass inside this one.
    if (m_inPass) {
        m_next.start();
        return;
    }
    m_inPass = true;
    // Each connection that holds messages when the pass starts is served once, in turn.
    const int served = int(m_queues.size());
    for (int i = 0; i < served && !m_queues.isEmpty(); ++i) {
        Queue queue = m_queues.takeFirst();
        for (int n = 0; n < m_perPass && !queue.messages.isEmpty() && queue.socket; ++n)
            m_handler(queue.socket, queue.messages.takeFirst());
        if (queue.socket && !queue.messages.isEmpty()) {
            // Messages that arrived for it meanwhile were queued behind; keep one queue in order.
            const auto later = std::find_if(m_queues.begin(), m_queues.end(),
                                            [&queue](const Queue &q) { return q.socket == queue.socket; });
            if (later != m_queues.end()) {
                queue.messages.append(later->messages);
                m_queues.erase(later);
            }
            m_queues.append(std::move(queue));
        }
    }
    m_inPass = false;
    if (!m_queues.isEmpty())
        m_next.start();
}
