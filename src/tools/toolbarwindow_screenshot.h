#pragma once

#include <QRect>
#include <QWidget>

class SelectionWindow;

// The screenshot toolbar under a selection: grabs the selection into "shotscreen.jpg" and hands
// it to the device view's background editor, or closes the selection.
class ToolbarWindow_screenshot : public QWidget
{
    Q_OBJECT
public:
    // The parent is the selection window; an empty captureRect captures nothing.
    ToolbarWindow_screenshot(QRect geometry, QRect captureRect, QWidget *parent);

public slots:
    void CapShotScreen();
    void onCloseBtn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect captureRect;
    SelectionWindow *selectionWindow;
};
