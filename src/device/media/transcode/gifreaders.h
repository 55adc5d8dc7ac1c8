#pragma once

#include "gifframe.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reading GIF animations and turning pictures for the devices' screens.
namespace Transcode {
// Every frame turned clockwise by rotation degrees (none at 0 or below), then scaled to exactly
// width × height; empty for a missing file or one that is not an animation.
QList<GifFrame> GetImagesFromGIF(const QString &path, int width, int height, int rotation);
// The frames of the PLENVAR family's screensaver: turned by 180 degrees and scaled to 320 × 480.
QList<GifFrame> loadGifFrames(const QString &path);
// Every frame turned a quarter counter-clockwise and encoded as JPEG; maxWidth and maxHeight
// become the largest turned size (at least 1). Empty, the sizes as passed, for an unreadable file.
QList<QByteArray> extractFramesFromGif(const QString &path, int &maxWidth, int &maxHeight);
// The picture as JPEG at the encoder's default quality.
QByteArray imageToByteArray(const QImage &image);
// The picture turned clockwise by angle degrees; a null picture stays null.
QImage rotateAndSaveImage(const QImage &image, float angle);
}
