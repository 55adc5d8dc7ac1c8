/*
 * Shows a still picture of the desktop under a dark veil and lets the user drag a rectangle on it.
 * The press sets both corners, moves shift the second one, and the release cuts the rectangle from
 * the picture, has CaptureShaper shape it and emits finished. The window does not close itself:
 * the receiver of finished has to do that.
 */
#include "capturewindow.h"

#include "captureshaper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CaptureWindow::CaptureWindow(const QImage &desktop, const CaptureOptions &options)
    : desktop(desktop)
    , options(options)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

// The pixels between the press and the pointer, the pointer's own column and row excluded.
QRect CaptureWindow::selection() const
{
    // The drag may go in any direction: a press at (50, 40) with the pointer at (10, 90) gives the
    // corner (10, 40) and the size 40 by 50.
    return QRect(QPoint(qMin(start.x(), current.x()), qMin(start.y(), current.y())),
                 QSize(qAbs(current.x() - start.x()), qAbs(current.y() - start.y())));
}

void CaptureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, desktop);
    painter.fillRect(rect(), QColor(0, 0, 0, 100));
    if (dragging) {
        const QRect chosen = selection();
        // Drawn again over the veil, so the chosen region shows at full brightness.
        painter.drawImage(chosen.topLeft(), desktop, chosen);
        painter.setPen(QPen(QColor(0, 174, 255), 1));
        painter.drawRect(chosen);
    }
    paintInstruction(painter);
}

// The instruction in a dark box at the top of the screen, out of the way of the region.
void CaptureWindow::paintInstruction(QPainter &painter)
{
    if (options.instruction.isEmpty())
        return;
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QSize text = metrics.size(Qt::TextSingleLine, options.instruction);
    // Leaves 16 pixels at each side of the text and 8 above and below it.
    QRect box(0, 0, text.width() + 32, text.height() + 16);
    box.moveCenter(QPoint(width() / 2, 24 + box.height() / 2));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30, 230));
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, options.instruction);
}

void CaptureWindow::mousePressEvent(QMouseEvent *event)
{
    // Tested before anything else, so the right button also leaves in the middle of a left-button
    // drag.
    if (event->button() == Qt::RightButton) {
        emit finished(QImage());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Both points are set, so the selection starts empty and not from the corner of an earlier
    // drag.
    start = current = event->position().toPoint();
    dragging = true;
    update();
}

void CaptureWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    current = event->position().toPoint();
    update();
}

void CaptureWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging || event->button() != Qt::LeftButton)
        return;
    current = event->position().toPoint();
    dragging = false;
    // The pointer can be released outside the picture; only the part on it is kept.
    const QRect chosen = selection().intersected(desktop.rect());
    // A plain click or a tiny drag is no choice: nothing is emitted, the repaint removes the
    // frame, and the user can drag again.
    if (chosen.width() < 2 || chosen.height() < 2) {
        update();
        return;
    }
    emit finished(CaptureShaper::shape(desktop.copy(chosen), options));
}

void CaptureWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        emit finished(QImage());
}
