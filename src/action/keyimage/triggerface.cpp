/*
 * Fits up to three pictures into square slots of a transparent canvas; the slots span x 0 to 50,
 * 53 to 123 and 126 to 176 and do not overlap.
 */
#include "triggerface.h"

#include <QPainter>

namespace {
void drawFitted(QPainter &painter, const QImage &picture, const QPoint &at, int side, qreal opacity)
{
    if (picture.isNull())
        return;
    // Set on each call, so one slot's dimming does not carry over to the next.
    painter.setOpacity(opacity);
    painter.drawImage(at, picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
}

QImage TriggerFace::draw(const QImage &centre, const QImage &left, const QImage &right)
{
    QImage face(width, height, QImage::Format_ARGB32);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    drawFitted(painter, left, QPoint(0, 30), 50, 0.8);
    drawFitted(painter, right, QPoint(126, 30), 50, 0.8);
    drawFitted(painter, centre, QPoint(53, 20), 70, 1.0);
    return face;
}
