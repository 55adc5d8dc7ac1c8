/*
 * Mirrors the scenes and scene items of OBS by listening to the client's signals. A scene list
 * replaces the mirror and triggers an item request per scene; the item answers fill it and trigger
 * a further request per group. Those answers do not name their scene, so pendingRequests holds the
 * scene and group names under the request id until the answer, a refusal or a disconnect. Later
 * events either edit the mirror directly or ask for a scene's items again. Change signals go out
 * after the mirror is updated, so a slot can read the new state at once.
 */
#include "obsscenecache.h"

#include "obswebsocketclient.h"

#include <QJsonArray>

// Only connects; the first data arrives when someone else asks the client for the scene list.
OBSSceneCache::OBSSceneCache(OBSWebSocketClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
    using C = OBSWebSocketClient;
    using S = OBSSceneCache;
    connect(client, &C::sigConnectStateChanged, this, &S::onConnectStateChanged);
    // A refused question gets no item answer, so its context is taken out here and does not linger
    // in pendingCount. Passing this as context object ends the connection when the cache is
    // destroyed.
    connect(client, &C::sigRequestFailed, this, [this](const QString &requestId) { pendingRequests.take(requestId); });
    connect(client, &C::sigGetSceneCollectionList, this, &S::onGetSceneCollectionList);
    connect(client, &C::sigCurrentSceneCollectionChanging, this, &S::onCurrentSceneCollectionChanging);
    connect(client, &C::sigCurrentSceneCollectionChanged, this, &S::onCurrentSceneCollectionChanged);
    connect(client, &C::sigGetSceneList, this, &S::onGetSceneList);
    connect(client, &C::sigGetSceneItemList, this, &S::onGetSceneItemList);
    connect(client, &C::sigGetGroupSceneItemList, this, &S::onGetGroupSceneItemList);
    connect(client, &C::sigCurrentProgramSceneChanged, this, &S::onCurrentProgramSceneChanged);
    connect(client, &C::sigCurrenePreviewSceneChanged, this, &S::onCurrenePreviewSceneChanged);
    connect(client, &C::sigSceneCreated, this, &S::onSceneCreated);
    connect(client, &C::sigSceneRemoved, this, &S::onSceneRemoved);
    connect(client, &C::sigSceneNameChanged, this, &S::onSceneNameChanged);
    connect(client, &C::sigInputNameChanged, this, &S::onInputNameChanged);
    connect(client, &C::sigSceneItemCreated, this, &S::onSceneItemCreated);
    connect(client, &C::sigSceneItemRemoved, this, &S::onSceneItemRemoved);
    connect(client, &C::sigSceneItemListReindexed, this, &S::onSceneItemListReindexed);
    connect(client, &C::sigSceneItemEnableStateChanged, this, &S::onSceneItemEnableStateChanged);
}

QStringList OBSSceneCache::sceneNames() const
{
    QStringList names;
    for (const QJsonValue &scene : obsScenes.scenes())
        names.append(scene.toObject().value("sceneName").toString());
    return names;
}

QStringList OBSSceneCache::sourceNames(const QString &sceneName) const
{
    QStringList names;
    if (sceneName.isEmpty())
        return names;
    // Members are cached as entries of the scene, tagged with their group's name, and usually come
    // after the top-level items since their answer arrives later. With Cam, G, Text and Mic
    // cached, Mic being a member of group G, the result is Cam, G, Mic, Text: the inner loop
    // places Mic behind G, and the outer loop skips it because its group name is set.
    const QList<OBSSceneItem> items = obsScenes.sceneItemList(sceneName);
    for (const OBSSceneItem &item : items) {
        if (item.isGroup()) {
            names.append(item.sourceName());
            for (const OBSSceneItem &member : items) {
                if (member.groupName() == item.sourceName())
                    names.append(member.sourceName());
            }
        } else if (item.groupName().isEmpty()) {
            names.append(item.sourceName());
        }
    }
    return names;
}

void OBSSceneCache::askSceneItems(const QString &sceneName)
{
    // The scene name is stored as context because the answer brings only the request id and the
    // items. The lambda captures by reference, so it must run before send returns.
    pendingRequests.send({{"sceneName", sceneName}},
                         [&](const QString &id) { return m_client->getSceneItemList(sceneName, id); });
}

