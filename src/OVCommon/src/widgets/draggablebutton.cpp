#include "draggablebutton.h"

#include <QBoxLayout>
#include <QMouseEvent>

DraggableButton::DraggableButton(QWidget *parent, QBoxLayout *row)
    : QPushButton(parent)
    , m_row(row)
{
}

void DraggableButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_draggable) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
    }
    QPushButton::mousePressEvent(event);
}

void DraggableButton::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton) && m_draggable && m_row && parentWidget()) {
        const int c = qRound(event->globalPosition().x()) - m_dragOffset.x();
        int others = 0;
        for (int i = 0; i < m_row->count(); ++i) {
            QWidget *widget = m_row->itemAt(i)->widget();
            if (widget && widget != this)
                others += widget->width();
        }
        const int spacing = m_row->spacing();
        const int total = others + (m_row->count() - 1) * spacing;
        const int low = (parentWidget()->width() - total) / 2 + spacing;
        const int high = total + spacing + low - 2 * width();
        move(qMin(high, qMax(c, low)), y());
        event->accept();
    }
    QPushButton::mouseMoveEvent(event);
}

void DraggableButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QPushButton::mouseReleaseEvent(event);
}
