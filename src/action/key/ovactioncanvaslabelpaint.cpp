/*
 * Draws the key through m_face, which also keeps the look: selection, hosted state, border widths,
 * corner radii, gaps and background pictures.
 */
#include "ovactioncanvaslabel.h"

#include "keyface.h"

#include <QEvent>

void OVActionCanvasLabel::paintEvent(QPaintEvent *event)
{
    // The face paints first and returns false when it leaves the painting to QLabel, so the two
    // never paint the same event over each other from here.
    if (!m_face->paint())
        QLabel::paintEvent(event);
}

void OVActionCanvasLabel::changeEvent(QEvent *event)
{
    // QLabel takes in the change first, so the face reacts to a label that is already up to date.
    // It is given only the event's type.
    QLabel::changeEvent(event);
    m_face->changed(event->type());
}

void OVActionCanvasLabel::changeStyles(bool selected) { m_face->changeStyles(selected); }

void OVActionCanvasLabel::setHostedItem(bool hosted) { m_face->setHostedItem(hosted); }
bool OVActionCanvasLabel::isHostedItem() const { return m_face->isHostedItem(); }
qreal OVActionCanvasLabel::getKeypadBorderWidth() const { return m_face->keypadBorderWidth(); }
qreal OVActionCanvasLabel::getKeypadCornerRadius() const { return m_face->keypadCornerRadius(); }
qreal OVActionCanvasLabel::getKnobBorderWidth() const { return m_face->knobBorderWidth(); }
qreal OVActionCanvasLabel::getKnobCornerRadius() const { return m_face->knobCornerRadius(); }

void OVActionCanvasLabel::setGridGap(int gap) { m_face->setGridGap(gap); }
void OVActionCanvasLabel::setStripGap(int gap) { m_face->setStripGap(gap); }

void OVActionCanvasLabel::setKeypadBackgroundPixmap(const QPixmap &picture)
{
    m_face->setKeypadBackgroundPixmap(picture);
}

void OVActionCanvasLabel::setKnobBackgroundPixmap(const QPixmap &picture)
{
    m_face->setKnobBackgroundPixmap(picture);
}
