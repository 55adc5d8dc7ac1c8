/*
 * Builds the recording toolbar of a region selection and carries its actions over to the selection
 * window. The constructor lays out the widgets and hands them to the base class through
 * setParts(). The other methods look the selection window up anew through selection() and leave it
 * alone when there is none. lockSelection() makes that window let input through, and only
 * unlockSelection() with reset takes this back.
 */
#include "toolbarwindow.h"

#include "selectiongeometry.h"
#include "selectionwindow.h"
#include "toolbarbuttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *whiteLabel(const QString &text, int points)
{
    auto *label = new QLabel(text);
    label->setStyleSheet("color: white;");
    label->setFont(QFont("Arial", points));
    return label;
}
}

ToolbarWindow::ToolbarWindow(QRect geometry, QRect captureRect, OVDevice *device, QWidget *selectionWindow,
                             QWidget *parent)
    : RecordingToolbar(geometry, captureRect, device, selectionWindow, parent)
{
    m_record = new RecordButton;
    auto *finish = new FinishButton;
    auto *reset = new ReSetButton;
    m_autoSize = new autoSizeButton;
    auto *close = new CloseButton;
    QLabel *time = whiteLabel("00:00", 14);
    // The fixed width keeps the widgets beside the time in place, however wide its digits are.
    time->setFixedWidth(50);
    QLabel *width = whiteLabel("W:  PX", 10);
    QLabel *height = whiteLabel("H:  PX", 10);

    auto *layout = new QHBoxLayout(this);
    layout->addSpacing(30);
    layout->addWidget(m_record);
    layout->addSpacing(30);
    layout->addWidget(finish);
    layout->addSpacing(28);
    auto *timeRow = new QHBoxLayout;
    timeRow->setSpacing(0);
    timeRow->addWidget(time);
    timeRow->addSpacing(2);
    timeRow->addWidget(reset);
    layout->addLayout(timeRow);
    layout->addSpacing(20);
    auto *sizeColumn = new QVBoxLayout;
    sizeColumn->addWidget(m_autoSize);
    sizeColumn->addWidget(width);
    sizeColumn->addWidget(height);
    layout->addLayout(sizeColumn);
    layout->addWidget(close);
    // The order matters: time, width and height are all QLabel pointers, so swapping two of them
    // would still compile. ToolbarWindow_Wistel passes the same order.
    setParts({m_record, finish, reset, m_autoSize, close, time, width, height});
}

SelectionWindow *ToolbarWindow::selection() const
{
    // The cast gives null for a null pointer as well as for a window of another class, so one test
    // in the callers covers both.
    return qobject_cast<SelectionWindow *>(selectionWindow.data());
}

void ToolbarWindow::onAutoSizeBtn()
{
    m_autoSize->locked = true;
    m_autoSize->update();
    if (SelectionWindow *window = selection()) {
        window->selectionRect = SelectionGeometry::autoSizeRect(window->selectionRect, isTop);
        // Replaces this toolbar by a new one under the new selection.
        window->onSelectionCompleted(window->selectionRect);
    }
    update();
}

void ToolbarWindow::paintEvent(QPaintEvent *)
{
    paintBackground({20, 90, 160, 265, 370});
}

void ToolbarWindow::setRecordLook(bool recording)
{
    // The button's state means "ready to record", hence the negation.
    m_record->setState(!recording);
}

void ToolbarWindow::lockSelection()
{
    SelectionWindow *window = selection();
    if (!window)
        return;
    window->onSetCanMov(false);
    window->update();
    // Changing the window flags hides a widget in Qt, so show() has to follow. The input flag lets
    // clicks reach whatever lies under the selection.
    window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput);
    window->show();
    // Shown again, the selection window came up over this toolbar.
    raise();
}

void ToolbarWindow::unlockSelection(bool reset)
{
    SelectionWindow *window = selection();
    if (!window)
        return;
    window->onSetCanMov(true);
    window->update();
    // Without reset the flags set by lockSelection() stay, and the window can be moved by its own
    // rule but still lets input through.
    if (reset) {
        window->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window->show();
        raise();
    }
}
