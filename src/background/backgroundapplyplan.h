#pragma once

#include "vediofloatpair.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

// What Apply in the device background editor makes of the picture under the frame: the shown part
// (preview resolution), the device picture cut from the full-resolution source and scaled to the
// device pixels, its offsets on the device, and the cut and scale of the video road.
struct BackgroundApplyPlan
{
    struct Input
    {
        QImage shown;
        QImage source;
        QPointF position;
        QPointF frameOrigin;
        QSizeF target;
        QSizeF deviceArea;
        bool keysArea = true;
        bool whole = false;
    };

    static BackgroundApplyPlan make(const Input &input);
    // The key-area or knob-area preview behind every key: the shown part on a transparent canvas of
    // the preview size, scaled by the frame-to-preview ratios.
    static QImage halfPreview(const Input &input, const QImage &shownCrop, const QSize &preview);
    // The whole screen's shown part split at two thirds of its height: upper and lower part.
    static QImage upperPart(const QImage &shownCrop);
    static QImage lowerPart(const QImage &shownCrop);

    QImage shownCrop;
    QImage sourceCrop;
    QImage devicePicture;
    int xOffset = 0;
    int yOffset = 0;
    // For a video: clipping, scale and device position (range and area left to the caller).
    VedioFloatPair video;
};
