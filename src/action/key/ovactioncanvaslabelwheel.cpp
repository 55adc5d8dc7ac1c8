#include "ovactioncanvaslabel.h"

#include "keywheel.h"

// The action wheel and trigger (keywheel.cpp), and the item pictures their faces are made of.

void OVActionCanvasLabel::paintImages() { m_wheel->paint(); }

void OVActionCanvasLabel::playImages(int direction, bool finished) { m_wheel->play(direction, finished); }

// The 176 x 112 faces of the action wheel at rest and of the action trigger; null without items.
QImage OVActionCanvasLabel::getActionWheelImage(bool) { return m_wheel->wheelFace(); }

QImage OVActionCanvasLabel::getActionTriggerImage(bool) { return m_wheel->triggerFace(); }

QList<QImage> OVActionCanvasLabel::keypadItemImages(const QList<int> &items)
{
    return m_wheel->keypadItemImages(items);
}

QList<int> OVActionCanvasLabel::allItems() const { return m_wheel->allItems(); }
