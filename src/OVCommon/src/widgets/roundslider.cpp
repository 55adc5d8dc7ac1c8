/*
 * Draws a horizontal slider from back to front with the caller's painter: groove, tick dots,
 * handle. Ticks and handle share one span, which leaves 10 pixels free at each end.
 */
#include "roundslider.h"

#include <QPainter>
#include <QSlider>
#include <QStyle>

void paintRoundSlider(QPainter &painter, const QSlider &slider, int grooveHeight, int handleRadius, bool ticks)
{
    const int w = slider.width();
    const int h = slider.height();
    const int span = qMax(0, w - 20);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 150));
    painter.drawRoundedRect(QRect(10, h / 2 - grooveHeight / 2, w - 20, grooveHeight), grooveHeight / 2,
                            grooveHeight / 2);

    const int range = slider.maximum() - slider.minimum();
    if (ticks && range >= 0) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        for (int i = 0; i <= range; ++i) {
            // A single value has one dot, at the left end.
            const int x = range > 0 ? i * span / range : 0;
            // Each dot is 4 pixels wide about x + 10. With a width of 220 and a range of 4 the
            // span is 200, so the dots lie 50 pixels apart.
            painter.drawEllipse(QRect(QPoint(x + 8, h / 2 - 2), QPoint(x + 11, h / 2 + 1)));
        }
    }

    const int position = QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), slider.value(), span, false);
    // The pen still set applies here too: black after ticks, which outlines the handle, and none
    // without them.
    painter.setBrush(QColor(249, 249, 249));
    painter.drawEllipse(QPoint(position + 10 - handleRadius / 2, h / 2), handleRadius, handleRadius);
}
