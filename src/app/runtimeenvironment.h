#pragma once

#include <QString>
#include <QStringList>

// Prepares <AppData> before any service reads it: the resets the user asked for, the data folders,
// a current device the edition supports, the local database tables, the version record and the
// default plugins.
namespace RuntimeEnvironment {

// The folders under <AppData>, in creation order.
QStringList dataFolders();
void check();
// Deletes the listed profile folders; anything outside <AppData>/profiles is refused and logged.
void resetCurrentDeviceData(const QStringList &paths);

} // namespace RuntimeEnvironment
