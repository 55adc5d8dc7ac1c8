#pragma once

#include "keyrouting.h"

class OVActionCanvasLabel;

// Runs one report on the key it addresses: the calls its key protocol or knob rule makes for the
// report's state. Hardware reports and test-device events both reach their keys through here.
namespace KeyProtocol {
void run(OVActionCanvasLabel *key, const KeyRouting::Dispatch &dispatch, int state);
}
