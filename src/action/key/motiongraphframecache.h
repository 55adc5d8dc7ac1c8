#pragma once

#include <QByteArray>
#include <QList>

// The frames of one animated key icon as they are first decoded and encoded: later loops reuse them.
struct MotionGraphFrameCache
{
    explicit MotionGraphFrameCache(int count = 0)
        : frameCount(count)
        , frameDelays(count > 0 ? count : 0, 0)
        , frameImages(count > 0 ? count : 0)
    {
    }

    int frameCount = 0;
    QList<int> frameDelays;         // ms after each frame; 0 until the frame was decoded
    QList<QByteArray> frameImages;  // the encoded device image of each frame; empty until encoded
};
