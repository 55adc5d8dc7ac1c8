/*
 * Hangs on two objects: it stays on the panel, whose Show and Hide events put the same filter on
 * the application and take it off again.
 */
#include "outsideclickhide.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

OutsideClickHide::OutsideClickHide(QWidget *panel)
    : QObject(panel)
    , m_panel(panel)
{
    panel->installEventFilter(this);
}

bool OutsideClickHide::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::Show && !m_watching) {
            qApp->installEventFilter(this);
            m_watching = true;
        } else if (event->type() == QEvent::Hide && m_watching) {
            qApp->removeEventFilter(this);
            m_watching = false;
        }
        return false;
    }
    if (!m_panel || !m_panel->isVisible())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // The press is tested by position, so one on a child widget inside the panel leaves it
        // open.
        if (!m_panel->rect().contains(m_panel->mapFromGlobal(at)))
            m_panel->hide();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
               && m_panel->window()->isActiveWindow()) {
        m_panel->hide();
        // Escape is consumed here, whereas an outside press still reaches the widget under it.
        return true;
    }
    return false;
}
