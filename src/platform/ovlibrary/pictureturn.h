#pragma once

#include <QImage>

// Opaque 32-bit pictures turned by right angles straight into packed 24-bit RGB, the rows a JPEG
// writer takes as they are: one pass over the pixels, into a picture the calling thread writes again
// once nobody holds it.
class PictureTurn
{
public:
    // The picture turned clockwise by quarterTurns quarter turns, pixel for pixel as
    // QImage::transformed turns it, in RGB888 with the picture's resolution and offset. Null unless
    // the picture is RGB32 and carries no text and no colour space.
    static QImage toRgb888(const QImage &picture, int quarterTurns);
};
