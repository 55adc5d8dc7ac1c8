/*
 * Draws one frame of a row of items on a shallow arc, with the item at index in the middle and a
 * row of dots below. Slide holds the values of that frame and works out the place, size and item
 * of each slot. A progress of 0 is the resting state, a positive one moves the slots to the right
 * and a negative one to the left. The item moving into the centre leaves its rectangle for the
 * outgoing one to read, so the centre slot is painted last.
 */
#include "wheelface.h"

#include <QPainter>

#include <cmath>

namespace {
// Both tables are indexed by slot, 0 to 4 from left to right, with the centre at 2.
const double scales[] = {0.6, 0.75, 1.0, 0.75, 0.6};
const double lengths[] = {-80, -50, 0, 50, 80};
constexpr double cosine = 0.99619469; // 5 degrees
constexpr double sine = 0.08715574;
constexpr double itemSize = 80;
constexpr int dotRow = 97;
constexpr int maxDots = 9;

struct Slide
{
    // A reference, so the list must outlive the Slide; draw uses it only within its own call.
    const QList<QImage> &items;
    int index;
    double progress;
    double fade;
    QRectF incoming;

    const QImage &itemOf(int slot) const
    {
        const int n = int(items.size());
        // The second remainder brings negative values back into range: index 0 and slot 1 with
        // three items give -1, then 2. Short lists repeat their items, and an empty one must not
        // get here.
        return items.at(((index + slot - 2) % n + n) % n);
    }
    // The slope of a slot's arc: left of the centre for the left slots.
    static double slope(bool left) { return left ? -sine : sine; }

    QRectF rectOf(int slot) const
    {
        if (progress == 0)
            return WheelFace::slotRect(scales[slot], lengths[slot], slope(slot <= 2), slot == 2);
        const double p = std::abs(progress);
        // The neighbour the slot moves towards. Slot 4 must not be asked for with positive
        // progress nor slot 0 with negative, as to would leave the tables; draw keeps to this.
        const int to = progress > 0 ? slot + 1 : slot - 1;
        // Linear between the two slots: slot 1 at progress 0.5 has scale 0.875 and length -25.
        const double scale = scales[slot] + (scales[to] - scales[slot]) * p;
        const double length = lengths[slot] + (lengths[to] - lengths[slot]) * p;
        const bool left = progress > 0 ? slot <= 1 : slot <= 2;
        return WheelFace::slotRect(scale, length, slope(left), slot == 2);
    }

    void paint(QPainter &painter, int slot)
    {
        const QRectF rect = rectOf(slot);
        const QImage &item = itemOf(slot);
        if (progress == 0) {
            painter.setOpacity(slot == 2 ? 1.0 : 0.6);
            painter.drawImage(rect, item, QRectF(item.rect()));
            painter.setOpacity(1.0);
            return;
        }
        if ((progress > 0 && slot == 1) || (progress < 0 && slot == 3))
            incoming = rect;
        const double opacity = std::trunc(std::abs(progress)) * 0.4 + 0.6;
        if (slot != 2) {
            painter.setOpacity(opacity);
            painter.drawImage(rect, item, QRectF(item.rect()));
            painter.setOpacity(1.0);
            return;
        }
        // The outgoing centre: the part under the incoming item fades out.
        const double overlap = std::max(0.0, rect.intersected(incoming).width());
        // Item pixels per face pixel. An item 160 wide in a rectangle of 80 gives 2, so an overlap
        // of 20 takes 40 columns of the source; cutting source and target alike keeps the picture
        // from being squeezed.
        const double k = item.width() / rect.width();
        QRectF faded = rect;
        QRectF rest = rect;
        QRectF fadedSource(item.rect());
        QRectF restSource(item.rect());
        // With positive progress the new item comes from the left and the left part fades,
        // otherwise the right part.
        if (progress > 0) {
            faded.setWidth(overlap);
            fadedSource.setWidth(overlap * k);
            rest.setLeft(rect.left() + overlap);
            restSource.setLeft(overlap * k);
        } else {
            faded.setLeft(rect.right() - overlap);
            fadedSource.setLeft(item.width() - overlap * k);
            rest.setWidth(rect.width() - overlap);
            restSource.setWidth(item.width() - overlap * k);
        }
        painter.setOpacity(fade);
        painter.drawImage(faded, item, fadedSource);
        painter.setOpacity(opacity);
        painter.drawImage(rest, item, restSource);
        painter.setOpacity(1.0);
    }
};
}

QRectF WheelFace::slotRect(double scale, double length, double slope, bool centre)
{
    const double size = std::round(itemSize * scale);
    const QPointF middle(width / 2 + cosine * length, height / 2 + slope * length);
    // More than half of the square lies above the arc point: a centre item of 80 starts 48 pixels
    // above it.
    return QRectF(middle.x() - size / 2, middle.y() - (centre ? 0.6 : 0.68) * size, size, size);
}

int WheelFace::markedDot(int index, int count)
{
    if (index < 0 || index >= count)
        return -1;
    // Dots before the last two stand for one item each. With 12 items, indexes 0 to 7 mark their
    // own dot, 8 to 10 share dot 7 and 11 marks dot 8.
    if (index < maxDots - 1)
        return index;
    return index == count - 1 ? maxDots - 1 : maxDots - 2;
}

// The last dot shrinks when there are more items than dots, unless it is the marked one, which
// draw paints at full size.
int WheelFace::dotRadius(int dot, int count) { return dot == maxDots - 1 && count > maxDots ? 3 : 5; }

QImage WheelFace::draw(const QList<QImage> &items, int index, double progress, double fade, int subActions)
{
    QImage face(width, height, QImage::Format_ARGB32);
    face.fill(Qt::transparent);
    if (items.isEmpty())
        return face;
    QPainter painter(&face);
    Slide slide{items, index, progress, fade, QRectF()};
    // The outermost slot on the side the items come from is painted only while they move; at rest
    // three slots show.
    if (progress > 0)
        slide.paint(painter, 0);
    else if (progress < 0)
        slide.paint(painter, 4);
    for (int slot : {1, 3, 2})
        slide.paint(painter, slot);

    const int dots = std::min(subActions, maxDots);
    const int marked = markedDot(index, subActions);
    painter.setPen(Qt::NoPen);
    for (int dot = 0; dot < dots; ++dot) {
        painter.setBrush(dot == marked ? Qt::red : Qt::white);
        const int radius = dot == marked ? 5 : dotRadius(dot, subActions);
        // Splits the width into dots + 1 equal gaps, which centres the row for any number of dots.
        painter.drawEllipse(QPoint((dot + 1) * width / (dots + 1), dotRow), radius, radius);
    }
    return face;
}
