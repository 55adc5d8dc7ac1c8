/*
 * Gives mouse events to m_pointer without calling QLabel's handlers, so accepting or ignoring them
 * is up to that part.
 */
#include "ovactioncanvaslabel.h"

#include "keypointer.h"

void OVActionCanvasLabel::mousePressEvent(QMouseEvent *event) { m_pointer->mousePress(event); }

// Qt sends this in place of the second press, after a full first press and release, and another
// release follows.
void OVActionCanvasLabel::mouseDoubleClickEvent(QMouseEvent *event) { m_pointer->mouseDoubleClick(event); }

bool OVActionCanvasLabel::isGreyState() const { return m_pointer->isGreyState(); }

void OVActionCanvasLabel::openOnDoubleClick(const QPoint &position) { m_pointer->openOnDoubleClick(position); }

void OVActionCanvasLabel::openMenuOnRightClick() { m_pointer->openMenuOnRightClick(); }

void OVActionCanvasLabel::mouseReleaseEvent(QMouseEvent *event) { m_pointer->mouseRelease(event); }
