/*
 * Hands copying and pasting of keys to m_copyPaste, with two exceptions. ownsChildProfile is
 * answered by a static function and needs no such part, and installNewAction goes to m_adding,
 * since it puts in a given action and needs no copy record.
 */
#include "ovactioncanvaslabel.h"

#include "keyadding.h"
#include "keycopypaste.h"

// Copy records of keys and their paste: forwarded to the key's copy-and-paste part.

bool OVActionCanvasLabel::ownsChildProfile(const QString &uuid) { return KeyCopyPaste::ownsChildProfile(uuid); }

void OVActionCanvasLabel::MultiMyCopy(QList<QMimeData *> *list) { m_copyPaste->copyTo(list); }

QString OVActionCanvasLabel::copyPictureIn(const QString &source) { return m_copyPaste->copyPictureIn(source); }

bool OVActionCanvasLabel::pasteChildProfile(ActionData &action, const QMimeData *record, bool sameDevice)
{
    return m_copyPaste->pasteChildProfile(action, record, sameDevice);
}

void OVActionCanvasLabel::replaceWithRecord(const QMimeData *record, const QSet<QString> &recordedPictures)
{
    m_copyPaste->replaceWithRecord(record, recordedPictures);
}

bool OVActionCanvasLabel::MultiMyPaste(QMimeData *data, bool showInspector)
{
    return m_copyPaste->paste(data, showInspector);
}

void OVActionCanvasLabel::installNewAction(ActionData action, bool showInspector)
{
    // The action came in by value, so it can be moved on without a second copy; it must not be
    // read after this line.
    m_adding->install(std::move(action), showInspector);
}
