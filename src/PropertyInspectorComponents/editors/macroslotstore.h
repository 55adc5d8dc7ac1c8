#pragma once

#include "macrorecord.h"

#include <QString>

#include <array>

// The six macro slots M1 to M6 of the macro recorder and their binding rules. Slot numbers are 0
// to 5; other numbers are ignored or give the neutral result.
class MacroSlotStore
{
public:
    static constexpr int slotCount = 6;

    MacroSlotStore();

    int slotActionCount(int slot) const;
    // The action; a shared all-zero action for an invalid slot or index.
    const MacroAction &slotAction(int slot, int index) const;
    int slotBindKeyCount(int slot) const;
    // The bound key; -1 when invalid.
    int slotBindKeyAt(int slot, int index) const;
    bool slotHasBindKey(int slot, int key) const;
    // "M1" to "M6"; empty for an invalid slot.
    QString slotName(int slot) const;

    void appendSlotAction(int slot, unsigned short keyCode, unsigned char isKeyDown, unsigned int interval);
    void insertSlotAction(int slot, int index, const MacroAction &action);
    void removeSlotAction(int slot, int index);
    void clearSlotActions(int slot);
    void setSlotActionInterval(int slot, int index, unsigned int ms);
    // Appends the key unless it is listed already or 8 keys are bound; false when not added.
    bool bindSlotToKey(int slot, int key);
    void removeSlotBindKey(int slot, int key);
    void unbindSlot(int slot);
    // The actions of the record; its bind keys only into a slot without any.
    void applySlotMacroData(int slot, const MacroRecord *record);
    void clearAllSlotData();
    // A copy of the slot whose macro id is set.
    void collectMacroData(int slot, MacroRecord *out) const;
    // The slot a received macro belongs to (see the recorder's rules); `current` as the last resort.
    int findSlotForMacro(const MacroRecord *record, int current) const;
    // The first other slot that binds the key; -1 when none.
    int slotBindingKey(int key, int except) const;

private:
    static bool valid(int slot);

    std::array<MacroRecord, slotCount> m_slots;
};
