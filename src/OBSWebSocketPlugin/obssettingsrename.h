#pragma once

#include <QJsonObject>
#include <QString>

// How a rename in OBS changes the stored settings of an OBS key. Each returns whether it changed them.
class OBSSettingsRename
{
public:
    // A scene (isScene) or a group got a new name: the "scene" of scene and source keys, and the
    // "sourceId" of source keys (a scene or group used as a source).
    static bool sceneRenamed(const QString &actionUUID, QJsonObject &settings, const QString &oldName,
                             const QString &newName, bool isScene);
    // An input got a new name: the "mixerSourceId" of mixer keys and the "sourceId" of source keys.
    static bool inputRenamed(const QString &actionUUID, QJsonObject &settings, const QString &oldName,
                             const QString &newName);
};
