#pragma once

#include <QList>
#include <QSet>
#include <QString>

struct ActionData;
class KeyAdding;
class KeyCarousel;
class KeyCustomImages;
class KeyData;
class KeyDeleting;
class KeyDrop;
class KeyPlacement;
class OVActionCanvasLabel;
class QMimeData;

// Copies the key's action with its pictures and child profile, and pastes copies from the copy list or clipboard.
class KeyCopyPaste
{
public:
    KeyCopyPaste(OVActionCanvasLabel &key, KeyData &data, KeyAdding &adding, KeyDeleting &deleting,
                 const KeyPlacement &placement, KeyDrop &drop, KeyCustomImages &customImages, KeyCarousel &carousel);

    // Appends a copy record of the key's action to the list; nothing for an empty key.
    void copyTo(QList<QMimeData *> *list);
    // Pastes a copy record onto the key; false when the key refuses it or the paste failed.
    bool paste(const QMimeData *record, bool showInspector);
    // The action-trigger editor's clipboard: a record of this key on the system clipboard, whether
    // the clipboard holds one this key takes, and its paste (as often as asked).
    void copyToClipboard();
    bool clipboardTaken() const;
    void pasteClipboard();

    // Folder and action-ring actions: a paste copies the child profile behind them.
    static bool ownsChildProfile(const QString &uuid);
    // A picture file copied into this key's Images under a new name; empty when it failed.
    QString copyPictureIn(const QString &source);
    // The child profile of a pasted folder or action-ring key, copied under a new name into the
    // action; sameDevice: only when the record was copied from a device of this key's model.
    bool pasteChildProfile(ActionData &action, const QMimeData *record, bool sameDevice);
    // The replaced action leaves: its plugin told, its child profile and its pictures removed unless
    // the record names them.
    void replaceWithRecord(const QMimeData *record, const QSet<QString> &recordedPictures);

private:
    // A copy record of the action (its controller filled in first) and of the key's main profile.
    QMimeData *newRecord();

    OVActionCanvasLabel &key;
    KeyData &data;
    KeyAdding &adding;
    KeyDeleting &deleting;
    const KeyPlacement &placement;
    KeyDrop &drop;
    KeyCustomImages &customImages;
    KeyCarousel &carousel;
};
