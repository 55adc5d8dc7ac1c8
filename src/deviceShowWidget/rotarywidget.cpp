#include "rotarywidget.h"

#include <QMouseEvent>
#include <QPainter>

RotaryWidget::RotaryWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    // The ring never takes the keyboard focus: a slot that types reaches the window the user works in.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(270, 270);
    setStyleSheet(QStringLiteral("border-radius: %1px;").arg(width() / 2));
}

void RotaryWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 1));
    painter.drawEllipse(event->rect());
}

void RotaryWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        emit sigStatus(true);
    } else if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void RotaryWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void RotaryWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
}
