#pragma once

#include <QJsonObject>
#include <QString>

struct ActionData;

// What an action dragged from the library starts with as an item of a multi-action: its "Settings"
// by action type, and the first-state picture of hotkeys in a knob operation group.
namespace MultiActionStartSettings {
// The starting "Settings" of the action type; an empty object for every type without a row
// (plugin actions included). The open-applications list is built by the caller.
QJsonObject forType(const QString &actionType);
// Whether the type is one of the three hotkeys the knob picture rule applies to.
bool isHotkey(const QString &actionType);
// The first state of a hotkey in a knob operation group on hardware family 8 or 6 becomes only its
// family's picture; other families and actions without a state are left as they are.
void applyKnobPicture(ActionData &action, int hardwareFamily);
}
