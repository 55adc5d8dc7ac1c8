#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>

// Reading a picture of the screen (an X window's grab, a widget drawn with the platform's fonts) where
// what a test checks must lie: a region with a few pixels of slack, never one exact pixel, so a
// bar drawn a pixel or two away on another machine reads the same.
namespace ScreenRegion {
using Test = std::function<bool(const QColor &)>;

// A colour within tolerance on each channel.
Test near(const QColor &colour, int tolerance = 24);
// The square of slack pixels each way around a point.
QRect around(const QPoint &at, int slack = 3);
// How many of the region's pixels (clipped to the picture) pass.
int count(const QImage &picture, const QRect &region, const Test &test);
// The share of the region's pixels that pass, 0 for a region outside the picture.
double share(const QImage &picture, const QRect &region, const Test &test);
bool any(const QImage &picture, const QRect &region, const Test &test);
// At least three quarters of the region pass: it shows what the test passes, a stray pixel aside.
bool shows(const QImage &picture, const QRect &region, const Test &test);
// The smallest rectangle holding every filled block of block x block passing pixels in the region
// (text drawn in a near colour has no 4 x 4 block); empty when none.
QRect area(const QImage &picture, const QRect &region, const Test &test, int block = 1);
// The bounding rectangles of the region's separate patches of passing pixels (touching sideways or up
// and down) that are at least minimumSide wide and high, in the order of their first pixel row by row.
QList<QRect> patches(const QImage &picture, const QRect &region, const Test &test, int minimumSide);
// The colour at the region's middle, and the region: for a failure's message.
QString describe(const QImage &picture, const QRect &region);
}
