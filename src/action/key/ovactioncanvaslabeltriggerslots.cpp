#include "ovactioncanvaslabel.h"

#include <algorithm>

void OVActionCanvasLabel::setTriggerSlotIndex(int index)
{
    triggerSlotIndex = index;
}

int OVActionCanvasLabel::getTriggerSlotIndex() const
{
    return triggerSlotIndex;
}

void OVActionCanvasLabel::addTriggerSlotKey(OVActionCanvasLabel *slotKey)
{
    triggerSlotKeys.removeAll(nullptr);
    if (slotKey && !triggerSlotKeys.contains(slotKey))
        triggerSlotKeys.append(slotKey);
}

int OVActionCanvasLabel::triggerSlotKeyCount() const
{
    return int(std::count_if(triggerSlotKeys.cbegin(), triggerSlotKeys.cend(),
                             [](const QPointer<OVActionCanvasLabel> &key) { return !key.isNull(); }));
}
