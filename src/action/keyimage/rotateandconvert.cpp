/*
 * Decodes, turns and encodes again, with an empty result also when writing the JPEG fails.
 */
#include "rotateandconvert.h"

#include <QBuffer>
#include <QImage>
#include <QTransform>

QByteArray rotateAndConvertQByteArray(const QByteArray &bytes)
{
    const QImage picture = QImage::fromData(bytes);
    if (picture.isNull())
        return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A quarter turn only moves pixels and swaps width and height, so the fast mode loses no
    // quality.
    if (!picture.transformed(QTransform().rotate(270), Qt::FastTransformation).save(&buffer, "JPG"))
        return {};
    return jpeg;
}
