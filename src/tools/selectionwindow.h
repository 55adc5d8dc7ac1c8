#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

class ScreenToolHost;
class ToolbarWindow;
class ToolbarWindow_screenshot;

// A window over the whole primary screen on which the user drags out, moves and resizes a
// rectangle; every completed drag puts the recording or the screenshot toolbar under it. Without
// a compositing manager it paints a dimmed still of the screen and, while recording, leaves the
// selection out of its shape so that the live screen is recorded.
class SelectionWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SelectionWindow(ScreenToolHost *deviceView);
    ~SelectionWindow() override;

    QRect constrainRect(QPoint topLeft, QPoint bottomRight) const;
    QRect rectFromDrag(const QPoint &start, const QPoint &current) const;
    void updateDragMode(const QPoint &pos);
    void updateCursorShape(QPoint pos, QPoint topLeft, QPoint bottomRight, int margin);

    int currentDragMode() const { return dragMode; }
    bool isMovable() const { return canMove; }
    ToolbarWindow *recordingToolbar() const { return recordToolbar; }
    ToolbarWindow_screenshot *screenshotToolBar() const { return screenshotToolbar; }

    // Written by the opener before the window is shown.
    bool recordMode = true;
    bool isTop = true;
    // Read and written by the recording toolbar's auto-size.
    QRect selectionRect;
    // The device view the selection was opened for; null once that view is gone.
    ScreenToolHost *deviceView() const;

signals:
    void selectionCompleted(QRect selectionRect);

public slots:
    void onSelectionCompleted(const QRect &rect);
    void onSetCanMov(bool tf);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void setVisible(bool visible) override;

private:
    QPoint dragStart;
    bool pressed = false;
    int dragMode = 0;
    bool canMove = true;
    QPointer<ToolbarWindow> recordToolbar;
    QPointer<ToolbarWindow_screenshot> screenshotToolbar;
    // Without a compositing manager the window paints a still of the screen, taken as it opens.
    bool paintsStill = false;
    // The screen as it was before the window showed; null with a compositing manager.
    QImage still;
    // The view may go while the window is open: its part is used only while the view object lives.
    ScreenToolHost *const m_deviceView;
    const QPointer<QObject> m_deviceViewObject;
};
