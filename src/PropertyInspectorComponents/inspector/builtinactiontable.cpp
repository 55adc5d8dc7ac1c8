#include "builtinactiontable.h"

#include <QHash>

namespace {
using Panel = BuiltinActionTable::Panel;
using PanelFill = BuiltinActionTable::PanelFill;

const QString prefix = QStringLiteral("com.verrow.orvane.");

const QHash<QString, PanelFill> &table()
{
    static const QHash<QString, PanelFill> rows{
        {"profile.backtoparent", {Panel::Tip, "dirReturnedTip", "Close the folder and return to the previous level."}},
        {"profile.openchild", {Panel::FolderCount}},
        {"profile.rotate", {Panel::ProfileSwitch}},
        {"page.previous",
         {Panel::Tip, "PreviousPageActionTip", "Go to the previous page\nif on the first page, switch to the last page."}},
        {"page.next", {Panel::Tip, "NextPageActionTip", "Go to the next page\nif on the last page, switch to the first page."}},
        {"page.change",
         {Panel::Tip, "ChangePageActionTip", "Turn left: Previous Page\nTurn right:Next Page\nPress: First Page"}},
        {"page.indicator", {Panel::Tip, "pageIndicatorTip", "The currently displayed page cannot be hidden."}},
        {"page.goto", {Panel::PageSelector}},
        {"quickcontrol.microphone", {Panel::Microphone}},
        {"device.brightness", {Panel::Brightness}},
        {"system.website", {Panel::Website}},
        {"system.hotkey", {Panel::Hotkey}},
        {"system.super.hotkey", {Panel::Hotkey}},
        {"hardware.system.hotkey", {Panel::Hotkey}},
        {"obsstudio.shortcutup", {Panel::Hotkey}},
        {"obsstudio.shortcutdn", {Panel::Hotkey}},
        {"system.hotkeySwitch", {Panel::HotkeySwitch}},
        {"system.open", {Panel::OpenFile}},
        {"system.openApps", {Panel::RunningApps}},
        {"system.close", {Panel::OpenFile}},
        {"system.text", {Panel::Text}},
        {"hardware.system.text", {Panel::Text}},
        {"system.password", {Panel::Password}},
        {"hardware.system.password", {Panel::Password}},
        {"mouse.event", {Panel::Mouse}},
        {"system.multimedia", {Panel::None}},
        {"system.volume", {Panel::None}},
        {"soundboard.playaudio", {Panel::Sound}},
        {"soundboard.stopaudioplay", {Panel::None}},
        {"touchbar.dispatchcenter", {Panel::TouchbarHeader}},
        {"touchbar.focusonsearch", {Panel::TouchbarShortcut, "CommandSpace", "⌘空格键"}},
        {"touchbar.siri", {Panel::TouchbarHeader}},
        {"touchbar.notificationcenter", {Panel::TouchbarShortcut, nullptr, "⌃⌥⌘T"}},
        {"touchbar.dndmode", {Panel::TouchbarShortcut, nullptr, "⌃⌥⌘W"}},
        {"touchbar.screenshot", {Panel::TouchbarHeader}},
        {"touchbar.dictation", {Panel::TouchbarShortcut, "ControlTwice", "连按两下Control键"}},
        {"touchbar.inputmethod", {Panel::TouchbarShortcut, "ControlSpace", "⌃空格键"}},
        {"touchbar.launchpad", {Panel::TouchbarHeader}},
        {"touchbar.showdesktop", {Panel::TouchbarShortcut, nullptr, "F11"}},
        {"touchbar.desktopsaver", {Panel::TouchbarHeader}},
        {"touchbar.screenlock", {Panel::TouchbarShortcut, nullptr, "⌃⌘Q"}},
        {"touchbar.sleep", {Panel::TouchbarHeader}},
        {"touchbar.increasescreenbrightness", {Panel::TouchbarHeader}},
        {"touchbar.decreasescreenbrightness", {Panel::TouchbarHeader}},
        {"touchbar.previoustrack", {Panel::TouchbarHeader}},
        {"touchbar.fastrewind", {Panel::TouchbarHeader}},
        {"touchbar.playpause", {Panel::TouchbarHeader}},
        {"touchbar.fastforward", {Panel::TouchbarHeader}},
        {"touchbar.nexttrack", {Panel::TouchbarHeader}},
        {"touchbar.volumeup", {Panel::TouchbarHeader}},
        {"touchbar.volumedown", {Panel::TouchbarHeader}},
        {"touchbar.mute", {Panel::TouchbarHeader}},
        {"touchbar.volume", {Panel::TouchbarHeader}},
        {"touchbar.screen.brightness", {Panel::TouchbarHeader}},
        {"multiactions.routine", {Panel::MultiAction}},
        {"multiactions.random", {Panel::MultiAction}},
        {"multiactions.LunBo", {Panel::MultiAction}},
        {"multiactions.toggle", {Panel::MultiAction}},
        {"multiactions.ActionWheel", {Panel::MultiAction}},
        {"multiactions.ActionTrigger", {Panel::MultiAction}},
        {"system.KnobOperatingGroup", {Panel::MultiAction}},
        {"obsstudio.record", {Panel::Obs}},
        {"obsstudio.stream", {Panel::Obs}},
        {"obsstudio.virtualcamera", {Panel::Obs}},
        {"obsstudio.scene", {Panel::Obs}},
        {"obsstudio.source", {Panel::Obs}},
        {"obsstudio.mixeraudio", {Panel::Obs}},
        {"obsstudio.studiomode", {Panel::Obs}},
        {"obsstudio.screenshot", {Panel::Obs}},
        {"obsstudio.transition", {Panel::Obs}},
        {"youtube.chatmessage", {Panel::VideoLive}},
        {"youtube.viewers", {Panel::VideoLive}},
        {"network.udp", {Panel::Network}},
        {"actionRing", {Panel::ActionRing}},
    };
    return rows;
}

const PanelFill *row(const QString &actionUUID)
{
    if (!actionUUID.startsWith(prefix))
        return nullptr;
    const auto found = table().constFind(actionUUID.mid(prefix.size()));
    return found == table().constEnd() ? nullptr : &found.value();
}
}

BuiltinActionTable::PanelFill BuiltinActionTable::fill(const QString &actionUUID)
{
    const PanelFill *found = row(actionUUID);
    return found ? *found : PanelFill{};
}

BuiltinActionTable::PanelFill BuiltinActionTable::itemFill(const QString &actionUUID)
{
    if (actionUUID == prefix + QStringLiteral("multiactions.delay"))
        return {Panel::Delay};
    return fill(actionUUID);
}

bool BuiltinActionTable::isBuiltin(const QString &actionUUID)
{
    return row(actionUUID) != nullptr;
}

bool BuiltinActionTable::isTouchbar(const QString &actionUUID)
{
    const Panel panel = fill(actionUUID).panel;
    return panel == Panel::TouchbarHeader || panel == Panel::TouchbarShortcut;
}
