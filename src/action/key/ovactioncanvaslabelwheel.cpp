#include "ovactioncanvaslabel.h"

#include "keyplacement.h"
#include "keywheel.h"

// The action wheel and trigger (keywheel.cpp), and the item pictures their faces are made of.

void OVActionCanvasLabel::paintImages() { m_wheel->paint(); }

void OVActionCanvasLabel::playImages(int direction, bool finished) { m_wheel->play(direction, finished); }

// The 176 x 112 faces of the action wheel at rest and of the action trigger; null without items.
QImage OVActionCanvasLabel::getActionWheelImage(bool) { return m_wheel->wheelFace(); }

QImage OVActionCanvasLabel::getActionTriggerImage(bool) { return m_wheel->triggerFace(); }

// The pictures of the given items drawn as keypad pictures (null for a missing item); all items.
QList<QImage> OVActionCanvasLabel::keypadItemImages(const QList<int> &items)
{
    // The items are drawn as keypad pictures, whatever the key sits on.
    const QString own = getController();
    m_placement->setController(QStringLiteral("Keypad"));
    QList<QImage> pictures;
    for (int item : items)
        pictures.append(getMultiActionSendItemImage(item));
    m_placement->setController(own);
    return pictures;
}

QList<int> OVActionCanvasLabel::allItems() const
{
    QList<int> items;
    for (int i = 0; i < actionData.Actions.size(); ++i)
        items.append(i);
    return items;
}
