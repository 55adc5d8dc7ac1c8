#pragma once

#include "obsrecord.h"
#include "obssceneitemtransforminfo.h"

#include <QList>
#include <QMetaType>

// A scene item of OBS; "sceneName" and "groupName" are written by the program, not by OBS.
class OBSSceneItem : public OBSRecord
{
public:
    OBSSceneItem() = default;
    explicit OBSSceneItem(const QJsonObject &data);
    // One item per array element; an element that is not an object gives an empty item.
    static QList<OBSSceneItem> listFrom(const QJsonArray &array);

    int sceneItemId() const;
    void setSceneItemId(int value);
    int sceneItemIndex() const;
    void setSceneItemIndex(int value);
    QString sourceName() const;
    void setSourceName(const QString &value);
    QString sourceType() const;
    void setSourceType(const QString &value);
    QString inputKind() const;
    void setInputKind(const QString &value);
    bool isGroup() const;
    void setIsGroup(bool value);
    QString groupName() const;
    void setGroupName(const QString &value);
    QString sceneName() const;
    void setSceneName(const QString &value);
    bool sceneItemEnabled() const;
    void setSceneItemEnabled(bool value);
    bool sceneItemLocked() const;
    void setSceneItemLocked(bool value);
    QString sceneItemBlendMode() const;
    void setSceneItemBlendMode(const QString &value);
    OBSSceneItemTransformInfo sceneItemTransform() const;
    void setSceneItemTransform(const OBSSceneItemTransformInfo &value);
    QJsonObject getSceneItemData() const;
    void setSceneItemData(const QJsonObject &data);
};

Q_DECLARE_METATYPE(OBSSceneItem)
