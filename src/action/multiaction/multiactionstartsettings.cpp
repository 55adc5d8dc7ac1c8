#include "multiactionstartsettings.h"

#include "actiondata.h"
#include "builtinactiondefaults.h"

#include <QJsonArray>
#include <QSet>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");

// The built-in actions an item starts with Settings of its own for (without the common prefix);
// all but the close action start as they do on a key.
const QSet<QString> &preparedTypes()
{
    static const QSet<QString> types{
        "system.website", "system.hotkey", "system.super.hotkey", "hardware.system.hotkey", "system.hotkeySwitch",
        "system.open", "system.close", "system.text", "hardware.system.text", "system.password",
        "hardware.system.password", "system.multimedia", "system.volume", "soundboard.playaudio", "obsstudio.scene",
        "obsstudio.source", "obsstudio.mixeraudio", "vmix.shortcut", "youtube.chatmessage"};
    return types;
}
}

namespace MultiActionStartSettings {
QJsonObject forType(const QString &actionType)
{
    const QString name = actionType.mid(prefix.size());
    if (!actionType.startsWith(prefix) || !preparedTypes().contains(name))
        return QJsonObject();
    if (name == QLatin1String("system.close"))
        return QJsonObject{{"path", ""}, {"forceOut", false}};
    QJsonObject settings;
    BuiltInActionDefaults::settingsFor(actionType, &settings);
    // An item's hotkey starts on its first entry.
    if (isHotkey(actionType))
        settings.insert("hotkeyRadioButtonIndex", 0);
    return settings;
}

bool isHotkey(const QString &actionType)
{
    return actionType == prefix + "system.hotkey" || actionType == prefix + "system.super.hotkey"
           || actionType == prefix + "hardware.system.hotkey";
}

void applyKnobPicture(ActionData &action, int hardwareFamily)
{
    if (action.States.isEmpty())
        return;
    if (hardwareFamily == 8)
        action.States.replace(0, QJsonObject{{"Image", "Images/Yabbetpro_Knob_btn_custom_trigger_hotkey"}});
    else if (hardwareFamily == 6)
        action.States.replace(0, QJsonObject{{"Image", "Images/Yabbet_Knob_btn_custom_trigger_hotkey"}});
}
}
