#pragma once

#include "gifframe.h"

#include <QByteArray>
#include <QList>

namespace Transcode {
// The shortest time a frame is shown, in milliseconds.
constexpr int shortestFrameDelay = 10;

// The frames as a motion-JPEG MOV held in memory, at the first frame's size: times in milliseconds,
// each frame lasting its delay but at least shortestFrameDelay. Empty for no frames or on failure
// (logged).
QByteArray framesToMemMov(const QList<GifFrame> &frames);
}
