#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QRect>

// The picture of one deck key: shrinks to 70 % while pressed, reports a click on release.
class VirtualDeviceBtn : public QLabel
{
    Q_OBJECT
public:
    explicit VirtualDeviceBtn(QWidget *parent = nullptr);

    // The colour's alpha becomes the opacity of the fill, the picture and the border.
    void setBackgroundColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setBorderWidth(int width);
    void setPixmap(const QPixmap &picture);
    bool isPressed() const { return m_pressed; }
    // Draws the picture covering the rectangle, clipped to its rounded corners.
    void MydrawRoundedPixmap(QPainter &painter, const QRect &rect, const QPixmap &picture, int radius) const;

signals:
    void clicked();
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restore();

    bool m_pressed = false;
    QRect m_savedGeometry;
    QPixmap m_picture;
    int m_borderWidth = 4;
    QColor m_backgroundColor;
    QColor m_fillColor = Qt::black;
    QColor m_borderColor = Qt::red;
    QColor m_paintedBorderColor = Qt::red;
    double m_opacity = 1.0;
};
