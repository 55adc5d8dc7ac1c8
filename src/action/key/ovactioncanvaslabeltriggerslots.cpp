/*
 * Forwards the slot index and the slot keys to m_triggerSlots; an index of -1 marks a key without
 * a slot.
 */
#include "ovactioncanvaslabel.h"

#include "keytriggerslots.h"

void OVActionCanvasLabel::setTriggerSlotIndex(int index) { m_triggerSlots->setIndex(index); }

int OVActionCanvasLabel::getTriggerSlotIndex() const { return m_triggerSlots->index(); }

void OVActionCanvasLabel::addTriggerSlotKey(OVActionCanvasLabel *slotKey) { m_triggerSlots->add(slotKey); }

int OVActionCanvasLabel::triggerSlotKeyCount() const { return m_triggerSlots->count(); }
