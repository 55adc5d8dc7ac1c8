#include "toggleswitch.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int slideMs = 150;
}

ToggleSwitch::ToggleSwitch(unsigned size, QWidget *parent)
    : QWidget(parent)
    , m_animation(new QPropertyAnimation(this, "offset", this))
{
    m_animation->setDuration(slideMs);
    setCursor(Qt::PointingHandCursor);
    if (size != 0)
        setFixedSize(int(2 * size), int(size));
}

bool ToggleSwitch::isChecked() const
{
    return m_checked;
}

int ToggleSwitch::offset() const
{
    return m_offset;
}

void ToggleSwitch::setOffset(int offset)
{
    m_offset = offset;
    update();
}

QSize ToggleSwitch::sizeHint() const
{
    return {32, 16};
}

void ToggleSwitch::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    emit toggled(checked);
    m_animation->stop();
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(checked ? width() - height() : 0);
    m_animation->start();
}

void ToggleSwitch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setChecked(!m_checked);
    QWidget::mousePressEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int radius = height() / 2;
    painter.setBrush(m_checked ? QColor(0, 200, 83) : QColor(204, 204, 204));
    painter.drawRoundedRect(QRect(0, 0, width(), height()), radius, radius);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(m_offset, 0, height(), height()));
}
