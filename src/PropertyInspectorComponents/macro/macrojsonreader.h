#pragma once

#include "macrorecord.h"

// The recorder's readers of macro data with Qt's JSON classes; 0 on success, -1 on failure.

// Reads a record; mode 1 as JSON, any other mode through the codec.
int decodeMacroRecord(const char *data, int length, int mode, MacroRecord *out);
// Reads a JSON head {"size":n,"event":"record"}.
int decodeMacroHead(const char *data, int length, MacroHead *out);
