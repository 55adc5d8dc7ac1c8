#pragma once

#include <QList>

struct ActionData;
class KeyCustomImages;
class KeyData;
class KeyDrop;
class KeyInstall;
class KeyPlacement;
class KeyPluginEvents;
class KeyTriggerSlots;
class OVActionCanvasLabel;

// Empties a key: asks first, tells the plugin and inspector, removes its entries, pictures and child profile.
class KeyDeleting
{
public:
    KeyDeleting(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, const KeyDrop &drop,
                KeyPluginEvents &pluginEvents, KeyInstall &install, KeyCustomImages &customImages,
                const KeyTriggerSlots &triggerSlots);

    // Ask unless their setting is off; a confirmed "AskNoMore" turns the setting off.
    static bool confirmDelete();
    static bool confirmReplace();
    // The user's Delete on the key: asked, then emptied; a list or strip item ignores it.
    void request();
    // Asks once for the keys that hold an action, then empties each of them: a Delete on a selection.
    static void requestMany(const QList<OVActionCanvasLabel *> &keys);
    // Empties the key and its stored entries; nothing on a locked keyboard page.
    void remove();
    // Deletes the child profile of a folder or action-ring action; the store checks the name.
    void deleteOwnedChildProfile(const ActionData &action);

private:
    OVActionCanvasLabel &key;
    KeyData &data;
    KeyPlacement &placement;
    const KeyDrop &drop;
    KeyPluginEvents &pluginEvents;
    KeyInstall &install;
    KeyCustomImages &customImages;
    const KeyTriggerSlots &triggerSlots;
};
