/*
 * Decides whether a scene is a protected built-in one from the model's family, the profile's tag
 * or name, and a mark in its manifest.
 */
#include "keyboardscenes.h"

#include "devicedatasheet.h"
#include "profileinformation.h"
#include "utilities.h"

bool KeyboardScenes::isKeyboardFamily(const QString &model)
{
    const int family = DeviceDatasheet::getOriginType(model);
    return family == keyboardFamily || family == groupFamily;
}

const QStringList &KeyboardScenes::groupNames()
{
    static const QStringList names{QStringLiteral("TimeTheme"),      QStringLiteral("Typing Effect"),
                                   QStringLiteral("Mini Game"),      QStringLiteral("Onboard Macros"),
                                   QStringLiteral("Editable Macro"), QStringLiteral("Keyboard")};
    return names;
}

bool KeyboardScenes::hasKeyboardMark(const QString &profilePath)
{
    return !profilePath.isEmpty() && Utilities::hasIsKeyBoardField(profilePath + QStringLiteral("/manifest.json"), nullptr);
}

bool KeyboardScenes::isProtected(const ProfileInformation &profile, const QString &model)
{
    if (!isKeyboardFamily(model))
        return false;
    // A matching tag is enough by itself. A matching name also needs the manifest mark, so an
    // ordinary scene called "Keyboard" stays unprotected, and the manifest is read only in that
    // last case.
    if (groupNames().contains(profile.NameTag))
        return true;
    return groupNames().contains(profile.Name) && hasKeyboardMark(profile.profilePath);
}
