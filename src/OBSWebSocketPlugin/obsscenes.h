#pragma once

#include "obsrecord.h"
#include "obssceneitem.h"

#include <QList>
#include <QMetaType>
#include <QPair>

// The answer of GetSceneList, plus a cache of scene items in insertion order, keyed by scene name.
class OBSScenes : public OBSRecord
{
public:
    OBSScenes() = default;
    // From the text of a whole response message; the cache starts empty.
    explicit OBSScenes(const QString &message);

    QString currentProgramSceneName() const;
    void setCurrentProgramSceneName(const QString &value);
    QString currentPreviewSceneName() const;
    void setCurrentPreviewSceneName(const QString &value);
    QJsonArray scenes() const;
    void setScenes(const QJsonArray &value);
    QJsonObject getScenesData() const;
    void setScenesData(const QJsonObject &data);

    // Replaces the scene's entry with the same source name, or appends one.
    void insertSceneItem(const QString &sceneName, OBSSceneItem item);
    void removeSceneName(const QString &sceneName);
    // Removes the scene's entries whose source name or group name is name.
    void removeSceneItem(const QString &sceneName, const QString &name);
    // Renames the scene's own entries, then its use as a source, then a group of that name.
    void updateSceneName(const QString &oldName, const QString &newName);
    void updateInputName(const QString &oldName, const QString &newName);
    OBSSceneItem sceneItem(const QString &sceneName, const QString &sourceName) const;
    OBSSceneItem sceneItem(const QString &sceneName, int sceneItemId) const;
    QList<OBSSceneItem> sceneItemList(const QString &sceneName) const;
    QList<OBSSceneItem> groupSceneItemList(const QString &groupName) const;
    QList<OBSSceneItem> groupSceneItemList(const QString &groupName, int sceneItemId) const;

private:
    QList<QPair<QString, OBSSceneItem>> m_sceneItems;
};

Q_DECLARE_METATYPE(OBSScenes)
