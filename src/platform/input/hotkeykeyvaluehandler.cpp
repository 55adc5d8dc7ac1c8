#include "hotkeykeyvaluehandler.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace {

// Keyboard usages and modifier bits follow the USB HID usage tables (page 7). The modifiers map
// Command to Super, Option to Alt.
const QList<HotkeyKeyRow> kRows = {
    // letters
    {0x00, "A", nullptr, XK_a, 0x04, 0, false},
    {0x0B, "B", nullptr, XK_b, 0x05, 0, false},
    {0x08, "C", nullptr, XK_c, 0x06, 0, false},
    {0x02, "D", nullptr, XK_d, 0x07, 0, false},
    {0x0E, "E", nullptr, XK_e, 0x08, 0, false},
    {0x03, "F", nullptr, XK_f, 0x09, 0, false},
    {0x05, "G", nullptr, XK_g, 0x0A, 0, false},
    {0x04, "H", nullptr, XK_h, 0x0B, 0, false},
    {0x22, "I", nullptr, XK_i, 0x0C, 0, false},
    {0x26, "J", nullptr, XK_j, 0x0D, 0, false},
    {0x28, "K", nullptr, XK_k, 0x0E, 0, false},
    {0x25, "L", nullptr, XK_l, 0x0F, 0, false},
    {0x2E, "M", nullptr, XK_m, 0x10, 0, false},
    {0x2D, "N", nullptr, XK_n, 0x11, 0, false},
    {0x1F, "O", nullptr, XK_o, 0x12, 0, false},
    {0x23, "P", nullptr, XK_p, 0x13, 0, false},
    {0x0C, "Q", nullptr, XK_q, 0x14, 0, false},
    {0x0F, "R", nullptr, XK_r, 0x15, 0, false},
    {0x01, "S", nullptr, XK_s, 0x16, 0, false},
    {0x11, "T", nullptr, XK_t, 0x17, 0, false},
    {0x20, "U", nullptr, XK_u, 0x18, 0, false},
    {0x09, "V", nullptr, XK_v, 0x19, 0, false},
    {0x0D, "W", nullptr, XK_w, 0x1A, 0, false},
    {0x07, "X", nullptr, XK_x, 0x1B, 0, false},
    {0x10, "Y", nullptr, XK_y, 0x1C, 0, false},
    {0x06, "Z", nullptr, XK_z, 0x1D, 0, false},
    // digits
    {0x12, "1", nullptr, XK_1, 0x1E, 0, false},
    {0x13, "2", nullptr, XK_2, 0x1F, 0, false},
    {0x14, "3", nullptr, XK_3, 0x20, 0, false},
    {0x15, "4", nullptr, XK_4, 0x21, 0, false},
    {0x17, "5", nullptr, XK_5, 0x22, 0, false},
    {0x16, "6", nullptr, XK_6, 0x23, 0, false},
    {0x1A, "7", nullptr, XK_7, 0x24, 0, false},
    {0x1C, "8", nullptr, XK_8, 0x25, 0, false},
    {0x19, "9", nullptr, XK_9, 0x26, 0, false},
    {0x1D, "0", nullptr, XK_0, 0x27, 0, false},
    // arrows and editing keys
    {0x7B, "←", nullptr, XK_Left, 0x50, 0, false},
    {0x7C, "→", nullptr, XK_Right, 0x4F, 0, false},
    {0x7E, "↑", nullptr, XK_Up, 0x52, 0, false},
    {0x7D, "↓", nullptr, XK_Down, 0x51, 0, false},
    {0x30, "Tap", nullptr, XK_Tab, 0x2B, 0, false},
    {0x31, "Space", nullptr, XK_space, 0x2C, 0, false},
    {0x35, "Esc", nullptr, XK_Escape, 0x29, 0, false},
    {0x24, "Return", nullptr, XK_Return, 0x28, 0, false},
    {0x33, "Backspace", nullptr, XK_BackSpace, 0x2A, 0, false},
    {0x73, "Home", nullptr, XK_Home, 0x4A, 0, false},
    {0x77, "End", nullptr, XK_End, 0x4D, 0, false},
    {0x74, "PgUp", nullptr, XK_Page_Up, 0x4B, 0, false},
    {0x79, "PgDown", nullptr, XK_Page_Down, 0x4E, 0, false},
    {0x72, "Help", nullptr, XK_Insert, 0x49, 0, false},
    {0x75, "Del", nullptr, XK_Delete, 0x4C, 0, false},
    {0x39, "CapsLock", nullptr, XK_Caps_Lock, 0x39, 0, false},
    // numeric pad
    {0x52, "NumPad 0", nullptr, XK_KP_0, 0x62, 0, false},
    {0x53, "NumPad 1", nullptr, XK_KP_1, 0x59, 0, false},
    {0x54, "NumPad 2", nullptr, XK_KP_2, 0x5A, 0, false},
    {0x55, "NumPad 3", nullptr, XK_KP_3, 0x5B, 0, false},
    {0x56, "NumPad 4", nullptr, XK_KP_4, 0x5C, 0, false},
    {0x57, "NumPad 5", nullptr, XK_KP_5, 0x5D, 0, false},
    {0x58, "NumPad 6", nullptr, XK_KP_6, 0x5E, 0, false},
    {0x59, "NumPad 7", nullptr, XK_KP_7, 0x5F, 0, false},
    {0x5B, "NumPad 8", nullptr, XK_KP_8, 0x60, 0, false},
    {0x5C, "NumPad 9", nullptr, XK_KP_9, 0x61, 0, false},
    {0x45, "NumPad +", nullptr, XK_KP_Add, 0x57, 0, false},
    {0x4E, "NumPad -", nullptr, XK_KP_Subtract, 0x56, 0, false},
    {0x43, "NumPad *", nullptr, XK_KP_Multiply, 0x55, 0, false},
    {0x4B, "NumPad /", nullptr, XK_KP_Divide, 0x54, 0, false},
    {0x41, "NumPad .", nullptr, XK_KP_Decimal, 0x63, 0, false},
    {0x47, "NumPad Clear", nullptr, XK_Clear, 0x53, 0, false},
    {0x4C, "NumPad Enter", nullptr, XK_KP_Enter, 0x58, 0, false},
    {0x51, "NumPad =", nullptr, XK_KP_Equal, 0x67, 0, false},
    // function keys
    {0x7A, "F1", nullptr, XK_F1, 0x3A, 0, false},
    {0x78, "F2", nullptr, XK_F2, 0x3B, 0, false},
    {0x63, "F3", nullptr, XK_F3, 0x3C, 0, false},
    {0x76, "F4", nullptr, XK_F4, 0x3D, 0, false},
    {0x60, "F5", nullptr, XK_F5, 0x3E, 0, false},
    {0x61, "F6", nullptr, XK_F6, 0x3F, 0, false},
    {0x62, "F7", nullptr, XK_F7, 0x40, 0, false},
    {0x64, "F8", nullptr, XK_F8, 0x41, 0, false},
    {0x65, "F9", nullptr, XK_F9, 0x42, 0, false},
    {0x6D, "F10", nullptr, XK_F10, 0x43, 0, false},
    {0x67, "F11", nullptr, XK_F11, 0x44, 0, false},
    {0x6F, "F12", nullptr, XK_F12, 0x45, 0, false},
    {0x69, "F13", nullptr, XK_F13, 0x68, 0, false},
    {0x6B, "F14", nullptr, XK_F14, 0x69, 0, false},
    {0x71, "F15", nullptr, XK_F15, 0x6A, 0, false},
    {0x6A, "F16", nullptr, XK_F16, 0x6B, 0, false},
    {0x40, "F17", nullptr, XK_F17, 0x6C, 0, false},
    {0x4F, "F18", nullptr, XK_F18, 0x6D, 0, false},
    {0x50, "F19", nullptr, XK_F19, 0x6E, 0, false},
    {0x5A, "F20", nullptr, XK_F20, 0x6F, 0, false},
    // punctuation
    {0x32, "`", nullptr, XK_grave, 0x35, 0, false},
    {0x1B, "-", nullptr, XK_minus, 0x2D, 0, false},
    {0x18, "=", nullptr, XK_equal, 0x2E, 0, false},
    {0x21, "[", nullptr, XK_bracketleft, 0x2F, 0, false},
    {0x1E, "]", nullptr, XK_bracketright, 0x30, 0, false},
    {0x2A, "\\", nullptr, XK_backslash, 0x31, 0, false},
    {0x29, ";", nullptr, XK_semicolon, 0x33, 0, false},
    {0x27, "'", nullptr, XK_apostrophe, 0x34, 0, false},
    {0x2B, ",", nullptr, XK_comma, 0x36, 0, false},
    {0x2F, ".", nullptr, XK_period, 0x37, 0, false},
    {0x2C, "/", nullptr, XK_slash, 0x38, 0, false},
    // modifiers
    {0x37, "Command", "⌘", XK_Super_L, 0xE3, 0x08, false},
    {0x36, "R-Command", "R⌘", XK_Super_R, 0xE7, 0x80, false},
    {0x3B, "Control", "⌃", XK_Control_L, 0xE0, 0x01, false},
    {0x3E, "R-Control", "R⌃", XK_Control_R, 0xE4, 0x10, false},
    {0x38, "Shift", "⇧", XK_Shift_L, 0xE1, 0x02, false},
    {0x3C, "R-Shift", "R⇧", XK_Shift_R, 0xE5, 0x20, false},
    {0x3A, "Option", "⌥", XK_Alt_L, 0xE2, 0x04, false},
    {0x3D, "R-Option", "R⌥", XK_Alt_R, 0xE6, 0x40, false},
    // keys a keyboard-type device cannot press
    {0x3F, "Fn", nullptr, 0, 0, 0, true},
    {0x48, "VolumeUp", nullptr, XF86XK_AudioRaiseVolume, 0, 0, true},
    {0x49, "VolumeDown", nullptr, XF86XK_AudioLowerVolume, 0, 0, true},
    {0x4A, "Mute", nullptr, XF86XK_AudioMute, 0, 0, true},
};

} // namespace

