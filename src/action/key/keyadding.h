#pragma once

#include "actiondata.h"

#include <QString>

class KeyCustomImages;
class KeyData;
class KeyDrop;
class KeyFace;
class KeyHotkeys;
class KeyInstall;
class KeyPlacement;
class KeyPress;
class KeyTriggerSlots;
class OVActionCanvasLabel;

// Puts a new action on the key: its defaults, state repairs and place in the pages, stored, sent and shown.
class KeyAdding
{
public:
    KeyAdding(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyFace &face, KeyDrop &drop,
              KeyCustomImages &customImages, const KeyTriggerSlots &triggerSlots, KeyHotkeys &hotkeys,
              KeyInstall &install, KeyPress &press);

    // An action from the library or a drop: completed, stored on its pages and shown in the inspector.
    void add(ActionData action);
    // A hotkey action of keyCode with the state picture (a custom picture file is copied in);
    // false when the key takes no hotkey.
    bool addHotkey(const QString &customImagePath, const QString &stateImagePath, int keyCode, bool showInspector);
    // Gives the action a new ActionID, installs, stores and sends it.
    void install(ActionData action, bool showInspector);
    // A folder action's child profile, named in its Settings; false, with nothing made, when the key
    // has no profile to put the child under.
    bool fillFolderSettings(ActionData &action);

    // A knob's page-change action on the families that keep it on every page of the profile.
    static bool isOnEveryPage(const QString &model, const QString &controller, const QString &uuid);

private:
    OVActionCanvasLabel &key;
    KeyData &data;
    KeyPlacement &placement;
    KeyFace &face;
    KeyDrop &drop;
    KeyCustomImages &customImages;
    const KeyTriggerSlots &triggerSlots;
    KeyHotkeys &hotkeys;
    KeyInstall &keyInstall;
    KeyPress &keyPress;
};
