#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QString>

// A picture of one colour, encoded as PNG.
inline QByteArray picturePng(const QColor &colour, const QSize &size = QSize(72, 72))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The same as a PNG data URI, the way a state or a plugin may hand one over.
inline QString pictureDataUri(const QColor &colour, const QSize &size = QSize(72, 72))
{
    return "data:image/png;base64," + QString::fromLatin1(picturePng(colour, size).toBase64());
}
