#pragma once

#include <QPoint>
#include <QWidget>

// The round overlay of the open action ring: a 270 x 270 frameless tool window above every other
// window, almost transparent but for its children. A right press closes the ring; a left drag moves it.
class RotaryWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RotaryWidget(QWidget *parent = nullptr);

signals:
    // The ring closes (with its animation) when isClose is true.
    void sigStatus(bool isClose);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    QPoint m_dragOffset;
};
