#pragma once

#include "ovdevicedisplaywidget.h"
#include "vediofloatpair.h"

#include <QString>

// Starts a background video of 64 x 64 on the view's key area, as the hand-over does: a decoder
// sending frames; whether the view then plays a background video.
inline bool playVideo(OVDeviceDisplayWidget &view, const QString &clip)
{
    VedioFloatPair layout;
    layout.clipping_w = 64;
    layout.clipping_h = 64;
    layout.scale_w = 64;
    layout.scale_h = 64;
    view.startBackgroundVideo(clip, 1, layout);
    return view.property("backgroundVideoPlaying").toBool();
}
