#pragma once

#include <QString>

// The panel each built-in action type gets in the inspector; every other type is a plugin action and
// shows its plugin's page.
class BuiltinActionTable
{
public:
    enum class Panel {
        None,            // header and title only
        Tip,             // a fixed tip of what the key does
        FolderCount,
        ProfileSwitch,
        PageSelector,
        Microphone,
        Brightness,
        Website,
        Hotkey,
        HotkeySwitch,
        OpenFile,        // also closing an application
        RunningApps,
        Text,
        Password,
        Mouse,
        Sound,
        TouchbarHeader,  // the touch-bar category only
        TouchbarShortcut,
        MultiAction,     // also the knob operation group
        Obs,
        VideoLive,
        Network,
        ActionRing,
        Delay,           // an item of a multi-action only
        PluginPage,
    };

    // What the panel shows of a type: the panel and, for tips and shortcuts, its text.
    struct PanelFill
    {
        Panel panel = Panel::PluginPage;
        const char *textKey = nullptr; // translation key; null for a text shown as it is
        const char *text = nullptr;    // the text, or the translation's fallback
    };

    // The fill of a key's own action type (compared whole and case-sensitively).
    static PanelFill fill(const QString &actionUUID);
    // The fill of a multi-action item's type, which may also be a delay.
    static PanelFill itemFill(const QString &actionUUID);
    // Whether the type is one of the built-in actions.
    static bool isBuiltin(const QString &actionUUID);
    static bool isTouchbar(const QString &actionUUID);
};
