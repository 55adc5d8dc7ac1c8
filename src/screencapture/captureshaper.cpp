/*
 * Scales the region first, if asked, and then cuts it to at most one outline, so the outline
 * follows the final size and not the dragged one.
 */
#include "captureshaper.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A 200 by 100 region for a 72 by 72 target is scaled to 72 by 36 and drawn at (0, 18), with
// transparent bands above and below.
QImage fitted(const QImage &region, QSize target)
{
    QImage canvas(target, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QImage scaled = region.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    painter.drawImage((target.width() - scaled.width()) / 2, (target.height() - scaled.height()) / 2, scaled);
    return canvas;
}

QImage clipped(const QImage &picture, const QPainterPath &shape)
{
    QImage result(picture.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape);
    painter.drawImage(0, 0, picture);
    return result;
}
} // namespace

QImage CaptureShaper::shape(const QImage &region, const CaptureOptions &options)
{
    if (region.isNull())
        return region;
    QImage picture = region.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (options.proportionalScaling && options.targetSize.isValid() && !options.targetSize.isEmpty())
        picture = fitted(picture, options.targetSize);
    QPainterPath path;
    // The ellipse wins when rounded corners are asked for too.
    if (options.ellipse) {
        path.addEllipse(picture.rect());
        return clipped(picture, path);
    }
    if (options.roundedCorners) {
        // An eighth of the shorter side in whole pixels: 72 by 72 gives 9, 100 by 60 gives 7.
        const int radius = qMin(picture.width(), picture.height()) / 8;
        path.addRoundedRect(picture.rect(), radius, radius);
        return clipped(picture, path);
    }
    return picture;
}
