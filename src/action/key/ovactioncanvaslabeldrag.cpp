/*
 * Answers whether the key can take what is dragged over it, with separate tests for a library
 * action, a file and another key. All of it is decided by m_drop.
 */
#include "ovactioncanvaslabel.h"

#include "keydrop.h"

bool OVActionCanvasLabel::CheckCurrentMainProfileHasKeyBoardField() { return m_drop->showsKeyboardPage(); }

bool OVActionCanvasLabel::keyboardPageLocked() { return m_drop->keyboardPageLocked(); }

bool OVActionCanvasLabel::navigationPossible(const QString &uuid) const { return m_drop->navigationPossible(uuid); }

bool OVActionCanvasLabel::takesLibraryAction(const QMimeData *data) { return m_drop->takesLibraryAction(data); }

bool OVActionCanvasLabel::takesFile(const QString &path) { return m_drop->takesFile(path); }

bool OVActionCanvasLabel::takesKey(QMimeData *data) { return m_drop->takesKey(data); }

void OVActionCanvasLabel::dragEnterEvent(QDragEnterEvent *event) { m_drop->dragEnter(event); }

// Lets a host pass on a drag that Qt delivered elsewhere. It ends in the same call as the
// protected handler, but dropEventPublic goes to dropFromHost, not to the drop used by dropEvent.
void OVActionCanvasLabel::dragEnterEventPublic(QDragEnterEvent *event) { m_drop->dragEnter(event); }

void OVActionCanvasLabel::dropEventPublic(QDropEvent *event) { m_drop->dropFromHost(event); }
