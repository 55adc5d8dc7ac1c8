#pragma once

#include <QString>

// The six kinds of multi-action the editor opens: their index, action type and header text.
namespace MultiActionKind {
enum Kind { Routine = 0, KnobOperationGroup = 1, Carousel = 2, Toggle = 3, ActionWheel = 4, ActionTrigger = 5 };

// The action type of the kind; empty for an index outside 0 to 5.
QString actionType(int kind);
// The translated header text of the kind; empty for an index outside 0 to 5.
QString headerText(int kind);
bool isRoutine(const QString &actionType);
// Toggles, action wheels and knob operation groups keep the shown item in their "Index".
bool keepsIndex(const QString &actionType);
bool isKnobOperationGroup(const QString &actionType);
}
