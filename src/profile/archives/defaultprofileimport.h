#pragma once

#include <QString>

class OVProfileManager;

// The import of one shipped default archive, waiting for it: unpacked into a new profile folder in
// a nested event loop of at most 10 s, then loaded, named and registered.
namespace DefaultProfileImport {
inline constexpr int waitMs = 10000;

// Imports the archive. With a model, the profile is bound to that model when it is of the model's
// hardware family; the serial number, when not empty, binds it to that device. False when nothing
// was imported (nothing is left behind then).
bool importArchive(OVProfileManager *store, const QString &archive, const QString &model,
                   const QString &serialNumber);
}
