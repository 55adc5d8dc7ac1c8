/*
 * Carries a rename made in OBS into the stored settings of a key, editing the caller's object in
 * place. Both functions first compare the key's action UUID to find which fields can hold the
 * name, then leave the comparison and the write to renameField. Keys of other actions come back
 * unchanged with false.
 */
#include "obssettingsrename.h"

#include "obskeyactions.h"

namespace {
// The match is exact and case-sensitive. A field that is missing or not a string reads as an empty
// text.
bool renameField(QJsonObject &settings, const char *field, const QString &oldName, const QString &newName)
{
    if (settings.value(QLatin1String(field)).toString() != oldName)
        return false;
    settings.insert(QLatin1String(field), newName);
    return true;
}
}

bool OBSSettingsRename::sceneRenamed(const QString &actionUUID, QJsonObject &settings, const QString &oldName,
                                     const QString &newName, bool isScene)
{
    if (isScene && actionUUID == OBSKeyActions::actionUUID("scene"))
        return renameField(settings, "scene", oldName, newName);
    if (actionUUID != OBSKeyActions::actionUUID("source"))
        return false;
    // With "scene" and "sourceId" both "A", renaming a scene A to B changes both fields; renaming
    // a group A to B changes "scene" and leaves "sourceId".
    const bool scene = renameField(settings, "scene", oldName, newName);
    // For a group as for OBS before: its old name is the key's scene or else its source.
    const bool source = (isScene || !scene) && renameField(settings, "sourceId", oldName, newName);
    return scene || source;
}

bool OBSSettingsRename::inputRenamed(const QString &actionUUID, QJsonObject &settings, const QString &oldName,
                                     const QString &newName)
{
    if (actionUUID == OBSKeyActions::actionUUID("mixeraudio"))
        return renameField(settings, "mixerSourceId", oldName, newName);
    if (actionUUID == OBSKeyActions::actionUUID("source"))
        return renameField(settings, "sourceId", oldName, newName);
    return false;
}
