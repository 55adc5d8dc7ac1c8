/*
 * Computes drag modes, cursors, selection rectangles and toolbar positions from its arguments
 * alone, with no stored state. nearTests is the hit test behind both the drag mode and the cursor,
 * and the mode found by dragModeAt is what resizedSelection expects. QRect edges are inclusive, so
 * right is left + width - 1; that is the source of the -1 terms throughout.
 */
#include "selectiongeometry.h"

#include <algorithm>

namespace SelectionGeometry {
namespace {
struct Near
{
    bool left, right, top, bottom, inner;
};

// An edge test looks at one coordinate only: with left at 100 and margin 10, x from 90 to 110 is
// near the left edge at any y. At x = 110 both left and inner can be true, so callers must test
// inner first.
Near nearTests(const QPoint &pos, const QPoint &topLeft, const QPoint &bottomRight, int margin)
{
    const int x = pos.x();
    const int y = pos.y();
    Near near;
    near.left = x >= topLeft.x() - margin && x <= topLeft.x() + margin;
    near.right = x >= bottomRight.x() - margin && x <= bottomRight.x() + margin;
    near.top = y >= topLeft.y() - margin && y <= topLeft.y() + margin;
    near.bottom = y >= bottomRight.y() - margin && y <= bottomRight.y() + margin;
    near.inner = x >= topLeft.x() + margin && x <= bottomRight.x() - margin && y >= topLeft.y() + margin
        && y <= bottomRight.y() - margin;
    return near;
}

// Moves rect so that it lies inside a window of the given size, keeping its size.
QRect keptInside(QRect rect, const QSize &window)
{
    if (rect.left() < 0)
        rect.translate(-rect.left(), 0);
    // The last column is width - 1: in a window 1920 wide, a right edge at 1950 moves the
    // rectangle by 1919 - 1950 = -31.
    if (rect.right() > window.width() - 1)
        rect.translate(window.width() - 1 - rect.right(), 0);
    if (rect.top() < 0)
        rect.translate(0, -rect.top());
    if (rect.bottom() > window.height() - 1)
        rect.translate(0, window.height() - 1 - rect.bottom());
    return rect;
}
}

// An empty QRect() has its right edge at -1 and comes out as 2 × 2 from (-1, -1) to (0, 0), so
// emptiness has to be tested on the rectangle as given.
QRect normalised(const QRect &rect)
{
    return QRect(QPoint(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())),
                 QPoint(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())));
}

int dragModeAt(const QRect &selection, const QPoint &pos, int margin)
{
    const QRect corners = normalised(selection);
    const Near near = nearTests(pos, corners.topLeft(), corners.bottomRight(), margin);
    // The edge tests use the stored corners, as a selection dragged past itself keeps them.
    const Near edges = nearTests(pos, selection.topLeft(), selection.bottomRight(), margin);
    // A selection less than 21 pixels wide or high has no inner part at margin 10, so it can be
    // resized but not moved.
    if (near.inner)
        return -1;
    // Corners come before single edges, because two edge flags are set at a corner and the plain
    // edge tests would match first.
    if (edges.left && edges.top)
        return 1;
    if (edges.right && edges.bottom)
        return 2;
    if (edges.right && edges.top)
        return 3;
    if (edges.left && edges.bottom)
        return 4;
    if (edges.left)
        return 5;
    if (edges.right)
        return 6;
    if (edges.top)
        return 7;
    if (edges.bottom)
        return 8;
    return 0;
}

