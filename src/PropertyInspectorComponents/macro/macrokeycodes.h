#pragma once

#include <QString>

class QKeyEvent;

// Key codes of macros (keyboard usages of page 7, device keys 128-145, knobs 1001-1003) from key
// events, and their display names. 0 means no key.

// The code of a key event: from its scan code, so the two keys of a pair and the keypad keep
// their own codes; from its Qt key when the scan code gives none.
unsigned short keyEventToHidCode(const QKeyEvent *event);
// The code of an X key code (the evdev code plus 8); 0 for a key without one.
unsigned short nativeScanCodeToHidCode(unsigned int scanCode);
// The code of a Qt key value; 0 for a key without one.
unsigned short qtKeyToHidCode(int key);
// The display name of a code; "K<code>" for a code without a name.
QString macroKeyCodeToName(unsigned short code);
