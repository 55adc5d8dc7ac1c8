/*
 * Looks up the names of macro key codes in one constant table that holds two spellings for a code.
 * Both exported functions go through findRow and differ only in the column they return. A code
 * without a row gives null, which the caller has to handle; macroKeyCodeToName turns it into text
 * such as "K71". The names are string literals, so they stay valid for the whole run and must not
 * be freed.
 */
#include "macrokeynames.h"

namespace {

// Both names are filled in for every row, so a null result means that the code has no row.
struct MacroKeyNameRow
{
    // Wider than a byte because the knob codes go up to 1003.
    unsigned short code;
    // macroKeyCodeToName converts this as Latin-1, so a new name has to keep to those characters.
    const char *display; // shown in the recorder and sent in its JSON
    const char *codec;   // written by the codec's JSON encoder
};

// The two columns agree for letters and digits but not everywhere: 79 is "Right" and "ArrowRight",
// 224 is "Ctrl(L)" and "ControlLeft". Codes 71 and 72 have no row, although kEvdevRows can produce
// them.
const MacroKeyNameRow kRows[] = {
    {4, "A", "A"},
    {5, "B", "B"},
    {6, "C", "C"},
    {7, "D", "D"},
    {8, "E", "E"},
    {9, "F", "F"},
    {10, "G", "G"},
    {11, "H", "H"},
    {12, "I", "I"},
    {13, "J", "J"},
    {14, "K", "K"},
    {15, "L", "L"},
    {16, "M", "M"},
    {17, "N", "N"},
    {18, "O", "O"},
    {19, "P", "P"},
    {20, "Q", "Q"},
    {21, "R", "R"},
    {22, "S", "S"},
    {23, "T", "T"},
    {24, "U", "U"},
    {25, "V", "V"},
    {26, "W", "W"},
    {27, "X", "X"},
    {28, "Y", "Y"},
    {29, "Z", "Z"},
    {30, "1", "1"},
    {31, "2", "2"},
    {32, "3", "3"},
    {33, "4", "4"},
    {34, "5", "5"},
    {35, "6", "6"},
    {36, "7", "7"},
    {37, "8", "8"},
    {38, "9", "9"},
    {39, "0", "0"},
    {40, "Enter", "Enter"},
    {41, "ESC", "ESC"},
    {42, "Backspace", "Backspace"},
    {43, "Tab", "Tab"},
    {44, "Space", "Space"},
    {45, "-", "-"},
    {46, "=", "="},
    {47, "[", "["},
    {48, "]", "]"},
    {49, "\\", "\\"},
    {50, "#", "#"},
    {51, ";", ";"},
    {52, "'", "'"},
    {53, "`", "`"},
    {54, ",", ","},
    {55, ".", "."},
    {56, "/", "/"},
    {57, "CapsLock", "CapsLock"},
    {58, "F1", "F1"},
    {59, "F2", "F2"},
    {60, "F3", "F3"},
    {61, "F4", "F4"},
    {62, "F5", "F5"},
    {63, "F6", "F6"},
    {64, "F7", "F7"},
    {65, "F8", "F8"},
    {66, "F9", "F9"},
    {67, "F10", "F10"},
    {68, "F11", "F11"},
    {69, "F12", "F12"},
    {70, "Prsc", "Prsc"},
    {73, "Ins", "Ins"},
    {74, "HOME", "HOME"},
    {75, "PGUP", "PGUP"},
    {76, "DEL", "DEL"},
    {77, "End", "End"},
    {78, "PGDN", "PGDN"},
    {79, "Right", "ArrowRight"},
    {80, "Left", "ArrowLeft"},
    {81, "Down", "ArrowDown"},
    {82, "Up", "ArrowUp"},
    {83, "NUM", "NUM"},
    {84, "Division", "Division"},
    {85, "Multiply", "Multiply"},
    {86, "Subtract", "Subtract"},
    {87, "Add", "Add"},
    {88, "Numpad Enter", "NumpadEnter"},
    {89, "Numpad 1", "Numpad1"},
    {90, "Numpad 2", "Numpad2"},
    {91, "Numpad 3", "Numpad3"},
    {92, "Numpad 4", "Numpad4"},
    {93, "Numpad 5", "Numpad5"},
    {94, "Numpad 6", "Numpad6"},
    {95, "Numpad 7", "Numpad7"},
    {96, "Numpad 8", "Numpad8"},
    {97, "Numpad 9", "Numpad9"},
    {98, "Numpad 0", "Numpad0"},
    {99, "Numpad Decimal", "NumpadDecimal"},
    {100, "ISO\\", "ISOBackslash"},
    {101, "Menu", "Menu"},
    {102, "Power", "Power"},
    {103, "Kp=", "KeypadEqual"},
    {104, "F13", "F13"},
    {105, "F14", "F14"},
    {106, "F15", "F15"},
    {107, "F16", "F16"},
    {108, "F17", "F17"},
    {109, "F18", "F18"},
    {110, "F19", "F19"},
    {111, "F20", "F20"},
    {128, "fn4K1", "fn4K1"},
    {129, "fn4K2", "fn4K2"},
    {130, "fn4K3", "fn4K3"},
    {131, "fn4K4", "fn4K4"},
    {132, "fn4K5", "fn4K5"},
    {133, "fn4K6", "fn4K6"},
    {134, "fn5K1", "fn5K1"},
    {135, "fn5K2", "fn5K2"},
    {136, "fn5K3", "fn5K3"},
    {137, "fn5K4", "fn5K4"},
    {138, "fn5K5", "fn5K5"},
    {139, "fn5K6", "fn5K6"},
    {140, "fn6K1", "fn6K1"},
    {141, "fn6K2", "fn6K2"},
    {142, "fn6K3", "fn6K3"},
    {143, "fn6K4", "fn6K4"},
    {144, "fn6K5", "fn6K5"},
    {145, "fn6K6", "fn6K6"},
    {224, "Ctrl(L)", "ControlLeft"},
    {225, "Shift(L)", "ShiftLeft"},
    {226, "Alt(L)", "AltLeft"},
    {227, "Win(L)", "MetaLeft"},
    {228, "Ctrl(R)", "ControlRight"},
    {229, "Shift(R)", "ShiftRight"},
    {230, "Alt(R)", "AltRight"},
    {231, "Win(R)", "MetaRight"},
    {1001, "rotary01", "rotary01"},
    {1002, "rotary02", "rotary02"},
    {1003, "rotary03", "rotary03"},
};

// Scans from the top and stops at the first match, so the row order is free but a second row for
// the same code would never be reached. The result points into kRows.
const MacroKeyNameRow *findRow(unsigned short code)
{
    for (const MacroKeyNameRow &row : kRows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

} // namespace

extern "C" const char *macro_display_key_name(unsigned short code)
{
    const MacroKeyNameRow *row = findRow(code);
    return row ? row->display : nullptr;
}

// Code 88 gives "NumpadEnter" here and "Numpad Enter" as its display name, so the two results are
// not interchangeable.
extern "C" const char *macro_codec_key_name(unsigned short code)
{
    const MacroKeyNameRow *row = findRow(code);
    return row ? row->codec : nullptr;
}
