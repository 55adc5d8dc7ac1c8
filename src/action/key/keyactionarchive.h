#pragma once

#include <QString>

struct ActionData;
class QDateTime;

// The archive a key's action is dragged out of the program as: a folder with the action's
// manifest.json, its state pictures under Images and a folder key's child profile under
// profiles/<ProfileUUID>, packed into "<Name>_<yyyyMMddhhmmss>.OVAction". Names from the action never
// leave the folders they belong to.
namespace KeyActionArchive {
// The action's Name as one visible file-name component; "Action" when nothing usable is left.
QString fileNameOf(const QString &name);
// Builds the archive inside folder from the key's profile and main profile folders and waits for the
// packing; the archive's path, empty when it could not be made.
QString pack(const ActionData &action, const QString &profilePath, const QString &mainProfilePath,
             const QString &folder, const QDateTime &stamp);
}
