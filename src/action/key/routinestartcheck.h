#pragma once

#include <functional>

class OVActionCanvasLabel;

// The question a press asks before its routine starts. The editors' safe-hotkey check is put in
// place at start-up (it warns where it says no); without one every routine starts.
namespace RoutineStartCheck {
using Check = std::function<bool(OVActionCanvasLabel *key)>;
// Puts the check in place; an empty one lets every routine start again.
void install(Check check);
bool isInstalled();
// Whether the routine of the key may start.
bool allows(OVActionCanvasLabel *key);
}
