#pragma once

#include <QList>
#include <QPointer>

class OVActionCanvasLabel;

// An action trigger's slot keys: a slot key's index in its trigger's items, and the slot keys a trigger key tells when it recomposes its picture.
class KeyTriggerSlots
{
public:
    // The slot key's index in its trigger's items; -1 for a key that is no slot.
    void setIndex(int index);
    int index() const;
    // Lists a slot key once; keys that are gone drop out.
    void add(OVActionCanvasLabel *slotKey);
    int count() const;
    // Raises sigActionTriggerImage on every slot key still there.
    void tellSlotKeys() const;

private:
    int slotIndex = -1;
    QList<QPointer<OVActionCanvasLabel>> slotKeys;
};
