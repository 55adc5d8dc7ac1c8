#include "customslidert.h"

#include "roundslider.h"

#include <QMouseEvent>
#include <QPainter>

CustomSliderT::CustomSliderT(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setFixedWidth(175);
}

void CustomSliderT::setGrooveHeight(int height)
{
    if (m_grooveHeight == height)
        return;
    m_grooveHeight = height;
    update();
}

void CustomSliderT::setHandleRadius(int radius)
{
    if (m_handleRadius == radius)
        return;
    m_handleRadius = radius;
    update();
}

void CustomSliderT::setShowTicks(bool show)
{
    if (m_showTicks == show)
        return;
    m_showTicks = show;
    update();
}

int CustomSliderT::valueAt(double x) const
{
    const int span = width() - 20;
    // Too narrow to map a position: the lowest value.
    if (span <= 0)
        return minimum();
    return qRound(x) * (maximum() - minimum()) / span + minimum();
}

void CustomSliderT::mousePressEvent(QMouseEvent *event)
{
    setValue(valueAt(event->position().x()));
    m_pressed = true;
    m_pressPosition = event->position().toPoint();
    QSlider::mouseMoveEvent(event);
}

void CustomSliderT::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    setValue(valueAt(event->position().x()));
    update();
}

void CustomSliderT::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}

void CustomSliderT::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRoundSlider(painter, *this, m_grooveHeight, m_handleRadius, m_showTicks);
}
