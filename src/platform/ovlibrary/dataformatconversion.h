#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPixmap>

// Encodes pictures for a device: turned, mirrored, then written as JPEG or PNG, or as raw pixels.
//
// Raw pixels (imageToBin, gifToBin): the picture turned clockwise by angle degrees when rotate is
// set, then mirrored as asked, converted to the format, and its rows written top to bottom, each
// row's pixels left to right with no padding. A 16-bit format (RGB565) writes each pixel as two
// bytes, low byte first unless big-endian is asked; other formats write their pixel bytes as
// QImage holds them. Animation frames follow one another in the same layout, all of the first
// frame's size (a frame of another size is scaled to it); there is no header.
class DataFormatConversion
{
public:
    // The picture turned by angle degrees when rotate is set, then mirrored as asked, encoded in
    // format ("JPG", "PNG", ...) at quality (-1 is the encoder's default). Empty when encoding fails.
    static QByteArray QImageToQByteArray(const QImage &image, const char *format, int quality, bool rotate,
                                         double angle, bool mirrorHorizontally, bool mirrorVertically);
    // The picture file's raw pixels; empty when it cannot be read.
    static QByteArray imageToBin(const QString &path, QImage::Format format, bool rotate, double angle,
                                 bool mirrorHorizontally, bool mirrorVertically);
    // The first frameCount frames' raw pixels, one after another; frameCount becomes the number
    // written (at most the frames given).
    static QByteArray gifToBin(const QList<QImage> &frames, int &frameCount, QImage::Format format, bool bigEndian,
                               bool rotate, double angle, bool mirrorHorizontally, bool mirrorVertically);
    // One picture's raw pixels as above.
    static QByteArray pixels(const QImage &image, QImage::Format format, bool bigEndian, bool rotate, double angle,
                             bool mirrorHorizontally, bool mirrorVertically);
    // The pixmap encoded the same way, without mirroring.
    static QByteArray QPixmapToQByteArrayUseQBuffer(const QPixmap &pixmap, const char *format, int quality, bool rotate,
                                                    double angle);
};
