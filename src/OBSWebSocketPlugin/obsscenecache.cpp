#include "obsscenecache.h"

#include "obswebsocketclient.h"

#include <QJsonArray>

OBSSceneCache::OBSSceneCache(OBSWebSocketClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    using C = OBSWebSocketClient;
    connect(client, &C::sigConnectStateChanged, this, &OBSSceneCache::onConnectStateChanged);
    connect(client, &C::sigGetSceneList, this, &OBSSceneCache::onGetSceneList);
    connect(client, &C::sigGetSceneItemList, this, &OBSSceneCache::onGetSceneItemList);
    connect(client, &C::sigGetGroupSceneItemList, this, &OBSSceneCache::onGetGroupSceneItemList);
    connect(client, &C::sigCurrentProgramSceneChanged, this, &OBSSceneCache::onCurrentProgramSceneChanged);
    connect(client, &C::sigSceneItemEnableStateChanged, this, &OBSSceneCache::onSceneItemEnableStateChanged);
}

template <typename Send>
void OBSSceneCache::sendPaired(const QJsonObject &context, Send send)
{
    QString id = OBSWebSocketClient::createMessageUUID();
    while (pendingRequests.contains(id))
        id = OBSWebSocketClient::createMessageUUID();
    pendingRequests.insert(id, context);
    // Nothing went out (not connected): no answer will come for it.
    if (send(id).isEmpty())
        pendingRequests.remove(id);
}

QJsonObject OBSSceneCache::takeContext(const QString &requestId)
{
    return pendingRequests.take(requestId);
}

void OBSSceneCache::onConnectStateChanged(bool isConnected)
{
    // Questions asked on a lost connection are never answered.
    if (!isConnected)
        pendingRequests.clear();
}

void OBSSceneCache::onGetSceneList(const QString &, OBSScenes obsScene)
{
    obsScenes = obsScene;
    for (const QJsonValue &scene : obsScenes.scenes()) {
        const QString name = scene.toObject().value("sceneName").toString();
        sendPaired({{"sceneName", name}}, [&](const QString &id) { return m_client->getSceneItemList(name, id); });
    }
}

void OBSSceneCache::onGetSceneItemList(const QString &requestId, QList<OBSSceneItem> sceneItemList)
{
    const QJsonObject context = takeContext(requestId);
    if (context.isEmpty())
        return;
    const QString scene = context.value("sceneName").toString();
    for (const OBSSceneItem &item : sceneItemList) {
        obsScenes.insertSceneItem(scene, item);
        if (!item.isGroup())
            continue;
        const QString group = item.sourceName();
        sendPaired({{"sceneName", scene}, {"groupName", group}},
                   [&](const QString &id) { return m_client->getGroupSceneItemList(group, id); });
    }
}

void OBSSceneCache::onGetGroupSceneItemList(const QString &requestId, QList<OBSSceneItem> groupSceneItemList)
{
    const QJsonObject context = takeContext(requestId);
    if (context.isEmpty())
        return;
    const QString scene = context.value("sceneName").toString();
    for (OBSSceneItem item : groupSceneItemList) {
        item.setGroupName(context.value("groupName").toString());
        obsScenes.insertSceneItem(scene, item);
    }
}

void OBSSceneCache::onCurrentProgramSceneChanged(const QString &sceneName)
{
    obsScenes.setCurrentProgramSceneName(sceneName);
}

void OBSSceneCache::onSceneItemEnableStateChanged(bool sceneItemEnabled, int sceneItemId, const QString &sceneName)
{
    OBSSceneItem item = obsScenes.sceneItem(sceneName, sceneItemId);
    if (!item.sourceName().isEmpty()) {
        item.setSceneItemEnabled(sceneItemEnabled);
        obsScenes.insertSceneItem(sceneName, item);
        return;
    }
    // Not directly in a scene: the name is a group's, and the item one of its members.
    for (OBSSceneItem member : obsScenes.groupSceneItemList(sceneName, sceneItemId)) {
        member.setSceneItemEnabled(sceneItemEnabled);
        obsScenes.insertSceneItem(member.sceneName(), member);
    }
}
