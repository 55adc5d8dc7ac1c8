/*
 * Draws a flat arrow button and animates its half turn. A click runs `turn()`, which flips the
 * shared direction flag and starts an animation on the `rotation` property; each step reaches
 * `setRotation()`, which asks for a repaint, and `paintEvent()` draws the arrow at the current
 * angle.
 */
#include "collapsebutton.h"

#include "widgetresources.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace {
// Shared by every collapse button for the life of the program: set means the arrow points right.
bool arrowTurned = false;
}

CollapseButton::CollapseButton(QWidget *parent) : QPushButton(parent)
{
    initWidgetResources();
    setFixedSize(m_size, m_size);
    setStyleSheet(QStringLiteral("QPushButton {border: none; background-color: transparent;} "
                                 "QPushButton:hover { background-color: rgba(255, 255, 255, 30);}"));
    m_icon = QIcon(m_iconPath);
    m_animation = new QPropertyAnimation(this, "rotation", this);
    m_animation->setDuration(m_duration);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(this, &QPushButton::clicked, this, &CollapseButton::turn);
}

void CollapseButton::turn()
{
    arrowTurned = !arrowTurned;
    m_animation->stop();
    // Starts from the angle now shown, so a click in mid-turn reverses smoothly: at 90 degrees on
    // the way to 180, the arrow goes from 90 back to 0.
    m_animation->setStartValue(m_rotation);
    m_animation->setEndValue(arrowTurned ? 180 : 0);
    m_animation->start();
}

void CollapseButton::setRotation(double angle)
{
    if (qFuzzyCompare(angle, m_rotation))
        return;
    m_rotation = angle;
    emit rotationChanged();
    update();
}

double CollapseButton::rotation() const
{
    return m_rotation;
}

void CollapseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the centre before rotating and back after it. For a 40 by 40 button the
    // pivot is (20, 20), so the 20 by 20 icon turns in place.
    painter.translate(width() / 2, height() / 2);
    painter.rotate(m_rotation);
    painter.translate(-(width() / 2), -(height() / 2));
    if (underMouse()) {
        painter.setBrush(QColor(255, 255, 255, 30));
        painter.drawRoundedRect(QRect(0, 0, width(), height()), 4, 4);
    }
    if (!m_icon.isNull()) {
        const int side = m_size / 2;
        m_icon.paint(&painter, QRect((width() - side) / 2, (height() - side) / 2, side, side), Qt::AlignCenter,
                     QIcon::Normal, QIcon::Off);
    }
}
