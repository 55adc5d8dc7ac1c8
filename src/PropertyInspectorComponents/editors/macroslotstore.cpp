#include "macroslotstore.h"

#include <cstring>

MacroSlotStore::MacroSlotStore()
{
    clearAllSlotData();
}

bool MacroSlotStore::valid(int slot)
{
    return slot >= 0 && slot < slotCount;
}

int MacroSlotStore::slotActionCount(int slot) const
{
    return valid(slot) ? m_slots[slot].actionCount : 0;
}

const MacroAction &MacroSlotStore::slotAction(int slot, int index) const
{
    static const MacroAction none = {};
    if (!valid(slot) || index < 0 || index >= m_slots[slot].actionCount)
        return none;
    return m_slots[slot].actions[index];
}

int MacroSlotStore::slotBindKeyCount(int slot) const
{
    return valid(slot) ? m_slots[slot].bindKeyCount : 0;
}

int MacroSlotStore::slotBindKeyAt(int slot, int index) const
{
    if (!valid(slot) || index < 0 || index >= m_slots[slot].bindKeyCount)
        return -1;
    return m_slots[slot].bindKeys[index];
}

bool MacroSlotStore::slotHasBindKey(int slot, int key) const
{
    if (!valid(slot))
        return false;
    const MacroRecord &record = m_slots[slot];
    for (int i = 0; i < record.bindKeyCount; ++i) {
        if (record.bindKeys[i] == static_cast<uint8_t>(key))
            return true;
    }
    return false;
}

QString MacroSlotStore::slotName(int slot) const
{
    return valid(slot) ? QStringLiteral("M%1").arg(slot + 1) : QString();
}

void MacroSlotStore::appendSlotAction(int slot, unsigned short keyCode, unsigned char isKeyDown, unsigned int interval)
{
    if (!valid(slot) || m_slots[slot].actionCount >= MACRO_MAX_ACTIONS)
        return;
    MacroAction &action = m_slots[slot].actions[m_slots[slot].actionCount++];
    action = {keyCode, isKeyDown, 0, interval};
}

void MacroSlotStore::insertSlotAction(int slot, int index, const MacroAction &action)
{
    if (!valid(slot))
        return;
    MacroRecord &record = m_slots[slot];
    if (index < 0 || index > record.actionCount || record.actionCount >= MACRO_MAX_ACTIONS)
        return;
    std::memmove(&record.actions[index + 1], &record.actions[index],
                 sizeof(MacroAction) * static_cast<size_t>(record.actionCount - index));
    record.actions[index] = action;
    record.actions[index].reserved = 0;
    ++record.actionCount;
}

void MacroSlotStore::removeSlotAction(int slot, int index)
{
    if (!valid(slot))
        return;
    MacroRecord &record = m_slots[slot];
    if (index < 0 || index >= record.actionCount)
        return;
    std::memmove(&record.actions[index], &record.actions[index + 1],
                 sizeof(MacroAction) * static_cast<size_t>(record.actionCount - index - 1));
    --record.actionCount;
    record.actions[record.actionCount] = {};
}

void MacroSlotStore::clearSlotActions(int slot)
{
    if (!valid(slot))
        return;
    m_slots[slot].actionCount = 0;
    std::memset(m_slots[slot].actions, 0, sizeof m_slots[slot].actions);
}

void MacroSlotStore::setSlotActionInterval(int slot, int index, unsigned int ms)
{
    if (valid(slot) && index >= 0 && index < m_slots[slot].actionCount)
        m_slots[slot].actions[index].timeInterval = ms;
}

bool MacroSlotStore::bindSlotToKey(int slot, int key)
{
    if (!valid(slot) || slotHasBindKey(slot, key) || m_slots[slot].bindKeyCount >= MACRO_MAX_BIND_KEYS)
        return false;
    MacroRecord &record = m_slots[slot];
    record.bindKeys[record.bindKeyCount++] = static_cast<uint8_t>(key);
    return true;
}

void MacroSlotStore::removeSlotBindKey(int slot, int key)
{
    if (!valid(slot))
        return;
    MacroRecord &record = m_slots[slot];
    for (int i = 0; i < record.bindKeyCount; ++i) {
        if (record.bindKeys[i] != static_cast<uint8_t>(key))
            continue;
        std::memmove(&record.bindKeys[i], &record.bindKeys[i + 1], static_cast<size_t>(record.bindKeyCount - i - 1));
        record.bindKeys[--record.bindKeyCount] = 0;
        return;
    }
}

void MacroSlotStore::unbindSlot(int slot)
{
    if (!valid(slot))
        return;
    clearSlotActions(slot);
    m_slots[slot].bindKeyCount = 0;
    std::memset(m_slots[slot].bindKeys, 0, sizeof m_slots[slot].bindKeys);
}

void MacroSlotStore::applySlotMacroData(int slot, const MacroRecord *record)
{
    if (!valid(slot) || !record)
        return;
    MacroRecord &target = m_slots[slot];
    target.actionCount = qMin<uint16_t>(record->actionCount, MACRO_MAX_ACTIONS);
    std::memcpy(target.actions, record->actions, sizeof(MacroAction) * target.actionCount);
    if (target.bindKeyCount == 0 && record->bindKeyCount > 0) {
        target.bindKeyCount = qMin<uint8_t>(record->bindKeyCount, MACRO_MAX_BIND_KEYS);
        std::memcpy(target.bindKeys, record->bindKeys, target.bindKeyCount);
    }
    target.macroId = static_cast<uint8_t>(slot + 1);
}

void MacroSlotStore::clearAllSlotData()
{
    std::memset(m_slots.data(), 0, sizeof(MacroRecord) * m_slots.size());
    for (int slot = 0; slot < slotCount; ++slot)
        m_slots[slot].macroId = static_cast<uint8_t>(slot + 1);
}

void MacroSlotStore::collectMacroData(int slot, MacroRecord *out) const
{
    if (!valid(slot) || !out)
        return;
    *out = m_slots[slot];
    if (out->macroId == 0)
        out->macroId = static_cast<uint8_t>(slot + 1);
}

int MacroSlotStore::findSlotForMacro(const MacroRecord *record, int current) const
{
    if (!record)
        return 0;
    if (record->macroId >= 1 && record->macroId <= slotCount)
        return record->macroId - 1;
    if (record->bindKeyCount > 0) {
        for (int slot = 0; slot < slotCount; ++slot) {
            if (slotHasBindKey(slot, record->bindKeys[0]))
                return slot;
        }
    }
    for (int slot = 0; slot < slotCount; ++slot) {
        if (m_slots[slot].actionCount == 0 && m_slots[slot].bindKeyCount == 0)
            return slot;
    }
    return current;
}

int MacroSlotStore::slotBindingKey(int key, int except) const
{
    for (int slot = 0; slot < slotCount; ++slot) {
        if (slot != except && slotHasBindKey(slot, key))
            return slot;
    }
    return -1;
}
