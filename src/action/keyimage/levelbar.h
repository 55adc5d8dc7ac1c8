#pragma once

#include <QImage>

// The level bar of knob pictures: a grey track with a white fill and the level as a percentage
// above it, in the knob picture's own pixel positions.
class LevelBar
{
public:
    // level: 0 to 100; a negative level shows "!%" and no fill.
    static void draw(QImage &image, int level);
};
