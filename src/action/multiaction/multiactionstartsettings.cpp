#include "multiactionstartsettings.h"

#include "actiondata.h"
#include "builtinactiondefaults.h"

#include <QHash>
#include <QJsonArray>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");

QJsonArray threeBlankHotkeys()
{
    const QJsonObject entry = BuiltInActionDefaults::defaultHotkeyEntry(-1);
    return QJsonArray{entry, entry, entry};
}

// Action type without the common prefix to its starting Settings.
const QHash<QString, QJsonObject> &table()
{
    static const QHash<QString, QJsonObject> rows = [] {
        const QJsonObject hotkey{{"Coalesce", true}, {"Hotkeys", threeBlankHotkeys()}, {"hotkeyRadioButtonIndex", 0}};
        const QJsonObject text{{"isSendingEnter", false}, {"pastedText", ""}};
        const QJsonObject actionIdx{{"actionIdx", 0}};
        return QHash<QString, QJsonObject>{
            {"system.website", {{"openInBrowser", true}, {"path", ""}}},
            {"system.hotkey", hotkey},
            {"system.super.hotkey", hotkey},
            {"hardware.system.hotkey", hotkey},
            {"system.hotkeySwitch", {{"Coalesce", true}, {"Index", 0}, {"Hotkeys", threeBlankHotkeys()}}},
            {"system.open", {{"path", ""}}},
            {"system.close", {{"path", ""}, {"forceOut", false}}},
            {"system.text", text},
            {"hardware.system.text", text},
            {"system.password", text},
            {"hardware.system.password", text},
            {"system.multimedia", actionIdx},
            {"system.volume", actionIdx},
            {"soundboard.playaudio",
             {{"actionType", 0}, {"fadeType", 0}, {"fadeDuration", 1}, {"outputType", ""}, {"path", ""}, {"volume", 50}}},
            {"obsstudio.scene", {{"sceneCollection", ""}, {"scene", ""}}},
            {"obsstudio.source",
             {{"sceneCollection", ""}, {"sceneId", ""}, {"sceneItemId", ""}, {"sourceId", ""}, {"groupSourceId", ""}}},
            {"obsstudio.mixeraudio", {{"sceneCollection", ""}, {"mixerSourceId", ""}}},
            {"vmix.shortcut", {{"shortcutIdx", 0}}},
            {"youtube.chatmessage", {{"chatmessage", ""}}},
        };
    }();
    return rows;
}
}

namespace MultiActionStartSettings {
QJsonObject forType(const QString &actionType)
{
    if (!actionType.startsWith(prefix))
        return QJsonObject();
    return table().value(actionType.mid(prefix.size()));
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