void OBSSceneCache::onConnectStateChanged(bool isConnected)
{
    // Answers to questions from the old connection can no longer come, so their contexts go. The
    // cached scenes stay readable until the next scene list replaces them.
    if (!isConnected)
        pendingRequests.clear();
}

void OBSSceneCache::onGetSceneCollectionList(const QString &, const QString &currentSceneCollectionName,
                                             const QList<QString> &)
{
    m_currentSceneCollection = currentSceneCollectionName;
    emit sceneCollectionChanged(m_currentSceneCollection);
}

void OBSSceneCache::onCurrentSceneCollectionChanging(const QString &sceneCollection)
{
    // Only the name is taken over here; sceneCollectionChanged waits for the event that reports
    // the change as done.
    m_currentSceneCollection = sceneCollection;
}

void OBSSceneCache::onCurrentSceneCollectionChanged(const QString &sceneCollection)
{
    m_currentSceneCollection = sceneCollection;
    emit sceneCollectionChanged(m_currentSceneCollection);
}

// The assignment also discards the cached items, because a record built from a message starts with
// none. Three scenes in the list lead to three item requests, each with its own context.
void OBSSceneCache::onGetSceneList(const QString &, OBSScenes obsScene)
{
    // The scene list is shown again once the items of the new scenes arrive.
    obsScenes = obsScene;
    for (const QString &name : sceneNames())
        askSceneItems(name);
}

void OBSSceneCache::onGetSceneItemList(const QString &requestId, QList<OBSSceneItem> sceneItemList)
{
    const QJsonObject context = pendingRequests.take(requestId);
    // An empty context means this cache did not ask the question, or has dropped it since; without
    // the scene name the items could not be filed.
    if (context.isEmpty())
        return;
    const QString scene = context.value("sceneName").toString();
    for (const OBSSceneItem &item : sceneItemList) {
        obsScenes.insertSceneItem(scene, item);
        if (!item.isGroup())
            continue;
        const QString group = item.sourceName();
        // The group name joins the context, as the answer will list the members without saying
        // which group they belong to.
        pendingRequests.send({{"sceneName", scene}, {"groupName", group}},
                             [&](const QString &id) { return m_client->getGroupSceneItemList(group, id); });
    }
    // Sent before the members of any group have arrived; sceneItemsChanged follows again for the
    // scene with each group answer.
    emit scenesChanged();
    emit sceneItemsChanged(scene);
}

void OBSSceneCache::onGetGroupSceneItemList(const QString &requestId, QList<OBSSceneItem> groupSceneItemList)
{
    const QJsonObject context = pendingRequests.take(requestId);
    if (context.isEmpty())
        return;
    const QString scene = context.value("sceneName").toString();
    // Taken by value because the group name is written into the item before it is stored. That tag
    // is what sourceNames and groupSceneItemList later use to find the members.
    for (OBSSceneItem item : groupSceneItemList) {
        item.setGroupName(context.value("groupName").toString());
        obsScenes.insertSceneItem(scene, item);
    }
    emit sceneItemsChanged(scene);
}

void OBSSceneCache::onCurrentProgramSceneChanged(const QString &sceneName)
{
    obsScenes.setCurrentProgramSceneName(sceneName);
}

void OBSSceneCache::onCurrenePreviewSceneChanged(const QString &sceneName)
{
    obsScenes.setCurrentPreviewSceneName(sceneName);
}

void OBSSceneCache::onSceneCreated(bool isGroup, const QString &sceneName)
{
    if (isGroup) {
        // OBS puts a new group into the program scene.
        OBSSceneItem group;
        // The event brings just a name, so this entry has no item id. A later item answer for the
        // scene replaces it, since entries are matched by source name.
        group.setSourceName(sceneName);
        group.setIsGroup(true);
        obsScenes.insertSceneItem(obsScenes.currentProgramSceneName(), group);
    } else {
        QJsonArray scenes = obsScenes.scenes();
        // The index is the size before the append: with three scenes numbered 0 to 2, the new one
        // gets 3.
        scenes.append(QJsonObject{{"sceneIndex", scenes.size()}, {"sceneName", sceneName}});
        obsScenes.setScenes(scenes);
    }
    emit scenesChanged();
}

