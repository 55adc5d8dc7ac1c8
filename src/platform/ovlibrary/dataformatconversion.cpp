/*
 * Turns pictures into bytes, either as an encoded image file or as bare pixel rows. Both routes
 * first pass through turned, so rotation and mirroring behave the same in each. The file and
 * animation entry points end in pixels, which alone defines the raw layout, while the pixmap one
 * goes through the image encoder. No state is kept between calls.
 */
#include "dataformatconversion.h"

#include "ovlibrarylog.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>
#include <QtDebug>

namespace {
// Starting capacity of the encoder's output, not a limit: a larger picture makes the array grow.
constexpr int reservedBytes = 40960;

// The turn comes before the mirroring, and the order matters: with a 90 degree turn, swapping the
// two steps gives a different picture. Such a turn also swaps the sides, 100 x 50 becoming 50 x
// 100, so callers cannot assume the input's size for the output.
QImage turned(const QImage &image, bool rotate, double angle, bool mirrorHorizontally, bool mirrorVertically)
{
    QImage picture = image;
    if (rotate && angle != 0.0)
        picture = picture.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
    if (mirrorHorizontally || mirrorVertically)
        picture = picture.mirrored(mirrorHorizontally, mirrorVertically);
    return picture;
}
}

QByteArray DataFormatConversion::QImageToQByteArray(const QImage &image, const char *format, int quality,
                                                    bool rotate, double angle, bool mirrorHorizontally,
                                                    bool mirrorVertically)
{
    const QImage picture = turned(image, rotate, angle, mirrorHorizontally, mirrorVertically);
    QByteArray data;
    data.reserve(reservedBytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        qCWarning(lcOVLibrary) << "Cannot encode a picture as" << format << ":" << writer.errorString();
        // Whatever the encoder had already put into data is dropped, so a caller sees a whole
        // picture or nothing.
        return {};
    }
    return data;
}

QByteArray DataFormatConversion::imageToBin(const QString &path, QImage::Format format, bool rotate, double angle,
                                            bool mirrorHorizontally, bool mirrorVertically)
{
    const QImage image(path);
    if (image.isNull()) {
        qCWarning(lcOVLibrary) << "Cannot read the picture" << path;
        return {};
    }
    // The false asks for low byte first; this route offers no big-endian choice.
    return pixels(image, format, false, rotate, angle, mirrorHorizontally, mirrorVertically);
}

QByteArray DataFormatConversion::gifToBin(const QList<QImage> &frames, int &frameCount, QImage::Format format,
                                          bool bigEndian, bool rotate, double angle, bool mirrorHorizontally,
                                          bool mirrorVertically)
{
    // Asking for 10 of 6 frames gives 6, and a negative count gives 0 and an empty result.
    frameCount = qBound(0, frameCount, int(frames.size()));
    QByteArray data;
    QSize size;
    for (int index = 0; index < frameCount; ++index) {
        QImage frame = frames.at(index);
        // The size is invalid only before the first frame, which therefore sets it for the rest.
        // Frames are compared before turning, as pixels then turns them all alike.
        if (size.isValid() && frame.size() != size)
            frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        size = frame.size();
        data += pixels(frame, format, bigEndian, rotate, angle, mirrorHorizontally, mirrorVertically);
    }
    return data;
}

QByteArray DataFormatConversion::pixels(const QImage &image, QImage::Format format, bool bigEndian, bool rotate,
                                        double angle, bool mirrorHorizontally, bool mirrorVertically)
{
    if (image.isNull())
        return {};
    const QImage picture = turned(image, rotate, angle, mirrorHorizontally, mirrorVertically).convertToFormat(format);
    // Bytes of real pixels in a row: 240 pixels of 16 bits give 480.
    const int rowBytes = picture.width() * picture.depth() / 8;
    QByteArray data;
    data.reserve(rowBytes * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        // QImage pads its rows to 4 bytes, so they are copied one by one: 3 pixels of 16 bits take
        // 8 bytes in memory, but only 6 are written.
        const char *row = reinterpret_cast<const char *>(picture.constScanLine(y));
        if (picture.depth() != 16) {
            data.append(row, rowBytes);
            continue;
        }
        const quint16 *values = reinterpret_cast<const quint16 *>(row);
        for (int x = 0; x < picture.width(); ++x) {
            // Splitting the value by shifts makes the output independent of the host's byte order:
            // 0xF800 goes out as 00 F8, or as F8 00 when bigEndian is set.
            const quint16 value = values[x];
            const char low = char(value & 0xff);
            const char high = char(value >> 8);
            data.append(bigEndian ? high : low);
            data.append(bigEndian ? low : high);
        }
    }
    return data;
}

QByteArray DataFormatConversion::QPixmapToQByteArrayUseQBuffer(const QPixmap &pixmap, const char *format, int quality,
                                                              bool rotate, double angle)
{
    return QImageToQByteArray(pixmap.toImage(), format, quality, rotate, angle, false, false);
}
