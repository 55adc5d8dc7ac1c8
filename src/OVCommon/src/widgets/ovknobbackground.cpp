/*
 * Paints a shaded ring across the whole widget and then a smaller disc of the knob colour on top
 * of it. The constructor fills the area around the ring with the same colour through a style
 * sheet.
 */
#include "ovknobbackground.h"

#include <QConicalGradient>
#include <QPainter>

OVKnobBackground::OVKnobBackground(const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setStyleSheet(QStringLiteral("QWidget { border: none; background-color: %1; }").arg(m_color.name(QColor::HexRgb)));
}

void OVKnobBackground::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(m_color);

    // The gradient turns about the widget's top left corner, so the widget lies in its last
    // quarter turn: stops 0.75 to 1.0 shade the ring.
    QConicalGradient ring(0, 0, 0);
    ring.setColorAt(0.0, Qt::transparent);
    ring.setColorAt(0.75, QColor(75, 75, 75));
    ring.setColorAt(0.8, QColor(35, 35, 35));
    ring.setColorAt(0.85, Qt::black);
    ring.setColorAt(0.88, QColor(75, 75, 75));
    ring.setColorAt(0.9, QColor(110, 110, 110));
    ring.setColorAt(0.95, QColor(35, 35, 35));
    ring.setColorAt(1.0, Qt::black);
    painter.setBrush(ring);
    painter.drawEllipse(QRect(0, 0, width(), height()));

    // The disc takes 80 percent of each side and sits one pixel right and down of centre: width
    // 100 gives w 80 and left edge 11.
    const int w = int(width() * 0.8);
    const int h = int(height() * 0.8);
    painter.setBrush(m_color);
    painter.drawEllipse(QRect((width() - w) / 2 + 1, (height() - h) / 2 + 1, w, h));
}
