/*
 * Turns mouse input on a screen-wide overlay into selectionRect and places a toolbar beside the
 * result. Hovering picks dragMode, a press starts the drag, moves change the rectangle by that
 * mode, and the release emits selectionCompleted. onSelectionCompleted replaces the toolbar of the
 * current mode with a new one for the given rectangle. While canMove is false, no new drag can
 * start. Without a compositor, a picture of the screen taken before the window shows serves as its
 * background.
 */
#include "selectionwindow.h"

#include "ovdevice.h"
#include "screencapturer.h"
#include "screentoolhost.h"
#include "selectiongeometry.h"
#include "toolbarwindow.h"
#include "toolbarwindow_screenshot.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {
QPoint roundedPosition(const QMouseEvent *event)
{
    return event->position().toPoint();
}

// Matches a rectangle of zero width and zero height, such as QRect(), at any position. A drag that
// returns to its start point is 1 × 1 and does not count as empty.
bool isEmptySelection(const QRect &rect)
{
    return rect.right() == rect.left() - 1 && rect.bottom() == rect.top() - 1;
}
}

SelectionWindow::SelectionWindow(ScreenToolHost *deviceView)
    : m_deviceView(deviceView)
    , m_deviceViewObject(dynamic_cast<QObject *>(deviceView))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
        paintsStill = !ScreenCapturer::hasCompositingManager();
    }
    // Delivers move events with no button held. The hover code needs them to choose dragMode
    // before a press.
    setAttribute(Qt::WA_MouseTracking);
}

SelectionWindow::~SelectionWindow()
{
    // The QPointer is null if the toolbar has already gone. Stopping waits for the recording
    // thread to end.
    if (recordToolbar) {
        recordToolbar->StopRecordThread();
        recordToolbar->deleteLater();
    }
}

ScreenToolHost *SelectionWindow::deviceView() const
{
    // The interface pointer itself cannot tell when the view is destroyed, so the QPointer to the
    // same object does. A view that is not a QObject also gives null here.
    return m_deviceViewObject ? m_deviceView : nullptr;
}

QRect SelectionWindow::constrainRect(QPoint topLeft, QPoint bottomRight) const
{
    return SelectionGeometry::constrainRect(topLeft, bottomRight, size());
}

QRect SelectionWindow::rectFromDrag(const QPoint &start, const QPoint &current) const
{
    return SelectionGeometry::rectFromDrag(start, current, recordMode, size());
}

void SelectionWindow::updateDragMode(const QPoint &pos)
{
    // Leaves dragMode as it was; it starts at 0, so the first press begins a new selection.
    if (isEmptySelection(selectionRect))
        return;
    // The cursor test needs ordered corners, while dragModeAt takes the stored ones and orders
    // them where it needs to.
    const QRect corners = SelectionGeometry::normalised(selectionRect);
    updateCursorShape(pos, corners.topLeft(), corners.bottomRight(), SelectionGeometry::hoverMargin);
    dragMode = SelectionGeometry::dragModeAt(selectionRect, pos);
}

void SelectionWindow::updateCursorShape(QPoint pos, QPoint topLeft, QPoint bottomRight, int margin)
{
    if (isEmptySelection(QRect(topLeft, bottomRight)))
        return;
    setCursor(SelectionGeometry::cursorAt(pos, topLeft, bottomRight, margin));
}

void SelectionWindow::onSetCanMov(bool tf)
{
    canMove = tf;
    // Without a compositor the overlay is opaque: while recording it leaves the selection out.
    if (!still.isNull()) {
        // The mask is cut from selectionRect as it stands now, so the selection must have its
        // final value before this call.
        if (tf)
            clearMask();
        else
            setMask(QRegion(rect()).subtracted(QRegion(SelectionGeometry::normalised(selectionRect))));
    }
    update();
}

void SelectionWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !canMove)
        return;
    const QPoint pos = roundedPosition(event);
    // Modes 1 to 8 need no start point, as resizing sets the edges straight from the pointer
    // position.
    if (dragMode == -1) {
        dragStart = pos;
    } else if (dragMode == 0) {
        dragStart = pos;
        // A new selection discards the old one at the press, so a click without a move leaves it
        // empty.
        selectionRect = QRect();
    }
    pressed = true;
}

void SelectionWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = roundedPosition(event);
    if (!pressed) {
        updateDragMode(pos);
    } else if (dragMode == -1) {
        selectionRect.translate(pos - dragStart);
        // Each move adds only the distance since the last one: x going 100, 110, 125 shifts by 10,
        // then 15. Without this line the second shift would be 25.
        dragStart = pos;
    } else if (dragMode == 0) {
        selectionRect = rectFromDrag(dragStart, pos);
    } else {
        selectionRect = SelectionGeometry::resizedSelection(selectionRect, dragMode, pos, recordMode);
    }
    update();
}

void SelectionWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    // Moving and resizing are not held inside the window during the drag, so a recording selection
    // is brought back within bounds here.
    if (recordMode)
        selectionRect = constrainRect(selectionRect.topLeft(), selectionRect.bottomRight());
    emit selectionCompleted(selectionRect);
    pressed = false;
    // Refreshes the mode for the spot under the pointer, so a press that follows without a move
    // acts on the new selection.
    updateDragMode(roundedPosition(event));
    update();
}

void SelectionWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !recordMode && screenshotToolbar)
        screenshotToolbar->CapShotScreen();
    // QWidget's handler calls mousePressEvent, so the second click of a double-click can also
    // begin a drag.
    QWidget::mouseDoubleClickEvent(event);
}

void SelectionWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Ends the recording before the window closes, so Escape waits for the recording thread.
    if (recordToolbar)
        recordToolbar->StopRecordThread();
    close();
    // Deferred, because the window is still handling its own key event.
    deleteLater();
}

void SelectionWindow::onSelectionCompleted(const QRect &rect)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(QPoint(0, 0), size());
    if (recordMode) {
        // The bar gets its position and capture area when it is built, so each completed selection
        // needs a new one.
        if (recordToolbar)
            recordToolbar->deleteLater();
        recordToolbar = nullptr;
        const QRect normal = SelectionGeometry::normalised(rect);
        // The slot accepts any rectangle, so it applies the limits itself; one that already fits
        // passes through unchanged.
        const QRect captured = constrainRect(normal.topLeft(), normal.bottomRight());
        selectionRect = captured;
        const QRect geometry = SelectionGeometry::toolbarGeometry(captured, QSize(475, 80), screenRect);
        ScreenToolHost *host = deviceView();
        // Null once the view is gone; the toolbar is still created.
        OVDevice *device = host ? host->getCurrentDevice().data() : nullptr;
        recordToolbar = new ToolbarWindow(geometry, captured, device, this);
        recordToolbar->GetWlabel()->setText(QString::number(captured.width()) + "PX");
        recordToolbar->GetHlabel()->setText(QString::number(captured.height()) + "PX");
        recordToolbar->SetIsTop(isTop);
        recordToolbar->show();
        recordToolbar->update();
        update();
        return;
    }
    if (screenshotToolbar)
        screenshotToolbar->deleteLater();
    screenshotToolbar = nullptr;
    const QRect normal = SelectionGeometry::normalised(rect);
    const QRect geometry = SelectionGeometry::toolbarGeometry(normal, QSize(200, 50), screenRect);
    // A click without a drag selects nothing, and nothing is captured from it.
    const QRect captured = isEmptySelection(rect) ? QRect() : normal;
    screenshotToolbar = new ToolbarWindow_screenshot(geometry, captured, this);
    screenshotToolbar->show();
}

void SelectionWindow::setVisible(bool visible)
{
    // The still shows the screen without the menu that opened the window: the menu is closed, what
    // its closing brings is handled, and the windows it covered are drawn again before the screen
    // is taken.
    if (visible && paintsStill && still.isNull()) {
        // Hiding one popup can leave another active, as with nested menus. The limit of eight
        // keeps a popup that stays active from looping forever.
        for (int open = 0; open < 8 && QApplication::activePopupWidget(); ++open)
            QApplication::activePopupWidget()->hide();
        // The second round handles events brought about by the first. User input is left out, so
        // no click acts on the application meanwhile.
        for (int round = 0; round < 2; ++round) {
            ScreenCapturer::syncDisplay();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window != this && window->isVisible())
                window->repaint();
        }
        ScreenCapturer::syncDisplay();
        // Must come before QWidget::setVisible below, or the overlay itself would be in the
        // picture.
        still = ScreenCapturer::grabRegion(QRect(QPoint(0, 0), size()));
    }
    QWidget::setVisible(visible);
}

void SelectionWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Over every window, and with the keyboard for Escape.
    raise();
    activateWindow();
}

void SelectionWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!still.isNull())
        painter.drawImage(0, 0, still);
    const QRect selection = SelectionGeometry::normalised(selectionRect);
    // Green while the selection can be changed, red while it is locked.
    QPen pen(canMove ? QColor(92, 229, 0) : QColor(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const QRegion outside = QRegion(rect()).subtracted(QRegion(selection));
    painter.setClipRegion(outside);
    painter.fillRect(rect(), QColor(0, 0, 0, 50));
    painter.setClipRegion(QRegion(selection));
    // Alpha 1 cannot be seen, yet the pixels are not fully transparent. Where the platform tests
    // clicks by pixel alpha, as Windows does for layered windows, the inside still takes the
    // mouse.
    painter.fillRect(selection, QColor(0, 0, 0, 1));
    // The frame lies one pixel outside the selection and is clipped to the outside, so its
    // two-pixel line does not colour pixels in the area being captured.
    painter.setClipRegion(outside);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(selection.topLeft() - QPoint(1, 1), selection.bottomRight() + QPoint(1, 1)));
}
