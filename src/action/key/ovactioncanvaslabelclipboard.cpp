#include "ovactioncanvaslabel.h"

#include "keycopypaste.h"

// The clipboard of the action-trigger editor's slot keys: forwarded to the key's copy-and-paste part.

void OVActionCanvasLabel::myCopy() { m_copyPaste->copyToClipboard(); }

bool OVActionCanvasLabel::havePasteData() { return m_copyPaste->clipboardTaken(); }

void OVActionCanvasLabel::myPaste() { m_copyPaste->pasteClipboard(); }
