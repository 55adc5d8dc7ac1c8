#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What a built-in action starts with when it is put on a key: its default Settings, the default
// hotkey entry, the renames of older state keys and the state pictures of knobs on some models.
class BuiltInActionDefaults
{
public:
    // The default Settings of the identifier; false when the identifier keeps the Settings it came
    // with (folders, open-applications and the identifiers without a row are completed elsewhere).
    static bool settingsFor(const QString &uuid, QJsonObject *settings);
    // One hotkey entry for the key code (-1: no key).
    static QJsonObject defaultHotkeyEntry(int keyCode);
    // The state with its older key names renamed; a value that is not an object gives an empty one.
    static QJsonObject renameLegacyStateKeys(const QJsonValue &state);
    // The "Image" every state of a knob gets on the knob-image models; empty when the state keeps its own.
    static QString knobStateImage(const QString &model, const QString &controller, const QString &uuid);
};
