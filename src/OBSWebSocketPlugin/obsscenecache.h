#pragma once

#include "obspendingrequests.h"
#include "obssceneitem.h"
#include "obsscenes.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class OBSWebSocketClient;

// Keeps the scene collection, the scenes of OBS and the items of each scene and group, asked for after
// every handshake and followed through OBS's events. Answers it cannot pair with a question are ignored.
class OBSSceneCache : public QObject
{
    Q_OBJECT
public:
    explicit OBSSceneCache(OBSWebSocketClient *client, QObject *parent = nullptr);

    const OBSScenes &scenes() const { return obsScenes; }
    // The scene names, in OBS's order.
    QStringList sceneNames() const;
    // Top-level items of the scene in scene order, each group followed by its members.
    QStringList sourceNames(const QString &sceneName) const;
    QString currentSceneCollection() const { return m_currentSceneCollection; }
    int pendingCount() const { return pendingRequests.size(); }

signals:
    // The list of scenes changed.
    void scenesChanged();
    // The items of the scene changed; an empty name: of a scene not known.
    void sceneItemsChanged(const QString &sceneName);
    void sceneCollectionChanged(const QString &sceneCollection);
    // A scene (isScene) or a group got a new name; the cache already uses it.
    void sceneRenamed(const QString &oldName, const QString &newName, bool isScene);

private slots:
    void onConnectStateChanged(bool isConnected);
    void onGetSceneCollectionList(const QString &requestId, const QString &currentSceneCollectionName,
                                  const QList<QString> &sceneCollections);
    void onCurrentSceneCollectionChanging(const QString &sceneCollection);
    void onCurrentSceneCollectionChanged(const QString &sceneCollection);
    void onGetSceneList(const QString &requestId, OBSScenes obsScene);
    void onGetSceneItemList(const QString &requestId, QList<OBSSceneItem> sceneItemList);
    void onGetGroupSceneItemList(const QString &requestId, QList<OBSSceneItem> groupSceneItemList);
    void onCurrentProgramSceneChanged(const QString &sceneName);
    void onCurrenePreviewSceneChanged(const QString &sceneName);
    void onSceneCreated(bool isGroup, const QString &sceneName);
    void onSceneRemoved(bool isGroup, const QString &sceneName);
    void onSceneNameChanged(const QString &oldSceneName, const QString &sceneName);
    void onInputNameChanged(const QString &inputName, const QString &oldInputName);
    void onSceneItemCreated(int sceneItemId, int sceneItemIndex, const QString &sceneName, const QString &sourceName);
    void onSceneItemRemoved(int sceneItemId, const QString &sceneName, const QString &sourceName);
    void onSceneItemListReindexed(QList<OBSSceneItem> sceneItemList, const QString &sceneName);
    void onSceneItemEnableStateChanged(bool sceneItemEnabled, int sceneItemId, const QString &sceneName);

private:
    void askSceneItems(const QString &sceneName);

    OBSWebSocketClient *m_client;
    OBSScenes obsScenes;
    QString m_currentSceneCollection;
    OBSPendingRequests pendingRequests;
};