// Expects ordered corners, as it does not normalise them. It tests in the same order as
// dragModeAt.
Qt::CursorShape cursorAt(const QPoint &pos, const QPoint &topLeft, const QPoint &bottomRight, int margin)
{
    const Near near = nearTests(pos, topLeft, bottomRight, margin);
    if (near.inner)
        return Qt::SizeAllCursor;
    if ((near.left && near.top) || (near.right && near.bottom))
        return Qt::SizeFDiagCursor;
    if ((near.right && near.top) || (near.left && near.bottom))
        return Qt::SizeBDiagCursor;
    if (near.left || near.right)
        return Qt::SizeHorCursor;
    if (near.top || near.bottom)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

QRect constrainRect(const QPoint &topLeft, const QPoint &bottomRight, const QSize &window)
{
    QRect rect = normalised(QRect(topLeft, bottomRight));
    // Grows to the right first and is moved back afterwards: in a window 1920 wide, x from 1900 to
    // 1910 becomes 1900 to 1999, then 1820 to 1919.
    if (rect.width() < minimumSide)
        rect.setRight(rect.left() + minimumSide - 1);
    if (rect.height() < minimumSide)
        rect.setBottom(rect.top() + minimumSide - 1);
    return keptInside(rect, window);
}

QRect rectFromDrag(const QPoint &start, const QPoint &current, bool recordMode, const QSize &window)
{
    QRect rect = normalised(QRect(start, current));
    if (!recordMode)
        return rect;
    // Grows in the direction of the drag, so the start point stays on the edge: from x = 500 to
    // 470 gives 401 to 500, which is 100 pixels.
    if (rect.width() < minimumSide) {
        if (current.x() < start.x())
            rect.setLeft(start.x() - minimumSide + 1);
        else
            rect.setRight(start.x() + minimumSide - 1);
    }
    if (rect.height() < minimumSide) {
        if (current.y() >= start.y())
            rect.setBottom(start.y() + minimumSide - 1);
        else
            rect.setTop(start.y() - minimumSide + 1);
    }
    return keptInside(rect, window);
}

// A corner mode moves two edges and modes 5 to 8 move one; another mode returns the selection
// unchanged. Outside recording mode an edge may pass its opposite, and the result is then not
// normalised.
QRect resizedSelection(const QRect &selection, int mode, const QPoint &pos, bool recordMode)
{
    QRect rect = selection;
    const bool left = mode == 1 || mode == 4 || mode == 5;
    const bool right = mode == 2 || mode == 3 || mode == 6;
    const bool top = mode == 1 || mode == 3 || mode == 7;
    const bool bottom = mode == 2 || mode == 4 || mode == 8;
    // Inclusive edges 99 apart enclose 100 pixels: with right at 599, the left edge stops at 500.
    const int least = minimumSide - 1;
    if (left)
        rect.setLeft(recordMode ? std::min(pos.x(), rect.right() - least) : pos.x());
    if (right)
        rect.setRight(recordMode ? std::max(pos.x(), rect.left() + least) : pos.x());
    if (top)
        rect.setTop(recordMode ? std::min(pos.y(), rect.bottom() - least) : pos.y());
    if (bottom)
        rect.setBottom(recordMode ? std::max(pos.y(), rect.top() + least) : pos.y());
    return rect;
}

QRect toolbarGeometry(const QRect &selection, const QSize &toolbar, const QRect &screen)
{
    const QRect rect = normalised(selection);
    const int x0 = static_cast<int>(rect.left() + rect.width() * 0.5 - toolbar.width() / 2.0);
    // Leaves ten free rows between the selection and the toolbar.
    const int top0 = rect.bottom() + 11;
    int left = x0;
    // Corrections are measured from x0: with the screen's right at 1919, a bar 475 wide at 1500
    // moves by -56 to 1444.
    if (x0 + toolbar.width() > screen.right())
        left += screen.right() - x0 - toolbar.width();
    if (x0 < screen.left())
        left += screen.left() - x0;
    int top = top0;
    // Near the bottom of the screen the bar moves up over the selection: with the screen's bottom
    // at 1079, a bar 80 high at 1061 goes to 999.
    if (top0 + toolbar.height() > screen.bottom())
        top += screen.bottom() - top0 - toolbar.height();
    if (screen.top() > top0)
        top += screen.top() - top0;
    return QRect(QPoint(left, top), toolbar);
}

QString timeLabel(int seconds)
{
    // Minutes are not carried into hours: 3661 seconds gives "61:01".
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QRect autoSizeRect(const QRect &selection, bool isTop)
{
    // The corner is inclusive, so the offsets are one less than the width and height. Only the
    // selection's top-left corner is used.
    return QRect(selection.topLeft(), QPoint(selection.left() + 399, selection.top() + (isTop ? 143 : 64)));
}
}
