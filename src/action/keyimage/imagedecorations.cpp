/*
 * Reworks whole pictures with QPainter: clipping corners, adding borders, fitting to a size,
 * shrinking and overlaying. The functions keep no state between calls. Corner rounding and
 * proportional fitting replace the picture passed by reference, while the border, the pressed look
 * and the overlay return a new one. A null picture leaves each function before a painter is opened
 * on it.
 */
#include "imagedecorations.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

void ImageDecorations::addRoundedCorners(QImage &image, double xRadius, double yRadius)
{
    if (image.isNull())
        return;
    // QImage leaves new pixels uninitialised and the clip below keeps the painter from writing
    // outside the rounded rectangle, so the corners are transparent only because of the fill.
    QImage rounded(image.size(), QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rounded.rect()), xRadius, yRadius, Qt::AbsoluteSize);
    painter.setClipPath(clip);
    painter.drawImage(rounded.rect(), image);
    // Painting ends before the assignment, so image takes over finished pixels with no painter
    // still open on them.
    painter.end();
    image = rounded;
}

void ImageDecorations::addRoundedCorners(QPixmap &pixmap, double xRadius, double yRadius)
{
    if (pixmap.isNull())
        return;
    // Goes through a QImage so that both overloads share the same clipping code.
    QImage image = pixmap.toImage();
    addRoundedCorners(image, xRadius, yRadius);
    pixmap = QPixmap::fromImage(image);
}

QImage ImageDecorations::addBorderToImage(const QImage &image, int width, const QColor &colour, int style)
{
    if (image.isNull() || width <= 0)
        return image;
    // Shares its pixels with image until the painter writes, which detaches the copy and leaves
    // the caller's picture as it was.
    QImage copy = image;
    QPainter painter(&copy);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line thickness of the double border: a third of width but at least 1, so width 4 gives 1
    // and width 9 gives 3.
    const int t = width / 3 < 2 ? 1 : width / 3;
    const int half = width / 2;
    // A pen is centred on the line it draws, so the rectangle is moved in by half the width to
    // keep the stroke inside the picture. Width 10 moves it 5 pixels in and the stroke covers
    // pixels 0 to 10.
    const QRect inner = copy.rect().adjusted(half, half, -half, -half);

    if (style == NoBorder)
        return copy;
    if (style == Dots) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        QPainterPath path;
        path.addRoundedRect(QRectF(inner.left() + 1, inner.top() + 1, inner.width() - 2, inner.height() - 2), 5, 5);
        const qreal length = path.length();
        // The diameter works out as the border width, and d is one and a half of it. With width 10
        // and a path of 340, d is 15, k is 11 and then 10 when made even, and spacing is 34,
        // giving ten dots at 0, 34 and so on to 306.
        const qreal d = std::max(1.5 * width, 1.0);
        const qreal diameter = d * 2 / 3;
        int k = int(length / (2 * d));
        // At least two dots, so clearing the lowest bit below cannot give 0 and the division by k
        // stays valid. Spacing is then at least d + 1, which ends the loop.
        if (k < 3)
            k = std::max(k, 2);
        k &= ~1;
        const qreal spacing = std::max(length / k - d, 1.0) + d;
        for (qreal at = 0; length > 0 && at < length; at += spacing)
            painter.drawEllipse(path.pointAtPercent(path.percentAtLength(at)), diameter / 2, diameter / 2);
        return copy;
    }

    // Solid and style numbers without a case of their own end up as a solid line here and as a
    // plain rectangle in the last branch.
    const Qt::PenStyle line = style == Dash ? Qt::DashLine : style == DotLine ? Qt::DotLine : Qt::SolidLine;
    painter.setPen(QPen(QBrush(colour), width, line, Qt::RoundCap, Qt::RoundJoin));
    if (style == Double) {
        const int c = t / 3;
        const QRect outer = copy.rect().adjusted(c, c, -c, -c);
        // Two strokes of thickness t whose centres lie 2t apart leave a gap of t between them.
        // Width 9 gives t = 3, with the lines inset by 1 and 7.
        const QRect innerLine = outer.adjusted(2 * t, 2 * t, -2 * t, -2 * t);
        painter.setPen(QPen(QBrush(colour), t, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawRect(outer);
        painter.drawRect(innerLine);
    } else if (style == Raised || style == Raised2 || style == Sunken || style == Sunken2) {
        // The relief comes from two shades: a raised border is light at the top and left and dark
        // at the bottom and right, a sunken one the reverse. The second pair of lines is painted
        // over the first where they meet.
        const bool raised = style == Raised || style == Raised2;
        const QColor light = colour.lighter(150);
        const QColor dark = colour.darker(150);
        QPen pen = painter.pen();
        pen.setColor(raised ? light : dark);
        painter.setPen(pen);
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        pen.setColor(raised ? dark : light);
        painter.setPen(pen);
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
    } else {
        painter.drawRect(inner);
    }
    return copy;
}

void ImageDecorations::getFixedProportionImage(QImage &image, const QSize &size, const QImage &background)
{
    if (image.isNull())
        return;
    QImage scaled = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return;
    // A picture that fills the key covers its bare canvas (transparent, or black under an opaque
    // picture) pixel for pixel: the same result without painting.
    if (background.isNull() && scaled.size() == size) {
        scaled.convertTo(QImage::Format_ARGB32_Premultiplied);
        image = scaled;
        return;
    }
    QImage canvas;
    if (background.isNull()) {
        canvas = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // Bars beside an opaque picture become black, while a picture with alpha keeps them
        // transparent.
        canvas.fill(image.hasAlphaChannel() ? Qt::transparent : Qt::black);
    } else {
        canvas = background.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QPainter painter(&canvas);
    // Half of the space left over goes before the picture: 200 x 100 fitted into 72 x 72 becomes
    // 72 x 36 and starts at (0, 18).
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    painter.end();
    image = canvas;
}

QImage ImageDecorations::pressedLook(const QImage &image, double scale, double margin)
{
    if (image.isNull())
        return image;
    const int width = image.width();
    const int height = image.height();
    QImage canvas(image.size(), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Position and size are cut to whole pixels. A scale of 0.9 with a margin of 0.05 turns 100
    // pixels into 90 starting at 5; the result is centred when margin is half of 1 - scale.
    painter.drawImage(QPoint(int(width * margin), int(height * margin)),
                      image.scaled(int(width * scale), int(height * scale), Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation));
    return canvas;
}

QImage ImageDecorations::overlaid(const QImage &image, const QImage &overlay)
{
    if (image.isNull())
        return image;
    QImage canvas(image.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(canvas.rect(), image);
    // Drawn second so that it lies on top; a null overlay paints nothing and the result is the
    // picture alone.
    painter.drawImage(canvas.rect(), overlay);
    return canvas;
}
