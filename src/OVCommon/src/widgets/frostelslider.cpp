/*
 * Paints a 175-pixel-wide horizontal slider by handing itself to paintRoundSlider with its groove
 * height and handle radius; the setters store a new size and schedule a repaint, and skip both
 * when nothing changes.
 */
#include "frostelslider.h"

#include "roundslider.h"

#include <QPainter>

FrostelSlider::FrostelSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setFixedWidth(175);
}

void FrostelSlider::setGrooveHeight(int height)
{
    if (m_grooveHeight == height)
        return;
    m_grooveHeight = height;
    update();
}

void FrostelSlider::setHandleRadius(int radius)
{
    if (m_handleRadius == radius)
        return;
    m_handleRadius = radius;
    update();
}

void FrostelSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRoundSlider(painter, *this, m_grooveHeight, m_handleRadius, false);
}
