/*
 * Draws the panels' pictures in code, with shapes given as fractions of a square so that they fit
 * any size. drawn() prepares a transparent pixmap and calls back with a painter and the centred
 * square, and the bell and empty-state pictures are made through it. paintDownloadArrow() also
 * works on a painter of the caller's own, as OVDownloadButton uses it.
 */
#include "panelpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor markerColour(255, 69, 58);
const QColor emptyColour(110, 110, 110);

// A transparent picture of size with paint drawing in the centred square of its smaller side.
template<typename Paint>
QPixmap drawn(QSize size, qreal pixelRatio, Paint paint)
{
    // A 20 by 20 picture at ratio 2 gets 40 by 40 pixels, while the ratio set next lets the
    // painter go on counting in 20 by 20.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // A new QPixmap has undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(size.width(), size.height());
    // A size of 60 by 40 gives a square of side 40 at (10, 0).
    paint(painter, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return pixmap;
}

// A bell filling the square: dome, rim and clapper.
void paintBell(QPainter &painter, const QRectF &square, const QColor &colour, bool outline)
{
    const qreal s = square.width();
    const qreal x = square.left();
    const qreal y = square.top();
    QPainterPath dome;
    // Starts at the lower left of the rim, climbs to the top at 0.5 and comes down as a mirror
    // image; closing the path draws the rim.
    dome.moveTo(x + 0.14 * s, y + 0.74 * s);
    dome.cubicTo(x + 0.24 * s, y + 0.62 * s, x + 0.24 * s, y + 0.52 * s, x + 0.24 * s, y + 0.42 * s);
    dome.cubicTo(x + 0.24 * s, y + 0.24 * s, x + 0.36 * s, y + 0.14 * s, x + 0.5 * s, y + 0.14 * s);
    dome.cubicTo(x + 0.64 * s, y + 0.14 * s, x + 0.76 * s, y + 0.24 * s, x + 0.76 * s, y + 0.42 * s);
    dome.cubicTo(x + 0.76 * s, y + 0.52 * s, x + 0.76 * s, y + 0.62 * s, x + 0.86 * s, y + 0.74 * s);
    dome.closeSubpath();
    // The pen scales with the square but never gets thinner than 1.2, which takes over below a
    // side of 16.8.
    painter.setPen(QPen(colour, std::max<qreal>(1.2, s / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(outline ? QBrush(Qt::NoBrush) : QBrush(colour));
    painter.drawPath(dome);
    // Set again because the outline form cleared it: the knob and the clapper are filled in both
    // forms.
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(x + 0.5 * s, y + 0.1 * s), s / 16, s / 16);
    painter.drawEllipse(QPointF(x + 0.5 * s, y + 0.84 * s), s / 9, s / 11);
}
}

QPixmap PanelPictures::bell(QSize size, bool marker, qreal pixelRatio)
{
    return drawn(size, pixelRatio, [marker](QPainter &painter, const QRectF &square) {
        paintBell(painter, square, QColor(255, 255, 255), false);
        if (!marker)
            return;
        const qreal radius = square.width() / 5.5;
        painter.setPen(QPen(QColor(45, 45, 45), std::max<qreal>(1, square.width() / 20)));
        // The pen above has the grey of the panel background, so a dark edge parts the marker from
        // the white bell.
        painter.setBrush(markerColour);
        painter.drawEllipse(QPointF(square.right() - radius, square.top() + radius), radius, radius);
    });
}

QPixmap PanelPictures::noNotifications(QSize size, qreal pixelRatio)
{
    return drawn(size, pixelRatio,
                 [](QPainter &painter, const QRectF &square) { paintBell(painter, square, emptyColour, true); });
}

QPixmap PanelPictures::noDownloads(QSize size, qreal pixelRatio)
{
    return drawn(size, pixelRatio,
                 [](QPainter &painter, const QRectF &square) { paintDownloadArrow(painter, square, emptyColour); });
}

// Leaves its own pen and brush set on the painter; a caller that draws on afterwards must set its
// own.
void PanelPictures::paintDownloadArrow(QPainter &painter, const QRectF &square, const QColor &colour)
{
    const qreal s = square.width();
    const qreal x = square.left();
    const qreal y = square.top();
    painter.setPen(QPen(colour, std::max<qreal>(1.2, s / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The head and tray are open paths, which drawPath() would fill if a brush were left from
    // earlier drawing.
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(x + 0.5 * s, y + 0.14 * s), QPointF(x + 0.5 * s, y + 0.64 * s));
    QPainterPath head;
    head.moveTo(x + 0.28 * s, y + 0.44 * s);
    // The tip lies just below the end of the shaft, 0.66 against 0.64, and the round caps join the
    // two.
    head.lineTo(x + 0.5 * s, y + 0.66 * s);
    head.lineTo(x + 0.72 * s, y + 0.44 * s);
    painter.drawPath(head);
    QPainterPath tray;
    tray.moveTo(x + 0.16 * s, y + 0.68 * s);
    tray.lineTo(x + 0.16 * s, y + 0.84 * s);
    tray.lineTo(x + 0.84 * s, y + 0.84 * s);
    tray.lineTo(x + 0.84 * s, y + 0.68 * s);
    painter.drawPath(tray);
}
