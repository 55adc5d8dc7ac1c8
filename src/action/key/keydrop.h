#pragma once

#include <QString>

class KeyCarousel;
class KeyCustomImages;
class KeyData;
class KeyDeviceCommands;
class KeyFace;
class KeyInstall;
class KeyMove;
class KeyMultiAction;
class KeyPlacement;
class KeyPluginEvents;
class KeyPluginPictures;
class KeyPointer;
class KeyTriggerSlots;
class OVActionCanvasLabel;
class QDragEnterEvent;
class QDropEvent;
class QMimeData;

// Which drags the key takes (library actions, moved keys of its kind, files) and what their drop does.
class KeyDrop
{
public:
    // What a drop did: placed an action, left the key as it was (the drop accepted), or refused it.
    enum class DropResult { Placed, Kept, Refused };

    KeyDrop(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyPointer &pointer,
            KeyCarousel &carousel, KeyMove &move, KeyFace &face, KeyMultiAction &multiAction,
            KeyPluginEvents &pluginEvents, KeyPluginPictures &pluginPictures, KeyInstall &install,
            KeyCustomImages &customImages, KeyTriggerSlots &triggerSlots, KeyDeviceCommands &commands);

    // Accepts a drag the key takes and remembers what it carries.
    void dragEnter(QDragEnterEvent *event);
    // Places what the accepted drag carries; dropFromHost first takes the drag of a view that hosts the key.
    void drop(QDropEvent *event);
    void dropFromHost(QDropEvent *event);

    // Whether the key's main profile is a keyboard page; false without a device view.
    bool showsKeyboardPage() const;
    // A keyboard model showing a keyboard page: its keys take no drag and keep their actions.
    bool keyboardPageLocked() const;
    // Page and profile navigation need more than one page or profile to go to.
    bool navigationPossible(const QString &uuid) const;
    // A refusal for want of pages or profiles is told once per drag.
    bool takesLibraryAction(QMimeData *data);
    // A file or folder the key opens, or a link opened as it stands; only keypad keys take them.
    bool takesFile(const QString &path);
    bool takesKey(QMimeData *data);

    // Stops what the key's action runs and tells the plugins it leaves (deleting: also "deleteAction").
    void takeDownAction(bool deleting);
    // Empties the key for a dropped library action or file; false when the user keeps the old one.
    bool replaceCurrentAction(bool libraryDrop);
    DropResult dropLibraryAction(const QMimeData *data);
    // The dropped file as an open action.
    DropResult dropFile();
    // Whether the key's page has the profile a folder's child goes under, and the "CanNotAddDir" box.
    bool childProfilePossible() const;
    static void tellCannotAddFolder();

private:
    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    KeyPlacement &m_placement;
    KeyPointer &m_pointer;
    KeyCarousel &m_carousel;
    KeyMove &m_move;
    KeyFace &m_face;
    KeyMultiAction &m_multiAction;
    KeyPluginEvents &m_pluginEvents;
    KeyPluginPictures &m_pluginPictures;
    KeyInstall &m_install;
    KeyCustomImages &m_customImages;
    KeyTriggerSlots &m_triggerSlots;
    KeyDeviceCommands &m_commands;
    // What the drag over the key carries: a library action or moved key, or a file or link.
    QMimeData *m_carried = nullptr;
    bool m_carriesFile = false;
    bool m_fileIsLink = false;
};
