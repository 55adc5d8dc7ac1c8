/*
 * Paints one filled shape: a dot while the widget has its default width, a rounded bar at other
 * widths. A changed colour or width shows at the next repaint.
 */
#include "myhline.h"

#include <QPainter>

MyHLine::MyHLine(QWidget *parent)
    : QWidget(parent)
{
    setDefaultSize();
}

void MyHLine::setDefaultSize() { setGeometry(QRect(pos(), m_defaultSize)); }
QSize MyHLine::defaultSize() const { return m_defaultSize; }
QColor MyHLine::backgroundColor() const { return m_colour; }

// This is also the property's write function, so an animation on backgroundColor repaints at each
// step.
void MyHLine::setBackgroundColor(const QColor &colour)
{
    m_colour = colour;
    update();
}

void MyHLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    // A dot at the default width, else a bar with semicircular ends.
    if (width() == m_defaultSize.width())
        painter.drawEllipse(QRect(0, 0, width(), height()));
    else
        painter.drawRoundedRect(QRect(0, 0, width(), height()), height() / 2, height() / 2);
}
