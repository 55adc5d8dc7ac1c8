#pragma once

#include "captureoptions.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QPainter;

// A full-screen picture of the desktop on which the user drags the region to capture; Escape or the
// right button leaves without a picture.
class CaptureWindow : public QWidget
{
    Q_OBJECT
public:
    CaptureWindow(const QImage &desktop, const CaptureOptions &options);

signals:
    // The shaped picture of the dragged region, or a null image when the user left.
    void finished(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect selection() const;
    void paintInstruction(QPainter &painter);

    QImage desktop;
    CaptureOptions options;
    QPoint start;
    QPoint current;
    bool dragging = false;
};
