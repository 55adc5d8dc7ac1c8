#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>

// Encodes pictures for a device: turned, mirrored, then written as JPEG or PNG.
class DataFormatConversion
{
public:
    // The picture turned by angle degrees when rotate is set, then mirrored as asked, encoded in
    // format ("JPG", "PNG", ...) at quality (-1 is the encoder's default). Empty when encoding fails.
    static QByteArray QImageToQByteArray(const QImage &image, const char *format, int quality, bool rotate,
                                         double angle, bool mirrorHorizontally, bool mirrorVertically);
    // The pixmap encoded the same way, without mirroring.
    static QByteArray QPixmapToQByteArrayUseQBuffer(const QPixmap &pixmap, const char *format, int quality, bool rotate,
                                                    double angle);
};
