#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <Qt>

// The geometry rules of the screen-region selection and its toolbars, as pure functions.
namespace SelectionGeometry {
constexpr int hoverMargin = 10;
constexpr int minimumSide = 100;

// The drag mode at pos for a non-empty selection: -1 move, 0 new, 1..4 corners, 5..8 edges.
int dragModeAt(const QRect &selection, const QPoint &pos, int margin = hoverMargin);
// The cursor for pos against the corners topLeft and bottomRight.
Qt::CursorShape cursorAt(const QPoint &pos, const QPoint &topLeft, const QPoint &bottomRight, int margin = hoverMargin);
// Normalised, at least 100 × 100 and kept inside a window of the given size, keeping its size.
QRect constrainRect(const QPoint &topLeft, const QPoint &bottomRight, const QSize &window);
// The rectangle of a new-selection drag; in recording mode at least 100 × 100 away from start.
QRect rectFromDrag(const QPoint &start, const QPoint &current, bool recordMode, const QSize &window);
// The selection after dragging the edges that mode (1..8) names to pos; recording mode keeps 100 pixels.
QRect resizedSelection(const QRect &selection, int mode, const QPoint &pos, bool recordMode);
// Where a toolbar of the given size goes under selection (normalised), kept on screen.
QRect toolbarGeometry(const QRect &selection, const QSize &toolbar, const QRect &screen);
// The normalised form of a rectangle by the minimum and maximum of its corners.
QRect normalised(const QRect &rect);
// The elapsed-time text: minutes and seconds, each of at least two digits ("00:07", "100:00").
QString timeLabel(int seconds);
// The recording toolbar's auto-size: 400 × 144 for the top area, 400 × 65 for the bottom one.
QRect autoSizeRect(const QRect &selection, bool isTop);
}
