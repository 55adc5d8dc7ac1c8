/*
 * Paints the track, the text and the fill straight onto the caller's picture at fixed pixel
 * positions, so nothing adapts to its size.
 */
#include "levelbar.h"

#include <QPainter>

void LevelBar::draw(QImage &image, int level)
{
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setBrush(QColor(132, 132, 132));
    painter.drawRoundedRect(QRectF(75, 83, 90, 5), 3, 3);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    if (level < 0) {
        painter.drawText(QPointF(100, 70), QStringLiteral("!%"));
        return;
    }
    painter.drawText(QPointF(100, 75), QStringLiteral("%1%").arg(level));
    painter.setBrush(Qt::white);
    // Multiplying before dividing keeps the whole-number result exact enough: level 50 gives 44
    // pixels, and level 100 gives 88 of the track's 90.
    painter.drawRoundedRect(QRectF(75, 84, level * 88 / 100, 3), 2, 2);
}
