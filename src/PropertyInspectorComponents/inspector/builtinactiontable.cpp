#include "builtinactiontable.h"

#include <QSet>

bool BuiltinActionTable::isBuiltin(const QString &actionUUID)
{
    static const QString prefix = QStringLiteral("com.verrow.orvane.");
    static const QSet<QString> suffixes = {
        "profile.backtoparent", "profile.openchild", "profile.rotate", "page.previous", "page.next", "page.change",
        "page.indicator", "page.goto", "quickcontrol.microphone", "device.brightness", "system.website",
        "system.hotkey", "system.super.hotkey", "hardware.system.hotkey", "obsstudio.shortcutup",
        "obsstudio.shortcutdn", "system.hotkeySwitch", "system.open", "system.openApps", "system.close",
        "system.text", "hardware.system.text", "system.password", "hardware.system.password", "mouse.event",
        "system.multimedia", "system.volume", "soundboard.playaudio", "soundboard.stopaudioplay",
        "touchbar.dispatchcenter", "touchbar.focusonsearch", "touchbar.siri", "touchbar.notificationcenter",
        "touchbar.dndmode", "touchbar.screenshot", "touchbar.dictation", "touchbar.inputmethod",
        "touchbar.launchpad", "touchbar.showdesktop", "touchbar.desktopsaver", "touchbar.screenlock",
        "touchbar.sleep", "touchbar.increasescreenbrightness", "touchbar.decreasescreenbrightness",
        "touchbar.previoustrack", "touchbar.fastrewind", "touchbar.playpause", "touchbar.fastforward",
        "touchbar.nexttrack", "touchbar.volumeup", "touchbar.volumedown", "touchbar.mute", "touchbar.volume",
        "touchbar.screen.brightness", "multiactions.routine", "multiactions.random", "multiactions.LunBo",
        "multiactions.toggle", "multiactions.ActionWheel", "multiactions.ActionTrigger",
        "system.KnobOperatingGroup", "obsstudio.record", "obsstudio.stream", "obsstudio.virtualcamera",
        "obsstudio.scene", "obsstudio.source", "obsstudio.mixeraudio", "obsstudio.studiomode",
        "obsstudio.screenshot", "obsstudio.transition", "youtube.chatmessage", "youtube.viewers", "network.udp",
        "actionRing"};
    return actionUUID.startsWith(prefix) && suffixes.contains(actionUUID.mid(prefix.size()));
}
