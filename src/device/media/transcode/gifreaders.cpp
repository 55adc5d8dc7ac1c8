/*
 * Decodes animations with QImageReader, one frame at a time, into pictures the devices can show.
 * One path keeps frames as QImage with their delays, the other turns each frame and hands it to
 * imageToByteArray for a list of JPEGs. Both stop at the first frame that does not decode and
 * return the frames before it.
 */
#include "gifreaders.h"

#include "transcodelog.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

namespace Transcode {

QList<GifFrame> GetImagesFromGIF(const QString &path, int width, int height, int rotation)
{
    // The reader gives each frame whole, and its delay as the file holds it.
    QList<GifFrame> frames;
    QImageReader reader(path);
    while (reader.canRead()) {
        QImage picture = reader.read();
        if (picture.isNull())
            break;
        if (rotation > 0)
            picture = picture.transformed(QTransform().rotate(rotation), Qt::SmoothTransformation);
        // Scaling comes after the turn, so a quarter turn, which swaps the sides, still ends at
        // exactly width × height.
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The delay is asked for after read(), when it belongs to the frame just read.
        frames.append({picture, reader.nextImageDelay()});
    }
    return frames;
}

QList<GifFrame> loadGifFrames(const QString &path)
{
    return GetImagesFromGIF(path, 320, 480, 180);
}

QList<QByteArray> extractFramesFromGif(const QString &path, int &maxWidth, int &maxHeight)
{
    QImageReader reader(path);
    if (!reader.canRead()) {
        qCWarning(lcTranscode).noquote() << "Cannot read GIF file:" << QStringLiteral("\"%1\"").arg(path);
        return {};
    }
    QList<QByteArray> pictures;
    int widest = 1;
    int tallest = 1;
    while (reader.canRead()) {
        QImage picture = reader.read();
        if (picture.isNull())
            break; // a reader that cannot decode a frame does not move past it
        picture = picture.transformed(QTransform().rotate(-90), Qt::FastTransformation);
        widest = qMax(widest, picture.width());
        tallest = qMax(tallest, picture.height());
        pictures.append(imageToByteArray(picture));
    }
    // Set only here, so the early return above leaves the caller's sizes alone.
    maxWidth = widest;
    maxHeight = tallest;
    return pictures;
}

QByteArray imageToByteArray(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so transparency is lost here.
    image.save(&buffer, "JPG", -1);
    return bytes;
}

QImage rotateAndSaveImage(const QImage &image, float angle)
{
    if (image.isNull())
        return {};
    return image.transformed(QTransform().rotate(angle), Qt::FastTransformation);
}

}
