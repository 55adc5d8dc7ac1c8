#include "ovactioncanvaslabel.h"

// The virtual operations the interaction shares override. Until they land the key keeps the
// label's own behaviour: the base widget handlers.

void OVActionCanvasLabel::keyPressEvent(QKeyEvent *event) { QLabel::keyPressEvent(event); }

void OVActionCanvasLabel::keyReleaseEvent(QKeyEvent *event) { QLabel::keyReleaseEvent(event); }

void OVActionCanvasLabel::enterEvent(QEnterEvent *event) { QLabel::enterEvent(event); }

void OVActionCanvasLabel::leaveEvent(QEvent *event) { QLabel::leaveEvent(event); }

void OVActionCanvasLabel::paintEvent(QPaintEvent *event) { QLabel::paintEvent(event); }
