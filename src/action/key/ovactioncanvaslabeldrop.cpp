/*
 * Carries out drops through m_drop, which also takes down or replaces the action already on the
 * key.
 */
#include "ovactioncanvaslabel.h"

#include "keydrop.h"

void OVActionCanvasLabel::takeDownAction(bool deleting) { m_drop->takeDownAction(deleting); }

bool OVActionCanvasLabel::replaceCurrentAction(bool libraryDrop) { return m_drop->replaceCurrentAction(libraryDrop); }

// Called on the class, so the message depends on no state of this key.
void OVActionCanvasLabel::tellCannotAddFolder() { KeyDrop::tellCannotAddFolder(); }

bool OVActionCanvasLabel::childProfilePossible() const { return m_drop->childProfilePossible(); }

OVActionCanvasLabel::DropResult OVActionCanvasLabel::dropLibraryAction(const QMimeData *data)
{
    return m_drop->dropLibraryAction(data);
}

// Qt delivers a drop only after the drag was accepted on entering.
void OVActionCanvasLabel::dropEvent(QDropEvent *event) { m_drop->drop(event); }
