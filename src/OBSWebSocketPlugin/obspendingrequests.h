#pragma once

#include "obswebsocketclient.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

// Requests whose answer does not say what it answers (a scene's items, a group's, a mute state):
// each goes out under a fresh id kept with what was asked, and its answer takes the entry back.
class OBSPendingRequests
{
public:
    // send(id) sends the request and returns what the client returned (empty: nothing went out).
    template <typename Send>
    void send(const QJsonObject &context, Send send)
    {
        QString id = OBSWebSocketClient::createMessageUUID();
        while (m_pending.contains(id))
            id = OBSWebSocketClient::createMessageUUID();
        m_pending.insert(id, context);
        // Nothing went out (not connected): no answer will come for it.
        if (send(id).isEmpty())
            m_pending.remove(id);
    }
    // What the answer with this id was asked for; empty when the id is not one of ours.
    QJsonObject take(const QString &requestId) { return m_pending.take(requestId); }
    // A lost connection never answers what it was asked.
    void clear() { m_pending.clear(); }
    int size() const { return m_pending.size(); }

private:
    QHash<QString, QJsonObject> m_pending;
};
