#pragma once

#include <QString>
#include <QStringList>

struct ProfileInformation;

// The built-in keyboard scenes of the two keyboard families: listed apart, never removed, moved,
// renamed or copied.
namespace KeyboardScenes {
constexpr int keyboardFamily = 9;
constexpr int groupFamily = 14;
// Hardware families 9 and 14.
bool isKeyboardFamily(const QString &model);
// Family 14's group scenes in their fixed order.
const QStringList &groupNames();
// The profile's manifest has the key "IsKeyBoard".
bool hasKeyboardMark(const QString &profilePath);
// A built-in scene of the model: family 9's "Keyboard" or a family-14 group scene, marked.
bool isProtected(const ProfileInformation &profile, const QString &model);
}
