#include "ovactioncanvaslabel.h"

#include "keyknob.h"

// Knob events (keyknob.cpp).

// The knob operating group's own executor of one knob event, from the stored items.
void OVActionCanvasLabel::handleKnobOperatingGroupAction(KnobActionType type) { m_knob->runOperatingGroup(type); }

void OVActionCanvasLabel::sendRotationImage(KnobActionType type) { m_knob->sendRotationImage(type); }
