#pragma once

#include "obskeyactions.h"
#include "obsscenecache.h"
#include "obsserverstore.h"
#include "obswebsocketclient.h"

#include <QObject>
#include <QString>

// The connection to OBS Studio as the user configured it: loads the stored server and connects to it,
// saves it after every identified connection, asks OBS for its state, and runs the OBS keys.
class OBSConnection : public QObject
{
    Q_OBJECT
public:
    // databasePath is DataCache.db; a stored, working server is connected to at once.
    explicit OBSConnection(const QString &databasePath, QObject *parent = nullptr);

    OBSWebSocketClient *client() { return &m_client; }
    OBSKeyActions *keyActions() { return &m_keyActions; }
    const OBSSceneCache &sceneCache() const { return m_sceneCache; }
    OBSServerStore &store() { return m_store; }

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
    OBSKeyActions m_keyActions;
    OBSServerStore m_store;
};
