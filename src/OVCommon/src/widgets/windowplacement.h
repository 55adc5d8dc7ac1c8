#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

// Where a window of the program first shows: centred over the window it belongs to (its parent's,
// else the active window, else the largest one shown) and inside the free area of that window's
// screen. Windows the program placed itself before showing them, pop-ups, tool tips and splash
// screens keep their places.
class WindowPlacement : public QObject
{
    Q_OBJECT
public:
    // Places every window of the application from now on, at its first show.
    static void install(QApplication *application);
    // The top left corner of a frame of the size centred over the anchor and moved inside the area
    // (its left and top edges kept inside when it is larger).
    static QPoint placedOver(const QSize &frame, const QRect &anchor, const QRect &area);
    // Places the window as its first show would; false when it is one that keeps its place.
    static bool place(QWidget *window);
    // Lowers the window's minimum size, and its size, to what the free area of the screen it will
    // show on holds with the window manager's frame: on a screen too small for its minimum size the
    // window still shows whole.
    static void fitIntoScreen(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
