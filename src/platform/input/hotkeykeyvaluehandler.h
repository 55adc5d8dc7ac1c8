#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One key of the hotkey table: the stored key code and what it stands for elsewhere.
struct HotkeyKeyRow
{
    unsigned short code;  // key code stored in profiles (the keyboard's virtual key code)
    const char *name;     // the key's name in the hotkey picker and the display list
    const char *symbol;   // the modifier symbol the hotkey lists look up, or nullptr
    quint32 keysym;       // X keysym pressed on this machine; 0 when X has none
    unsigned char usage;  // USB HID keyboard usage a keyboard-type device presses; 0 for none
    unsigned char modifierBit;  // bit in the device's modifier byte; 0 for an ordinary key
    bool functionKey;     // a key a keyboard-type device cannot press itself
};

// The hotkey key-code table: names, symbols, X keysyms and device key bytes of every key code.
class HotkeyKeyValueHandler
{
public:
    static HotkeyKeyValueHandler *instance();

    // The code of a key name or modifier symbol; 0xFFFF when the table does not know it.
    unsigned short getValue_Show(const QString &name) const;
    // The name of a code; empty for a code the table does not know.
    QString getKey(unsigned short code) const;
    bool isFunctionsKey(unsigned short code) const;
    bool isModifiers(unsigned short code) const;
    unsigned char mapToHardwareKey(unsigned short code) const;
    unsigned char mapToHardwareModifiersKey(unsigned short code) const;
    // The X keysym of a code; 0 when there is none.
    quint32 keysym(unsigned short code) const;
    // The code of an X keysym; NoKey for a keysym the table does not know.
    unsigned short codeForKeysym(quint32 keysym) const;

    static const QList<HotkeyKeyRow> &rows();
    static constexpr unsigned short NoKey = 0xFFFF;

private:
    HotkeyKeyValueHandler();
    const HotkeyKeyRow *row(unsigned short code) const;

    QHash<unsigned short, const HotkeyKeyRow *> m_byCode;
    QHash<QString, unsigned short> m_byName;
    QHash<quint32, unsigned short> m_byKeysym;
};
