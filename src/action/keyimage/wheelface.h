#pragma once

#include <QImage>
#include <QList>
#include <QRectF>

// The action wheel's 176 x 112 face: the centre item large, its neighbours smaller and dimmed on a
// slightly bent arc, sliding one slot per turn, and a row of dots marking the position.
class WheelFace
{
public:
    static constexpr int width = 176;
    static constexpr int height = 112;

    // The face of items (item i at index i) centred on index, progress 0 at rest, towards +1 sliding
    // to the previous item and towards -1 to the next; fade dims the outgoing centre item. The dots
    // follow subActions, the number of the wheel's items.
    static QImage draw(const QList<QImage> &items, int index, double progress, double fade, int subActions);
    // The rectangle of an item of scale s at arc distance length on the arc of the given slope.
    static QRectF slotRect(double scale, double length, double slope, bool centre);
    // The dot that marks index among count items: -1 for none.
    static int markedDot(int index, int count);
    // The radius of dot j of count items.
    static int dotRadius(int dot, int count);
};
