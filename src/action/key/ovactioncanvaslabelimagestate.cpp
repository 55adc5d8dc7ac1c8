/*
 * Reads, sets and resets the key's chosen image through m_pictureChoice, where the choice for a
 * state or an item is made.
 */
#include "ovactioncanvaslabel.h"

#include "keypicturechoice.h"

QString OVActionCanvasLabel::getImage(int state, bool followIndex, int item)
{
    return m_pictureChoice->image(state, followIndex, item);
}

void OVActionCanvasLabel::setImage(const QString &name) { m_pictureChoice->setImage(name); }

void OVActionCanvasLabel::resetImage() { m_pictureChoice->reset(); }
