/*
 * Hovering the button places and raises the contact card, and leaving it starts the card's hide
 * timer, which the card itself stops when the pointer reaches it.
 */
#include "ovemilybutton.h"

#include "ovemilywidget.h"

OVEmilyButton::OVEmilyButton(QWidget *parent, QWidget *cardParent, const QString &edition)
    : QPushButton(parent)
    , m_card(new OVEmilyWidget(cardParent, edition))
{
}

OVEmilyButton::~OVEmilyButton() = default;

OVEmilyWidget *OVEmilyButton::card() const
{
    return m_card;
}

void OVEmilyButton::enterEvent(QEnterEvent *event)
{
    // The card's right edge meets the button's; its two lowest rows cover the button's top.
    QWidget *area = m_card->parentWidget();
    const QPoint topLeft = area ? mapTo(area, QPoint(0, 0)) : mapToGlobal(QPoint(0, 0));
    const int right = topLeft.x() + width() - 1;
    // A 24-wide button at (200, 500) has right = 223, so a 150x60 card goes to (74, 442).
    m_card->move(right - (m_card->width() - 1), topLeft.y() - m_card->height() + 2);
    m_card->stopHideTimer();
    m_card->show();
    m_card->raise();
    QPushButton::enterEvent(event);
}

void OVEmilyButton::leaveEvent(QEvent *event)
{
    m_card->startHideTimer();
    QPushButton::leaveEvent(event);
}
