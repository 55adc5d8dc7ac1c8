/*
 * Holds the scene list from OBS as JSON and, beside it, a flat list of scene items paired with
 * their scene's name. The two parts are independent: editing the scenes array does not touch the
 * items, so a caller that removes or renames a scene has to update both. Lookups walk the list
 * from the front, and group members are ordinary entries marked by their group name.
 */
#include "obsscenes.h"

OBSScenes::OBSScenes(const QString &message) : OBSRecord(fromResponse(message)) {}

QString OBSScenes::currentProgramSceneName() const
{
    return text(QStringLiteral("currentProgramSceneName"));
}

void OBSScenes::setCurrentProgramSceneName(const QString &value)
{
    set(QStringLiteral("currentProgramSceneName"), value);
}

QString OBSScenes::currentPreviewSceneName() const
{
    return text(QStringLiteral("currentPreviewSceneName"));
}

void OBSScenes::setCurrentPreviewSceneName(const QString &value)
{
    set(QStringLiteral("currentPreviewSceneName"), value);
}

QJsonArray OBSScenes::scenes() const
{
    return array(QStringLiteral("scenes"));
}

void OBSScenes::setScenes(const QJsonArray &value)
{
    set(QStringLiteral("scenes"), value);
}

QJsonObject OBSScenes::getScenesData() const
{
    return m_data;
}

// Replaces the JSON part only; the cached items stay.
void OBSScenes::setScenesData(const QJsonObject &data)
{
    m_data = data;
}

void OBSScenes::insertSceneItem(const QString &sceneName, OBSSceneItem item)
{
    // Stamped on the by-value copy, so that an item handed out later still tells which scene it is
    // cached under.
    item.setSceneName(sceneName);
    for (auto &entry : m_sceneItems) {
        if (entry.first == sceneName && entry.second.sourceName() == item.sourceName()) {
            // Overwriting in place keeps the entry's position, and with it the order that
            // sceneItemList returns.
            entry.second = item;
            return;
        }
    }
    m_sceneItems.append({sceneName, item});
}

void OBSScenes::removeSceneName(const QString &sceneName)
{
    m_sceneItems.removeIf([&](const QPair<QString, OBSSceneItem> &entry) { return entry.first == sceneName; });
}

void OBSScenes::removeSceneItem(const QString &sceneName, const QString &name)
{
    m_sceneItems.removeIf([&](const QPair<QString, OBSSceneItem> &entry) {
        return entry.first == sceneName && (entry.second.sourceName() == name || entry.second.groupName() == name);
    });
}

void OBSScenes::updateSceneName(const QString &oldName, const QString &newName)
{
    // An entry takes at most one of the branches. Renaming A to B turns an entry filed under A
    // into one filed under B, and an entry of Main whose source is A into one whose source is B.
    // The key and the item's own scene name change together, as insertSceneItem keeps them equal.
    for (auto &entry : m_sceneItems) {
        if (entry.first == oldName) {
            entry.first = newName;
            entry.second.setSceneName(newName);
        } else if (entry.second.sourceName() == oldName) {
            entry.second.setSourceName(newName);
        } else if (entry.second.groupName() == oldName) {
            entry.second.setGroupName(newName);
        }
    }
}

// Runs over the whole list, because the same input can be a source in several scenes.
void OBSScenes::updateInputName(const QString &oldName, const QString &newName)
{
    for (auto &entry : m_sceneItems) {
        if (entry.second.sourceName() == oldName)
            entry.second.setSourceName(newName);
    }
}

OBSSceneItem OBSScenes::sceneItem(const QString &sceneName, const QString &sourceName) const
{
    for (const auto &entry : m_sceneItems) {
        if (entry.first == sceneName && entry.second.sourceName() == sourceName)
            return entry.second;
    }
    // A blank item stands for "not found"; callers recognise it by its empty source name.
    return OBSSceneItem();
}

OBSSceneItem OBSScenes::sceneItem(const QString &sceneName, int sceneItemId) const
{
    for (const auto &entry : m_sceneItems) {
        if (entry.first == sceneName && entry.second.sceneItemId() == sceneItemId)
            return entry.second;
    }
    return OBSSceneItem();
}

QList<OBSSceneItem> OBSScenes::sceneItemList(const QString &sceneName) const
{
    QList<OBSSceneItem> items;
    for (const auto &entry : m_sceneItems) {
        if (entry.first == sceneName)
            items.append(entry.second);
    }
    return items;
}

// Searches across scenes, so a group cached in two scenes yields its members twice, each with its
// own scene name.
QList<OBSSceneItem> OBSScenes::groupSceneItemList(const QString &groupName) const
{
    QList<OBSSceneItem> items;
    for (const auto &entry : m_sceneItems) {
        if (entry.second.groupName() == groupName)
            items.append(entry.second);
    }
    return items;
}

// Returns a list because the same member can be cached under more than one scene.
QList<OBSSceneItem> OBSScenes::groupSceneItemList(const QString &groupName, int sceneItemId) const
{
    QList<OBSSceneItem> items;
    for (const OBSSceneItem &item : groupSceneItemList(groupName)) {
        if (item.sceneItemId() == sceneItemId)
            items.append(item);
    }
    return items;
}
