/*
 * Gives typed access to one scene item kept as a JSON object. The getters and setters work on the
 * record's data by key, without separate fields, so properties that have no accessor here stay in
 * the object and come back out through getSceneItemData. The cache adds the scene and group names
 * under their own keys, next to those sent by OBS.
 */
#include "obssceneitem.h"

OBSSceneItem::OBSSceneItem(const QJsonObject &data) : OBSRecord(data) {}

QList<OBSSceneItem> OBSSceneItem::listFrom(const QJsonArray &array)
{
    QList<OBSSceneItem> items;
    for (const QJsonValue &element : array)
        items.append(OBSSceneItem(element.toObject()));
    return items;
}

// The cache looks items up by this id together with a scene or group name, not by the id alone.
int OBSSceneItem::sceneItemId() const
{
    return integer(QStringLiteral("sceneItemId"));
}

void OBSSceneItem::setSceneItemId(int value)
{
    set(QStringLiteral("sceneItemId"), value);
}

int OBSSceneItem::sceneItemIndex() const
{
    return integer(QStringLiteral("sceneItemIndex"));
}

void OBSSceneItem::setSceneItemIndex(int value)
{
    set(QStringLiteral("sceneItemIndex"), value);
}

QString OBSSceneItem::sourceName() const
{
    return text(QStringLiteral("sourceName"));
}

void OBSSceneItem::setSourceName(const QString &value)
{
    set(QStringLiteral("sourceName"), value);
}

QString OBSSceneItem::sourceType() const
{
    return text(QStringLiteral("sourceType"));
}

void OBSSceneItem::setSourceType(const QString &value)
{
    set(QStringLiteral("sourceType"), value);
}

QString OBSSceneItem::inputKind() const
{
    return text(QStringLiteral("inputKind"));
}

void OBSSceneItem::setInputKind(const QString &value)
{
    set(QStringLiteral("inputKind"), value);
}

bool OBSSceneItem::isGroup() const
{
    return boolean(QStringLiteral("isGroup"));
}

void OBSSceneItem::setIsGroup(bool value)
{
    set(QStringLiteral("isGroup"), value);
}

// The cache treats an empty name as a top-level item and any other as membership in the group of
// that name.
QString OBSSceneItem::groupName() const
{
    return text(QStringLiteral("groupName"));
}

void OBSSceneItem::setGroupName(const QString &value)
{
    set(QStringLiteral("groupName"), value);
}

// Written by OBSScenes::insertSceneItem, and kept equal to the key under which the item is cached.
QString OBSSceneItem::sceneName() const
{
    return text(QStringLiteral("sceneName"));
}

void OBSSceneItem::setSceneName(const QString &value)
{
    set(QStringLiteral("sceneName"), value);
}

bool OBSSceneItem::sceneItemEnabled() const
{
    return boolean(QStringLiteral("sceneItemEnabled"));
}

void OBSSceneItem::setSceneItemEnabled(bool value)
{
    set(QStringLiteral("sceneItemEnabled"), value);
}

bool OBSSceneItem::sceneItemLocked() const
{
    return boolean(QStringLiteral("sceneItemLocked"));
}

void OBSSceneItem::setSceneItemLocked(bool value)
{
    set(QStringLiteral("sceneItemLocked"), value);
}

QString OBSSceneItem::sceneItemBlendMode() const
{
    return text(QStringLiteral("sceneItemBlendMode"));
}

void OBSSceneItem::setSceneItemBlendMode(const QString &value)
{
    set(QStringLiteral("sceneItemBlendMode"), value);
}

OBSSceneItemTransformInfo OBSSceneItem::sceneItemTransform() const
{
    // The result is a separate object; changes to it reach the item only through
    // setSceneItemTransform.
    return OBSSceneItemTransformInfo(object(QStringLiteral("sceneItemTransform")));
}

void OBSSceneItem::setSceneItemTransform(const OBSSceneItemTransformInfo &value)
{
    set(QStringLiteral("sceneItemTransform"), value.getSceneItemTransformData());
}

QJsonObject OBSSceneItem::getSceneItemData() const
{
    return m_data;
}

// Replaces the whole object, so a scene or group name set earlier is gone unless data carries it
// too.
void OBSSceneItem::setSceneItemData(const QJsonObject &data)
{
    m_data = data;
}
