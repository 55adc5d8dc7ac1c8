#include "macrokeycodes.h"

#include "macrokeynames.h"

#include <QKeyEvent>

namespace {

struct CodeRow
{
    unsigned int from;
    unsigned short usage;
};

// Linux input event codes (linux/input-event-codes.h) to keyboard usages.
const CodeRow kEvdevRows[] = {
    {1, 41},    // KEY_ESC
    {2, 30},    {3, 31},   {4, 32},   {5, 33},   {6, 34},   {7, 35},   {8, 36},   {9, 37},
    {10, 38},   {11, 39},  // KEY_1 .. KEY_0
    {12, 45},   // KEY_MINUS
    {13, 46},   // KEY_EQUAL
    {14, 42},   // KEY_BACKSPACE
    {15, 43},   // KEY_TAB
    {16, 20},   {17, 26},  {18, 8},   {19, 21},  {20, 23},  {21, 28},  {22, 24},  {23, 12},
    {24, 18},   {25, 19},  // KEY_Q .. KEY_P
    {26, 47},   // KEY_LEFTBRACE
    {27, 48},   // KEY_RIGHTBRACE
    {28, 40},   // KEY_ENTER
    {29, 224},  // KEY_LEFTCTRL
    {30, 4},    {31, 22},  {32, 7},   {33, 9},   {34, 10},  {35, 11},  {36, 13},  {37, 14},
    {38, 15},   // KEY_A .. KEY_L
    {39, 51},   // KEY_SEMICOLON
    {40, 52},   // KEY_APOSTROPHE
    {41, 53},   // KEY_GRAVE
    {42, 225},  // KEY_LEFTSHIFT
    {43, 49},   // KEY_BACKSLASH
    {44, 29},   {45, 27},  {46, 6},   {47, 25},  {48, 5},   {49, 17},  {50, 16},  // KEY_Z .. KEY_M
    {51, 54},   // KEY_COMMA
    {52, 55},   // KEY_DOT
    {53, 56},   // KEY_SLASH
    {54, 229},  // KEY_RIGHTSHIFT
    {55, 85},   // KEY_KPASTERISK
    {56, 226},  // KEY_LEFTALT
    {57, 44},   // KEY_SPACE
    {58, 57},   // KEY_CAPSLOCK
    {59, 58},   {60, 59},  {61, 60},  {62, 61},  {63, 62},  {64, 63},  {65, 64},  {66, 65},
    {67, 66},   {68, 67},  // KEY_F1 .. KEY_F10
    {69, 83},   // KEY_NUMLOCK
    {70, 71},   // KEY_SCROLLLOCK
    {71, 95},   {72, 96},  {73, 97},  // KEY_KP7 .. KEY_KP9
    {74, 86},   // KEY_KPMINUS
    {75, 92},   {76, 93},  {77, 94},  // KEY_KP4 .. KEY_KP6
    {78, 87},   // KEY_KPPLUS
    {79, 89},   {80, 90},  {81, 91},  // KEY_KP1 .. KEY_KP3
    {82, 98},   // KEY_KP0
    {83, 99},   // KEY_KPDOT
    {86, 100},  // KEY_102ND
    {87, 68},   // KEY_F11
    {88, 69},   // KEY_F12
    {96, 88},   // KEY_KPENTER
    {97, 228},  // KEY_RIGHTCTRL
    {98, 84},   // KEY_KPSLASH
    {99, 70},   // KEY_SYSRQ
    {100, 230}, // KEY_RIGHTALT
    {102, 74},  // KEY_HOME
    {103, 82},  // KEY_UP
    {104, 75},  // KEY_PAGEUP
    {105, 80},  // KEY_LEFT
    {106, 79},  // KEY_RIGHT
    {107, 77},  // KEY_END
    {108, 81},  // KEY_DOWN
    {109, 78},  // KEY_PAGEDOWN
    {110, 73},  // KEY_INSERT
    {111, 76},  // KEY_DELETE
    {116, 102}, // KEY_POWER
    {117, 103}, // KEY_KPEQUAL
    {119, 72},  // KEY_PAUSE
    {125, 227}, // KEY_LEFTMETA
    {126, 231}, // KEY_RIGHTMETA
    {127, 101}, // KEY_COMPOSE
    {183, 104}, {184, 105}, {185, 106}, {186, 107}, {187, 108}, {188, 109}, {189, 110},
    {190, 111}, // KEY_F13 .. KEY_F20
};

// Qt key values to keyboard usages; Qt does not tell the keys of a pair or the keypad apart.
const CodeRow kQtRows[] = {
    {Qt::Key_Space, 44},       {Qt::Key_Apostrophe, 52},   {Qt::Key_Comma, 54},
    {Qt::Key_Minus, 45},       {Qt::Key_Period, 55},       {Qt::Key_Slash, 56},
    {Qt::Key_Semicolon, 51},   {Qt::Key_Equal, 46},        {Qt::Key_BracketLeft, 47},
    {Qt::Key_Backslash, 49},   {Qt::Key_BracketRight, 48}, {Qt::Key_QuoteLeft, 53},
    {Qt::Key_Escape, 41},      {Qt::Key_Tab, 43},          {Qt::Key_Backspace, 42},
    {Qt::Key_Return, 40},      {Qt::Key_Enter, 88},        {Qt::Key_Insert, 73},
    {Qt::Key_Delete, 76},      {Qt::Key_Print, 70},        {Qt::Key_Home, 74},
    {Qt::Key_End, 77},         {Qt::Key_Left, 80},         {Qt::Key_Up, 82},
    {Qt::Key_Right, 79},       {Qt::Key_Down, 81},         {Qt::Key_PageUp, 75},
    {Qt::Key_PageDown, 78},    {Qt::Key_Shift, 225},       {Qt::Key_Control, 224},
    {Qt::Key_Meta, 227},       {Qt::Key_Alt, 226},         {Qt::Key_CapsLock, 57},
    {Qt::Key_NumLock, 83},
};

unsigned short lookUp(const CodeRow *rows, size_t count, unsigned int from)
{
    for (size_t i = 0; i < count; ++i) {
        if (rows[i].from == from)
            return rows[i].usage;
    }
    return 0;
}

} // namespace

unsigned short keyEventToHidCode(const QKeyEvent *event)
{
    const unsigned short code = nativeScanCodeToHidCode(event->nativeScanCode());
    return code != 0 ? code : qtKeyToHidCode(event->key());
}

unsigned short nativeScanCodeToHidCode(unsigned int scanCode)
{
    const unsigned int xKeyCodeOffset = 8;
    if (scanCode <= xKeyCodeOffset)
        return 0;
    return lookUp(kEvdevRows, std::size(kEvdevRows), scanCode - xKeyCodeOffset);
}

unsigned short qtKeyToHidCode(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<unsigned short>(4 + key - Qt::Key_A);
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return static_cast<unsigned short>(30 + key - Qt::Key_1);
    if (key == Qt::Key_0)
        return 39;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<unsigned short>(58 + key - Qt::Key_F1);
    return lookUp(kQtRows, std::size(kQtRows), static_cast<unsigned int>(key));
}

QString macroKeyCodeToName(unsigned short code)
{
    const char *name = macro_display_key_name(code);
    return name ? QString::fromLatin1(name) : QStringLiteral("K%1").arg(code);
}
