#pragma once

#include <QImage>

// One decoded animation frame: its picture, already turned and scaled, and its delay in milliseconds.
struct GifFrame
{
    QImage image;
    int delay = 0;
};
