#pragma once

#include <QString>

struct AVFrame;

namespace Transcode {
// The encoder bit rates of the screensaver flows: the media list's and the PLENVAR window's.
constexpr int mediaListBitRate = 10000;
constexpr int screensaverWindowBitRate = 100000;

// The input's first video stream as a video-only motion-JPEG MOV of width × height at 30 frames a
// second (times rescaled from the input, frames above that rate dropped), each picture fitted into
// the frame with its shape kept (black around it) and each frame turned by 180
// degrees when rotate is set; the decoder and the encoder are drained at the end. The output is
// replaced only once it is whole: on failure (logged) an older file at outputPath stays as it was.
bool convertMP4toMOV(const QString &inputPath, const QString &outputPath, int width, int height, bool rotate,
                     int bitRate = mediaListBitRate);
bool convertMP4toMOV(const QString &inputPath, const QString &outputPath, int width, int height);
// Turns the three planes of a planar 4:2:0 frame by 180 degrees in place.
void rotate180YUV420P(AVFrame *frame);
}
