/*
 * Builds a key picture in a fixed order of stages: pixel format, size and ground, border, title,
 * corners. Each stage works on the result of the one before, so the title lies above the border,
 * and rounding comes last to cut both of them too. Encoded bytes are decoded first and then take
 * the same path. The ground for hosted keys is made separately and reaches the composition through
 * the frame.
 */
#include "keyimagecomposer.h"

#include "decodedpictures.h"
#include "imagedecorations.h"
#include "titledrawing.h"

#include <QPainter>

#include <algorithm>

QImage KeyImageComposer::compose(QImage picture, const KeyImageFrame &frame)
{
    if (picture.isNull())
        return picture;
    // Smooth scaling and painting work on premultiplied pixels; converting first spares a conversion
    // in each step.
    // A new converted image rather than an in-place conversion: the picture is usually shared with the
    // decoded-picture cache, and converting in place would copy it first.
    if (picture.format() != QImage::Format_ARGB32_Premultiplied && picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
    const QSize size = frame.size.isValid() ? frame.size : picture.size();
    if (picture.size() != size)
        ImageDecorations::getFixedProportionImage(picture, size, frame.background);
    // A background sets the size of the fitted result, so it can still differ from the wanted
    // size; this stretches it without keeping proportions.
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (frame.borderWidth > 0)
        picture = ImageDecorations::addBorderToImage(picture, frame.borderWidth, frame.borderColour,
                                                     frame.borderStyle);
    TitleDrawing::drawTitle(picture, frame.title, frame.titleStyle,
                            TitleDrawing::deviceOutline(frame.titleStyle.colour), frame.doubledTitle);
    if (frame.roundedCorners) {
        const int radius = picture.height() / 9;
        ImageDecorations::addRoundedCorners(picture, radius, radius);
    }
    return picture;
}

QImage KeyImageComposer::composeBytes(const QByteArray &bytes, const KeyImageFrame &frame)
{
    return compose(DecodedPictures::fromData(bytes), frame);
}

QImage KeyImageComposer::hostedBackground(const QSize &size, const QColor &colour, const QImage &picture,
                                          int transparency)
{
    QImage canvas(size, QImage::Format_RGB888);
    canvas.fill(colour);
    QImage ground = picture;
    // Only a picture narrower than the key is stretched. A wider one keeps its pixels and is
    // cropped by a negative offset: 100 wide on 72 is drawn from x = -14.
    if (!ground.isNull() && ground.width() < size.width())
        ground = ground.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!ground.isNull()) {
        QPainter painter(&canvas);
        painter.drawImage((size.width() - ground.width()) / 2, (size.height() - ground.height()) / 2, ground);
    }
    if (transparency <= 0)
        return canvas;
    QImage faded(size, QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    // The cap keeps the opacity from going below 0: transparency 30 gives 0.7, and 100 or more
    // gives 0.
    painter.setOpacity((100 - std::min(transparency, 100)) / 100.0);
    painter.drawImage(0, 0, canvas);
    return faded;
}
