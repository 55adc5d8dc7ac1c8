#pragma once

#include <QPoint>
#include <QSlider>

// A horizontal slider with its own look, optional tick dots, and press-to-value mouse handling.
class CustomSliderT : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSliderT(QWidget *parent = nullptr);

    void setGrooveHeight(int height);
    void setHandleRadius(int radius);
    void setShowTicks(bool show);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int valueAt(double x) const;

    int m_grooveHeight = 10;
    int m_handleRadius = 10;
    bool m_showTicks = false;
    bool m_pressed = false;
    QPoint m_pressPosition;
};
