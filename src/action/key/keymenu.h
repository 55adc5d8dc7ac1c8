#pragma once

#include <QList>

class KeyBackgroundDoors;
class KeyCopyPaste;
class KeyData;
class KeyDeviceCommands;
class KeyPlacement;
class KeyTriggerSlots;
class OVActionCanvasLabel;
class QMenu;
class QMimeData;

// The key's context menu: its entries, and the copy and paste they run on the main window's copy list.
class KeyMenu
{
public:
    KeyMenu(OVActionCanvasLabel &key, const KeyData &data, const KeyPlacement &placement,
            const KeyDeviceCommands &commands, const KeyTriggerSlots &triggerSlots, KeyCopyPaste &copyPaste,
            KeyBackgroundDoors &backgroundDoors);

    // The main window's copy list for a key of a live device view; null for other keys.
    QList<QMimeData *> *deviceCopyList() const;
    // Copy and Paste on a key of the device picture: the copy list refilled with this key's record,
    // or its first record pasted here; a trigger slot's key copies and pastes its own way.
    void copyAction();
    void pasteAction();
    // The menu's entries for this key; show opens it at the cursor.
    void build(QMenu &menu);
    void show();

private:
    OVActionCanvasLabel &m_key;
    const KeyData &m_data;
    const KeyPlacement &m_placement;
    const KeyDeviceCommands &m_commands;
    const KeyTriggerSlots &m_triggerSlots;
    KeyCopyPaste &m_copyPaste;
    KeyBackgroundDoors &m_backgroundDoors;
};
