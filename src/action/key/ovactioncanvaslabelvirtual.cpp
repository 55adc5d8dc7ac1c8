#include "ovactioncanvaslabel.h"

#include <QKeyEvent>

// The widget handlers a key keeps plain. Copy and paste combinations of the device picture's keys
// are left to the parent widgets; the slot keys of the action-trigger editor take their own.

void OVActionCanvasLabel::keyPressEvent(QKeyEvent *event)
{
    // As the menu's entries: an empty key copies nothing over the clipboard.
    const bool slotShortcut = getTriggerSlotIndex() != -1 && event->modifiers() == Qt::ControlModifier;
    if (slotShortcut && (event->key() == Qt::Key_C || event->key() == Qt::Key_V))
        event->key() == Qt::Key_C ? copyAction() : pasteAction();
    QLabel::keyPressEvent(event);
}

void OVActionCanvasLabel::keyReleaseEvent(QKeyEvent *event) { QLabel::keyReleaseEvent(event); }

void OVActionCanvasLabel::enterEvent(QEnterEvent *event) { QLabel::enterEvent(event); }

void OVActionCanvasLabel::leaveEvent(QEvent *event) { QLabel::leaveEvent(event); }
