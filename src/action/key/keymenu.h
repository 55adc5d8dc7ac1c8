#pragma once

#include <QList>

class OVActionCanvasLabel;
class QMenu;
class QMimeData;

// The key's context menu: its entries, and the copy and paste they run on the main window's copy list.
class KeyMenu
{
public:
    explicit KeyMenu(OVActionCanvasLabel &key);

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
};
