#pragma once

#include <QJsonObject>
#include <QStringList>

// A profile's application bindings in its manifest: "AppIdentifier0", "AppIdentifier1", ... one key
// per entry; "*" in any entry makes the profile its model's default scene.
namespace AppBindings {
// The entries a user picks applications for.
inline constexpr int shownSlots = 3;
// The entry that holds the default-scene mark "*" while the first shown slot binds an application.
inline constexpr int defaultSceneSlot = 3;

// The shown slots, and the default-scene entry when the manifest has one.
QStringList read(const QJsonObject &manifest);
// Writes one key per entry and drops numbered keys beyond them, so a removed binding stays removed.
void write(QJsonObject &manifest, const QStringList &identifiers);
}
