#pragma once

#include "obsinputcache.h"
#include "obskeyactions.h"
#include "obsscenecache.h"
#include "obsserverstore.h"
#include "obswebsocketclient.h"

#include <QObject>
#include <QString>

// The connection to OBS Studio as the user configured it: loads the stored server and connects to it,
// saves it after every identified connection, asks OBS for its state and lists, and runs the OBS keys.
class OBSConnection : public QObject
{
    Q_OBJECT
public:
    // databasePath is DataCache.db; a stored, working server is connected to at once.
    explicit OBSConnection(const QString &databasePath, QObject *parent = nullptr);

    OBSWebSocketClient *client() { return &m_client; }
    OBSKeyActions *keyActions() { return &m_keyActions; }
    OBSSceneCache *sceneCache() { return &m_sceneCache; }
    OBSInputCache *inputCache() { return &m_inputCache; }
    OBSServerStore &store() { return m_store; }

    // Whether a connection with the stored server was ever identified (and not reset since).
    bool isConfigured() const { return m_configured; }
    // Connects with these settings; reconnection follows once OBS identified us.
    void connectTo(const QString &host, unsigned short port, const QString &password);
    // Stays disconnected until the next connectTo.
    void disconnectFromServer();
    // Forgets the server: defaults, no automatic connection, no stored password.
    void reset();

private slots:
    void onHelloFinished();

private:
    void saveSettings(int connectionAvailable);

    OBSWebSocketClient m_client;
    OBSSceneCache m_sceneCache;
    OBSInputCache m_inputCache;
    OBSKeyActions m_keyActions;
    OBSServerStore m_store;
    bool m_configured = false;
};
