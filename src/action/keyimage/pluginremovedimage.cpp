/*
 * Draws a question mark as a vector path, keeps it as PNG bytes and makes pictures from those
 * bytes. The bytes are a function-local static, so the first request draws them and C++ guards
 * that step against concurrent callers. Each picture request decodes them anew.
 */
#include "pluginremovedimage.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int side = 256;
const QRectF glyphBox(95.5, 66, 65, 124);

QByteArray drawPng()
{
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(160);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QStringLiteral("?"));
    const QRectF bounds = glyph.boundingRect();
    // The steps act on the glyph in reverse order of the calls: its bounds move to the origin, are
    // scaled to the size of glyphBox and then move to its corner. The mark therefore fills the
    // same 65 x 124 area whichever font is found.
    QTransform fit;
    fit.translate(glyphBox.left(), glyphBox.top());
    fit.scale(glyphBox.width() / bounds.width(), glyphBox.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(fit.map(glyph), Qt::white);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}
}

QByteArray PluginRemovedImage::pngBytes()
{
    static const QByteArray bytes = drawPng();
    return bytes;
}

QImage PluginRemovedImage::image(const QSize &size)
{
    QImage picture = QImage::fromData(pngBytes(), "PNG");
    // An invalid size gives the picture at its own 256 x 256.
    if (picture.size() != size && size.isValid())
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}
