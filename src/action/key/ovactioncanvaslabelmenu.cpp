#include "ovactioncanvaslabel.h"

#include "keymenu.h"

// Despite const, the caller gets a modifiable list, so a change made through the pointer affects
// whoever else uses that list.
QList<QMimeData *> *OVActionCanvasLabel::deviceCopyList() const { return m_menu->deviceCopyList(); }

void OVActionCanvasLabel::copyAction() { m_menu->copyAction(); }

void OVActionCanvasLabel::pasteAction() { m_menu->pasteAction(); }

void OVActionCanvasLabel::buildMenu(QMenu &menu) { m_menu->build(menu); }

void OVActionCanvasLabel::showMenu() { m_menu->show(); }
