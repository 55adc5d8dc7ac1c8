#pragma once

#include <QImage>

// The action trigger's 176 x 112 face: the press item large in the middle, the two turn items
// smaller and dimmed at its sides.
class TriggerFace
{
public:
    static constexpr int width = 176;
    static constexpr int height = 112;

    // A null side picture leaves its place empty.
    static QImage draw(const QImage &centre, const QImage &left, const QImage &right);
};
