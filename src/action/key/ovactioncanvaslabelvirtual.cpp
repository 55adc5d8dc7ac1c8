#include "ovactioncanvaslabel.h"

// The widget handlers a key keeps plain. Copy and paste combinations are left to the parent
// widgets: no key here lives in an editor that handles them itself.

void OVActionCanvasLabel::keyPressEvent(QKeyEvent *event) { QLabel::keyPressEvent(event); }

void OVActionCanvasLabel::keyReleaseEvent(QKeyEvent *event) { QLabel::keyReleaseEvent(event); }

void OVActionCanvasLabel::enterEvent(QEnterEvent *event) { QLabel::enterEvent(event); }

void OVActionCanvasLabel::leaveEvent(QEvent *event) { QLabel::leaveEvent(event); }
