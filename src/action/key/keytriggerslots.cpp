#include "keytriggerslots.h"

#include "ovactioncanvaslabel.h"

#include <algorithm>

void KeyTriggerSlots::setIndex(int index) { slotIndex = index; }

int KeyTriggerSlots::index() const { return slotIndex; }

void KeyTriggerSlots::add(OVActionCanvasLabel *slotKey)
{
    slotKeys.removeAll(nullptr);
    if (slotKey && !slotKeys.contains(slotKey))
        slotKeys.append(slotKey);
}

int KeyTriggerSlots::count() const
{
    return int(std::count_if(slotKeys.cbegin(), slotKeys.cend(),
                             [](const QPointer<OVActionCanvasLabel> &key) { return !key.isNull(); }));
}

void KeyTriggerSlots::tellSlotKeys() const
{
    for (const QPointer<OVActionCanvasLabel> &slotKey : slotKeys) {
        if (slotKey)
            emit slotKey->sigActionTriggerImage();
    }
}
