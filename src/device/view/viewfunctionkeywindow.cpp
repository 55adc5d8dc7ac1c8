#include "viewfunctionkeywindow.h"

#include "ovreplacewidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

void ViewFunctionKeyWindow::setWindow(QWidget *window) { m_functionKeyWindow = window; }

OVReplaceWidget *ViewFunctionKeyWindow::replaceWidget() const
{
    return qobject_cast<OVReplaceWidget *>(m_functionKeyWindow.data());
}

void ViewFunctionKeyWindow::watchEvent(QObject *watched, QEvent *event)
{
    if (!m_functionKeyWindow || watched != m_functionKeyWindow.data() || !m_functionKeyWindow->isVisible())
        return;
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    const bool outside =
        event->type() == QEvent::MouseButtonPress
        && !m_functionKeyWindow->rect().contains(
            m_functionKeyWindow->mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()));
    if (!escape && !outside)
        return;
    m_functionKeyWindow->hide();
    if (OVReplaceWidget *window = replaceWidget())
        window->pomdrelSendData();
}

void ViewFunctionKeyWindow::deleteWindow() { delete m_functionKeyWindow.data(); }