void OBSSceneCache::onSceneRemoved(bool isGroup, const QString &sceneName)
{
    if (isGroup) {
        // Takes out the group's own entry and its members together, as the call matches on source
        // name or group name.
        obsScenes.removeSceneItem(obsScenes.currentProgramSceneName(), sceneName);
        emit scenesChanged();
        emit sceneItemsChanged(QString());
        return;
    }
    // The array is a copy, so the removal takes effect only through setScenes below. The cached
    // items live apart from it and need their own removeSceneName call.
    QJsonArray scenes = obsScenes.scenes();
    for (qsizetype i = 0; i < scenes.size(); ++i) {
        if (scenes.at(i).toObject().value("sceneName").toString() == sceneName) {
            scenes.removeAt(i);
            break;
        }
    }
    obsScenes.setScenes(scenes);
    obsScenes.removeSceneName(sceneName);
    emit scenesChanged();
}

void OBSSceneCache::onSceneNameChanged(const QString &oldSceneName, const QString &sceneName)
{
    QJsonArray scenes = obsScenes.scenes();
    bool isScene = false;
    // The event does not say whether a scene or a group was renamed. Finding the old name in the
    // scene list settles it: isScene turns true and ends the loop, while a group's name leaves the
    // list as it was.
    for (qsizetype i = 0; i < scenes.size() && !isScene; ++i) {
        QJsonObject scene = scenes.at(i).toObject();
        if (scene.value("sceneName").toString() != oldSceneName)
            continue;
        scene.insert("sceneName", sceneName);
        // The object is a copy of the array element, so it has to be put back.
        scenes.replace(i, scene);
        isScene = true;
    }
    obsScenes.setScenes(scenes);
    // Must come before sceneRenamed is emitted, whose receivers may count on the cache using the
    // new name.
    obsScenes.updateSceneName(oldSceneName, sceneName);
    emit sceneRenamed(oldSceneName, sceneName, isScene);
    if (isScene)
        emit scenesChanged();
}

void OBSSceneCache::onInputNameChanged(const QString &inputName, const QString &oldInputName)
{
    // The signal passes the new name first, while updateInputName wants the old one first; the
    // swap is intended.
    obsScenes.updateInputName(oldInputName, inputName);
}

void OBSSceneCache::onSceneItemCreated(int, int, const QString &sceneName, const QString &)
{
    // The event lacks most of an item's properties, so the scene's items are fetched anew; known
    // entries are replaced and the new one is appended.
    askSceneItems(sceneName);
}

void OBSSceneCache::onSceneItemRemoved(int, const QString &sceneName, const QString &sourceName)
{
    obsScenes.removeSceneItem(sceneName, sourceName);
    emit scenesChanged();
    emit sceneItemsChanged(QString());
}

void OBSSceneCache::onSceneItemListReindexed(QList<OBSSceneItem>, const QString &sceneName)
{
    askSceneItems(sceneName);
}

void OBSSceneCache::onSceneItemEnableStateChanged(bool sceneItemEnabled, int sceneItemId, const QString &sceneName)
{
    OBSSceneItem item = obsScenes.sceneItem(sceneName, sceneItemId);
    // An empty source name is how sceneItem reports that nothing matched, since it returns a blank
    // item in that case.
    if (!item.sourceName().isEmpty()) {
        item.setSceneItemEnabled(sceneItemEnabled);
        obsScenes.insertSceneItem(sceneName, item);
        return;
    }
    // Not directly in a scene: the name is a group's, and the item one of its members.
    for (OBSSceneItem member : obsScenes.groupSceneItemList(sceneName, sceneItemId)) {
        member.setSceneItemEnabled(sceneItemEnabled);
        // Stored under the member's own scene, not under the name from the event, which is the
        // group's. For item 5 of group G cached in scene Main, the entry under Main is replaced;
        // if G is cached in two scenes, both entries are updated.
        obsScenes.insertSceneItem(member.sceneName(), member);
    }
}
