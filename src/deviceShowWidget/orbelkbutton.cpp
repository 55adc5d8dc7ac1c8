/*
 * Shows one of two pictures scaled to a fixed 50 x 50 square and emits clicked() on a left press.
 * The press leaves the picture alone; the owner switches it through setisShow().
 */
#include "orbelkbutton.h"

#include <QMouseEvent>

OrbelkButton::OrbelkButton(const QString &selectedPicture, const QString &normalPicture, QWidget *parent)
    : QLabel(parent)
    , m_selected(selectedPicture)
    , m_normal(normalPicture)
{
    setPixmap(m_normal);
    setScaledContents(true);
    setFixedSize(50, 50);
}

void OrbelkButton::setisShow(bool selected)
{
    m_selectedShown = selected;
    setPixmap(selected ? m_selected : m_normal);
}

bool OrbelkButton::isSelectedShown() const { return m_selectedShown; }

void OrbelkButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}
