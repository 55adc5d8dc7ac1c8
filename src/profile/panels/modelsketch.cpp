/*
 * Paints a model's outline from its key grid, scaled to fit and centred in the given area.
 */
#include "modelsketch.h"

#include "devicepicturefamily.h"

#include <QPainter>

namespace {
// Shown without a picture.
const QString noPictureModel = QStringLiteral("Orvane[Drunel]");
}

QPixmap ModelSketch::draw(const QString &model, const QSize &area)
{
    // The grid the model's view shows.
    const QSize grid = DevicePictureFamily::keyGrid(model);
    // A null pixmap stands for "no drawing"; the size checks also keep zero out of the scaling
    // below.
    if (model == noPictureModel || !grid.isValid() || grid.isEmpty() || area.isEmpty())
        return QPixmap();
    // Square keys with a gap of a quarter key, inside a body with a margin of half a key.
    const qreal unitsWide = grid.width() * 1.25 + 0.75;
    const qreal unitsHigh = grid.height() * 1.25 + 0.75;
    // The tighter direction sets the key size, which keeps the keys square. A 5 by 3 grid is 7 by
    // 4.5 units; in a 200 by 198 area the key is min(180 / 7, 178.2 / 4.5) = 25.7 pixels and the
    // body 180 by 115.7.
    const qreal key = qMin(area.width() * 0.9 / unitsWide, area.height() * 0.9 / unitsHigh);
    const QSizeF body(unitsWide * key, unitsHigh * key);
    const QPointF origin((area.width() - body.width()) / 2, (area.height() - body.height()) / 2);

    QPixmap picture(area);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(45, 45, 45));
    painter.drawRoundedRect(QRectF(origin, body), key * 0.4, key * 0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 20));
    for (int row = 0; row < grid.height(); ++row) {
        for (int column = 0; column < grid.width(); ++column) {
            const QPointF corner = origin + QPointF((0.5 + column * 1.25) * key, (0.5 + row * 1.25) * key);
            painter.drawRoundedRect(QRectF(corner, QSizeF(key, key)), key * 0.15, key * 0.15);
        }
    }
    return picture;
}
