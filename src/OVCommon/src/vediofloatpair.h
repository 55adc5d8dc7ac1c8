#pragma once

#include <QtGlobal>

// Where a background video plays: the frame's place on the device screen, the part of each decoded
// frame shown, the size it is scaled to, the range played in percent of the frames, and whether the
// video is confined to the upper (1) or lower (0) half of the screen (-1 the whole screen).
struct VedioFloatPair
{
    qint32 devpos_x = 0;
    qint32 devpos_y = 0;
    qint32 clipping_x = 0;
    qint32 clipping_y = 0;
    qint32 clipping_w = 0;
    qint32 clipping_h = 0;
    qint32 scale_w = 0;
    qint32 scale_h = 0;
    qint32 leftValue = 0;
    qint32 rightValue = 100;
    qint32 area = -1;
};

// Where a background's device picture is drawn on the device screen.
struct VedioFloatPair_IMAGE
{
    qint32 x = 0;
    qint32 y = 0;
};
