#pragma once

#include <QImage>

// Rounds a picture's corners as ImageDecorations::addRoundedCorners does, through a coverage mask
// worked out once per size and radius: only the corner pixels are touched, on the calling thread.
class RoundedCornerMask
{
public:
    // The picture, premultiplied, with everything outside its rounded rectangle of the radius made
    // transparent; a null picture stays null.
    static QImage apply(const QImage &picture, int radius);
};
