#include "ovactioncanvaslabel.h"

#include "keyknob.h"

// Knob events (keyknob.cpp).

void OVActionCanvasLabel::handleKnobOperatingGroupAction(KnobActionType type) { m_knob->runOperatingGroup(type); }

void OVActionCanvasLabel::sendRotationImage(KnobActionType type) { m_knob->sendRotationImage(type); }
