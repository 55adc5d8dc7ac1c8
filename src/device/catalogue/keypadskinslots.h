#pragma once

#include <QString>
#include <QStringList>

// The keypad models that take keycap skins into five style slots, with their keys in the skin
// settings file ("skin.plist"): the slot key holding a slot's downloaded skin folder and the key of
// the "don't ask again" flag of the slots-are-full prompt.
namespace KeypadSkinSlots {
constexpr int slotCount = 5;
// One of the keypad skin models (exact, case-sensitive).
bool isKeypadSkinModel(const QString &model);
// Every keypad skin model, in the table's order.
QStringList models();
// The slot key of the model for slot 0 to 4 ("Gorvat/diyStyle_2"); empty for another model.
QString slotKey(const QString &model, int slot);
// The model's "don't ask again" key ("Gorvat/checkbox"); empty for another model.
QString askNoMoreKey(const QString &model);
// "Style_1" to "Style_5": the name of a slot holding the built-in style.
QString defaultSlotName(int slot);
}
