#pragma once

#include "obssceneitem.h"
#include "obsscenes.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

class OBSWebSocketClient;

// Keeps the scenes of OBS and the items of each scene and group, asked for after every handshake and
// followed through OBS's events. Answers the client cannot pair with a question are ignored.
class OBSSceneCache : public QObject
{
    Q_OBJECT
public:
    explicit OBSSceneCache(OBSWebSocketClient *client, QObject *parent = nullptr);

    const OBSScenes &scenes() const { return obsScenes; }
    int pendingCount() const { return pendingRequests.size(); }

private slots:
    void onConnectStateChanged(bool isConnected);
    void onGetSceneList(const QString &requestId, OBSScenes obsScene);
    void onGetSceneItemList(const QString &requestId, QList<OBSSceneItem> sceneItemList);
    void onGetGroupSceneItemList(const QString &requestId, QList<OBSSceneItem> groupSceneItemList);
    void onCurrentProgramSceneChanged(const QString &sceneName);
    void onSceneItemEnableStateChanged(bool sceneItemEnabled, int sceneItemId, const QString &sceneName);

private:
    // Sends a request whose answer does not say what it answers, under a fresh id kept with its context.
    template <typename Send>
    void sendPaired(const QJsonObject &context, Send send);
    // The context of a paired answer, taken out of the table; empty when the id is not ours.
    QJsonObject takeContext(const QString &requestId);

    OBSWebSocketClient *m_client;
    OBSScenes obsScenes;
    QHash<QString, QJsonObject> pendingRequests;
};