HotkeyKeyValueHandler::HotkeyKeyValueHandler()
{
    for (const HotkeyKeyRow &entry : kRows) {
        m_byCode.insert(entry.code, &entry);
        m_byName.insert(QString::fromUtf8(entry.name), entry.code);
        if (entry.symbol)
            m_byName.insert(QString::fromUtf8(entry.symbol), entry.code);
        if (entry.keysym != 0)
            m_byKeysym.insert(entry.keysym, entry.code);
    }
}

HotkeyKeyValueHandler *HotkeyKeyValueHandler::instance()
{
    static HotkeyKeyValueHandler handler;
    return &handler;
}

const QList<HotkeyKeyRow> &HotkeyKeyValueHandler::rows()
{
    return kRows;
}

const HotkeyKeyRow *HotkeyKeyValueHandler::row(unsigned short code) const
{
    return m_byCode.value(code, nullptr);
}

unsigned short HotkeyKeyValueHandler::getValue_Show(const QString &name) const
{
    return m_byName.value(name, NoKey);
}

QString HotkeyKeyValueHandler::getKey(unsigned short code) const
{
    const HotkeyKeyRow *entry = row(code);
    return entry ? QString::fromUtf8(entry->name) : QString();
}

bool HotkeyKeyValueHandler::isFunctionsKey(unsigned short code) const
{
    const HotkeyKeyRow *entry = row(code);
    return entry && entry->functionKey;
}

bool HotkeyKeyValueHandler::isModifiers(unsigned short code) const
{
    const HotkeyKeyRow *entry = row(code);
    return entry && entry->modifierBit != 0;
}

unsigned char HotkeyKeyValueHandler::mapToHardwareKey(unsigned short code) const
{
    const HotkeyKeyRow *entry = row(code);
    return entry ? entry->usage : 0;
}

unsigned char HotkeyKeyValueHandler::mapToHardwareModifiersKey(unsigned short code) const
{
    const HotkeyKeyRow *entry = row(code);
    return entry ? entry->modifierBit : 0;
}

quint32 HotkeyKeyValueHandler::keysym(unsigned short code) const
{
    const HotkeyKeyRow *entry = row(code);
    return entry ? entry->keysym : 0;
}

unsigned short HotkeyKeyValueHandler::codeForKeysym(quint32 keysym) const
{
    return m_byKeysym.value(keysym, NoKey);
}
