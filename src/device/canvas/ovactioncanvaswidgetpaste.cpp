/*
 * Makes the paste widget on first use; the canvas, as its parent, deletes it.
 */
#include "ovactioncanvaswidget.h"

#include "pastewidget.h"

PasteWidget *OVActionCanvasWidget::pasteWidget()
{
    if (!m_pasteWidget)
        m_pasteWidget = new PasteWidget(this);
    return m_pasteWidget;
}
