#pragma once

#include "gifframe.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Video files made from lists of pictures.
namespace Transcode {
// The frames as a motion-JPEG MOV file at the first frame's size, timed as framesToMemMov times
// them. False for no frames or on failure, which leaves no file.
bool framesToMov(const QList<GifFrame> &frames, const QString &path);
// The pictures as a motion-JPEG MOV file at fps frames a second, the first picture's size. False for
// no pictures or on failure, which leaves no file.
bool imagesToMov(const QList<QImage> &images, const QString &path, int fps);
// The JPEG pictures as a video of the encoder codecId (an AVCodecID), width × height at fps frames
// a second; an entry that is no picture is skipped (its index stays unused), one of another size is
// scaled. False when the file cannot be set up or the encoding stops early.
bool imagesToMp4_MAC(const QList<QByteArray> &jpegs, const QString &path, int width, int height, int fps,
                     int bitRate, int codecId);
// imagesToMp4_MAC with the MPEG-4 Part 2 encoder.
void createMp4FromImage(const QList<QByteArray> &jpegs, const QString &path, int width, int height, int fps,
                        int bitRate);
}
