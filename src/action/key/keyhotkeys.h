#pragma once

#include <QList>
#include <QStringList>

#include <utility>

class KeyData;
class OVActionCanvasLabel;
class OVDevice;
class QJsonObject;
class QString;

// A key's hotkeys: the entries its settings store and their presses, the long-press repeat and the super hotkeys.
class KeyHotkeys
{
public:
    KeyHotkeys(OVActionCanvasLabel &key, KeyData &data);

    // The addressed action's entries. With "Coalesce" a field is read from entry index of
    // "Hotkeys", without it from the settings themselves; codes are -1 when unset.
    bool modifierKey(const QString &field, int index) const;
    int code(const QString &field, int index) const;
    static bool entryModifierKey(const QJsonObject &settings, const QString &field, int index);
    static int entryCode(const QJsonObject &settings, const QString &field, int index);
    int keyModifiers() const;
    // The key codes of an entry in pressing order (modifiers, then the key); the preset families
    // read their "_Mac" fields.
    QList<unsigned short> values(int index) const;
    static QList<unsigned short> values(const QString &identifier, const QJsonObject &settings, int index);
    QStringList displayNames(int index) const;
    // Empties the entries; a knob and the hotkey switch keep the other two of their three.
    void resetSettings(int index);
    static bool isMacModifier(long long code);

    // A device press and release of a hotkey by its "hotkeyRadioButtonIndex"; true when it started
    // or stopped a long press, whose Cord event is left out.
    bool press();
    bool release();
    // An interface click: typed "executionTimes" times, or a long press held until the next click.
    void click();
    // The hotkey switch types its current entry, steps the state and chooses the other entry.
    void switchPress();
    // Releases the keys a long-press hotkey started from the interface holds down.
    void releaseLatched();
    // A super hotkey: pressed by the device, or typed on the computer when it holds a key the device
    // cannot press.
    void superPress();
    void superRelease();
    void superClick();
    // A knob's super hotkey of entry; events meanwhile do nothing until 30 ms after the press.
    void knobSuper(int entry);

    // Multi-action items. A hotkey item by its "hotkeyRadioButtonIndex" and "executionTimes"; it
    // never latches.
    void playItem(const QString &uuid, const QJsonObject &settings);
    // A super hotkey item: keys the device presses (down, then up), or played on the computer.
    void sendSuperItemKeys(const QJsonObject &item, bool down);
    void playSuperItem(const QString &uuid, const QJsonObject &settings);
    static bool superItemPressedByDevice(const QJsonObject &item);

    // The device's key list of key codes (each modifier with the modifiers before it).
    static QList<std::pair<unsigned char, bool>> hardwareKeys(const QList<unsigned short> &codes);
    // A keyboard-type device presses a hotkey itself, unless it holds a key the device cannot press.
    static bool holdsFunctionKey(const QList<unsigned short> &codes);

private:
    // The shared repeat: the last key again after firstMs, then every 40 ms; this key owns it.
    void startRepeat(int firstMs);
    OVDevice *device() const;
    bool deviceOpen() const;

    OVActionCanvasLabel &key;
    KeyData &data;
    bool latched = false;
    QList<unsigned short> latchedKeys;
    bool superBusy = false;
};
