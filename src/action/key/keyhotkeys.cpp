/*
 * Turns stored hotkey settings into key codes and plays them, either as simulated keyboard input
 * or as key commands sent to the device. The codes come from keyCodeList, modifiers first and the
 * main key last, and the repeat and release code relies on that order. press and release handle
 * the two halves of a held key, while click plays or latches a whole hotkey. The super methods
 * simulate a list that holds a function key and leave other lists to the device. One timer serves
 * the repeats of all keys, so starting a repeat ends one that runs for another key.
 */
#include "keyhotkeys.h"

#include "actionsettingvalue.h"
#include "builtinactiondefaults.h"
#include "hotkeykeyvaluehandler.h"
#include "keydata.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "simulatedkeyboardevent.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>

namespace {
// The long-press repeat shared by every key, and the hotkey part that started it.
QTimer *sharedRepeatTimer = nullptr;
// Set by startRepeat, so that a key can tell its own repeat from one another key started on the
// same timer.
KeyHotkeys *sharedRepeatOwner = nullptr;

// Stops the shared repeat; true when it was running.
bool stopSharedRepeat(QTimer *timer)
{
    // The timer is null until the first startRepeat. Disconnecting as well as stopping keeps the
    // old key's handler from running when the next key starts the same timer.
    if (!timer || !timer->isActive())
        return false;
    timer->stop();
    timer->disconnect();
    return true;
}

// Modifier fields in pressing order, with the table symbol of each.
const std::pair<const char *, const char *> pressOrder[] = {
    {"KeyCmd", "⌘"},   {"RKeyCmd", "R⌘"},   {"KeyCtrl", "⌃"},   {"RKeyCtrl", "R⌃"},
    {"KeyShift", "⇧"}, {"RKeyShift", "R⇧"}, {"KeyOption", "⌥"}, {"RKeyOption", "R⌥"}};

// Modifier fields in display order, with their display names.
const std::pair<const char *, const char *> displayOrder[] = {
    {"KeyCmd", "L-Command"},    {"RKeyCmd", "R-Command"}, {"KeyCtrl", "L-Control"}, {"RKeyCtrl", "R-Control"},
    {"KeyOption", "L-Option"}, {"RKeyOption", "R-Option"}, {"KeyShift", "L-Shift"}, {"RKeyShift", "R-Shift"}};

// This is a prefix match, so longer identifiers that begin the same way count too. For this family
// values() reads the fields whose names end in _Mac.
bool isPresetFamily(const QString &uuid)
{
    return uuid.startsWith(QLatin1String("com.verrow.orvane.hotkey"))
           || uuid.startsWith(QLatin1String("com.calvex.orvane.knob.hotkey"))
           || uuid.startsWith(QLatin1String("com.verrow.orvane.super.hotkey"));
}

// With Coalesce set, the field comes from the entry at index in the Hotkeys array; without it the
// settings are flat and index is ignored. An index outside the array gives a null value, which
// reads as false for a modifier.
QJsonValue entryField(const QJsonObject &settings, const QString &field, int index)
{
    if (!settings.value("Coalesce").toBool(false))
        return settings.value(field);
    const QJsonArray hotkeys = settings.value("Hotkeys").toArray();
    if (index < 0 || index >= hotkeys.size())
        return QJsonValue();
    return hotkeys.at(index).toObject().value(field);
}

// The order is that of pressOrder, whatever order the settings store the fields in. With KeyCmd
// and KeyShift on and VKeyCode 8, the list is the table's code for ⌘, its code for ⇧, then 8.
// Without a main key the list ends in a modifier, and with nothing set it is empty.
QList<unsigned short> keyCodeList(const QJsonObject &settings, int index, bool macModifiers, bool macKey)
{
    QList<unsigned short> codes;
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    const QString suffix = macModifiers ? QStringLiteral("_Mac") : QString();
    for (const auto &[field, symbol] : pressOrder) {
        if (entryField(settings, QLatin1String(field) + suffix, index).toBool(false))
            codes.append(table->getValue_Show(QString::fromUtf8(symbol)));
    }
    const QString keyField = macKey ? QStringLiteral("VKeyCode_Mac") : QStringLiteral("VKeyCode");
    const int key = KeyHotkeys::entryCode(settings, keyField, index);
    if (key != -1)
        codes.append(static_cast<unsigned short>(key));
    return codes;
}
}

KeyHotkeys::KeyHotkeys(OVActionCanvasLabel &key, KeyData &data) : key(key), data(data) {}

bool KeyHotkeys::modifierKey(const QString &field, int index) const
{
    return entryField(data.settings(-2), field, index).toBool(false);
}

int KeyHotkeys::code(const QString &field, int index) const { return entryCode(data.settings(-2), field, index); }

bool KeyHotkeys::entryModifierKey(const QJsonObject &settings, const QString &field, int index)
{
    return entryField(settings, field, index).toBool(false);
}

// The value is wrapped in a one-field object so that it goes through the same integer reader as
// the other settings, with -1 standing for no key.
int KeyHotkeys::entryCode(const QJsonObject &settings, const QString &field, int index)
{
    const QJsonValue value = entryField(settings, field, index);
    return ActionSettingValue::intValue(QJsonObject{{"v", value}}, "v", -1);
}

int KeyHotkeys::keyModifiers() const
{
    const QString field = isPresetFamily(data.action.UUID) ? QStringLiteral("KeyModifiers_Mac")
                                                           : QStringLiteral("KeyModifiers");
    return ActionSettingValue::intValue(data.settings(-2), field, 65536);
}

QList<unsigned short> KeyHotkeys::values(int index) const
{
    const QString &uuid = data.action.UUID;
    // This family is mixed: its modifiers are read from the _Mac fields but its main key from the
    // plain VKeyCode, which is why keyCodeList takes two separate flags.
    const bool quick = uuid.startsWith(QLatin1String("com.calvex.orvane.knob.quick.hotkey"));
    return keyCodeList(data.settings(-2), index, isPresetFamily(uuid) || quick, isPresetFamily(uuid));
}

QList<unsigned short> KeyHotkeys::values(const QString &identifier, const QJsonObject &settings, int index)
{
    return keyCodeList(settings, index, isPresetFamily(identifier), isPresetFamily(identifier));
}

QStringList KeyHotkeys::displayNames(int index) const
{
    const bool preset = isPresetFamily(data.action.UUID);
    const QJsonObject settings = data.settings(-2);
    const QString suffix = preset ? QStringLiteral("_Mac") : QString();
    // The preset family shows entry 0 whatever index the caller gives.
    const int entry = preset ? 0 : index;
    QStringList names;
    for (const auto &[field, name] : displayOrder) {
        if (entryField(settings, QLatin1String(field) + suffix, entry).toBool(false))
            names.append(QLatin1String(name));
    }
    const int key = entryCode(settings, "VKeyCode" + suffix, entry);
    if (key == -1)
        return names;
    const QString keyName = HotkeyKeyValueHandler::instance()->getKey(static_cast<unsigned char>(key));
    // A key without a name in the table is left out, and the list then holds just the modifiers.
    if (!keyName.isEmpty())
        names.append(keyName);
    return names;
}

// Writes three entries and turns Coalesce on. A knob or hotkey switch keeps its stored entries
// apart from the one at index: with A, B, C and index 1 the result is A, blank, C, and an index
// outside 0 to 2 blanks none of them. For other keys all three become blank.
void KeyHotkeys::resetSettings(int index)
{
    QJsonObject settings = data.settings(-2);
    settings.insert("Coalesce", true);
    QJsonObject empty = BuiltInActionDefaults::defaultHotkeyEntry(-1);
    QJsonArray hotkeys{empty, empty, empty};
    if (key.getController() == QLatin1String("Knob")
        || data.action.UUID == QLatin1String("com.verrow.orvane.system.hotkeySwitch")) {
        const QJsonArray existing = settings.value("Hotkeys").toArray();
        for (int i = 0; i < existing.size() && i < 3; ++i)
            hotkeys.replace(i, existing.at(i));
        if (index >= 0 && index < 3)
            hotkeys.replace(index, empty);
    }
    settings.insert("Hotkeys", hotkeys);
    data.setSettings(settings);
}

// Code 57 lies within the span of these codes but is not counted, so a plain range test would give
// another answer.
bool KeyHotkeys::isMacModifier(long long code)
{
    return code == 54 || code == 55 || code == 56 || code == 58 || code == 59 || code == 60 || code == 61
           || code == 62;
}

OVDevice *KeyHotkeys::device() const { return key.getCurrentDevice(); }

bool KeyHotkeys::deviceOpen() const { return device() && device()->isHidDeviceOpen(); }

// Takes the shared timer over for this key. The first repeat comes after firstMs and later ones 40
// ms apart: press() passes 400, which gives repeats at about 400, 440 and 480 ms.
void KeyHotkeys::startRepeat(int firstMs)
{
    if (!sharedRepeatTimer) {
        sharedRepeatTimer = new QTimer(QCoreApplication::instance());
        sharedRepeatTimer->setTimerType(Qt::PreciseTimer);
    }
    sharedRepeatTimer->stop();
    sharedRepeatTimer->disconnect();
    QObject::connect(sharedRepeatTimer, &QTimer::timeout, &key, [this] {
        sharedRepeatTimer->setInterval(40);
        // The settings are read again at each tick, so an edit takes effect while the repeat runs.
        // Just the last code is repeated, and a list that ends in a modifier sends nothing.
        const QList<unsigned short> keys = values(0);
        if (!keys.isEmpty() && !isMacModifier(keys.last()))
            SimulatedKeyboardEvent().sendKeyDown(keys.last());
    });
    sharedRepeatTimer->start(firstMs);
    sharedRepeatOwner = this;
}

// Ends this key's repeat and lets go of the keys that a click latched. A repeat owned by another
// key runs on, and a second call does nothing.
void KeyHotkeys::releaseLatched()
{
    if (sharedRepeatOwner == this) {
        stopSharedRepeat(sharedRepeatTimer);
        sharedRepeatOwner = nullptr;
    }
    if (!latched)
        return;
    SimulatedKeyboardEvent keyboard;
    // The codes saved when latching are used, not the current settings, so an edit in between
    // cannot change which keys are let go. They go up in reverse: ⌘, ⇧, C down means C, ⇧, ⌘ up.
    for (qsizetype i = latchedKeys.size() - 1; i >= 0; --i)
        keyboard.sendKeyUp(latchedKeys.at(i));
    latchedKeys.clear();
    latched = false;
}

// Mode 0 plays the hotkey whole, while other modes send the keys down and leave it to release() to
// lift them. The result is true just in mode 1 with a list that is not empty.
bool KeyHotkeys::press()
{
    const int mode = ActionSettingValue::intValue(data.settings(-2), "hotkeyRadioButtonIndex", -1);
    const QList<unsigned short> keys = values(0);
    if (keys.isEmpty())
        return false;
    SimulatedKeyboardEvent keyboard;
    if (mode == 0) {
        keyboard.implementSimulateKeyboardInput(keys, false);
        return false;
    }
    if (mode == 1) {
        // If this key's own repeat still runs, the press ends it and sends no keys. Another key's
        // repeat is stopped by the same test, but then this key goes on to press its keys and
        // start its own.
        if (stopSharedRepeat(sharedRepeatTimer) && sharedRepeatOwner == this) {
            sharedRepeatOwner = nullptr;
            return true;
        }
        keyboard.sendKeysDown(keys, true);
        startRepeat(400);
        return true;
    }
    keyboard.sendKeysDown(keys, true);
    return false;
}

bool KeyHotkeys::release()
{
    const int mode = ActionSettingValue::intValue(data.settings(-2), "hotkeyRadioButtonIndex", -1);
    if (stopSharedRepeat(sharedRepeatTimer) && sharedRepeatOwner == this)
        sharedRepeatOwner = nullptr;
    // In mode 0 press() has already played the whole list, so there is nothing to lift.
    if (mode != 0) {
        const QList<unsigned short> keys = values(0);
        SimulatedKeyboardEvent keyboard;
        for (qsizetype i = keys.size() - 1; i >= 0; --i)
            keyboard.sendKeyUp(keys.at(i));
    }
    return mode == 1;
}

// Mode 1 is a toggle: one click sends the keys down and repeats the main key, the next lets them
// go. Mode 0 plays executionTimes times, so 3 gives three plays and 0 gives none. Modes 2 and 3
// send just the down or the up half, and other values play once.
void KeyHotkeys::click()
{
    const QJsonObject settings = data.settings(-2);
    const int mode = ActionSettingValue::intValue(settings, "hotkeyRadioButtonIndex", -1);
    const int count = ActionSettingValue::intValue(settings, "executionTimes", 1);
    const QList<unsigned short> keys = values(0);
    if (keys.isEmpty())
        return;
    SimulatedKeyboardEvent keyboard;
    switch (mode) {
    case 0:
        for (int i = 0; i < count; ++i)
            keyboard.implementSimulateKeyboardInput(keys, false);
        break;
    case 1:
        stopSharedRepeat(sharedRepeatTimer);
        if (latched) {
            releaseLatched();
            break;
        }
        keyboard.sendKeysDown(keys, true);
        latched = true;
        latchedKeys = keys;
        startRepeat(40);
        break;
    case 2:
        keyboard.sendKeysDown(keys, true);
        break;
    case 3:
        keyboard.sendKeysUp(keys, true);
        break;
    default:
        keyboard.implementSimulateKeyboardInput(keys, false);
        break;
    }
}

// Plays the entry that Index names, then moves both Index and the state on. The state wraps at the
// end, so with two states 1 goes back to 0. Both are stored before the signal and the redraw,
// which therefore come after the change.
void KeyHotkeys::switchPress()
{
    QJsonObject settings = data.settings(-2);
    const int entry = ActionSettingValue::intValue(settings, "Index", 0);
    const int state = data.state(-2);
    SimulatedKeyboardEvent().implementSimulateKeyboardInput(values(entry), false);
    // Without states the key stays in state 0.
    const qsizetype states = data.states(-2).size();
    data.setState(states > 0 ? int((state + 1) % states) : 0, false);
    // Any value other than 0 leads back to 0, so an Index out of range is corrected by one press.
    const int next = entry == 0 ? 1 : 0;
    settings.insert("Index", next);
    data.setSettings(settings);
    emit key.sigHotkeySwitchRadio(&key, next);
    key.tryToStartMotionGraphMovie();
    key.updateThisPixmap();
    key.sendThisPixmap();
}

// A modifier's entry carries the sum of the modifiers so far and is flagged true; another key
// carries its own mapped code and is flagged false. If the table maps two modifiers to 1 and 2,
// their entries hold 1 and 3, and the main key follows.
QList<std::pair<unsigned char, bool>> KeyHotkeys::hardwareKeys(const QList<unsigned short> &codes)
{
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    QList<std::pair<unsigned char, bool>> keys;
    unsigned char modifiers = 0;
    for (unsigned short code : codes) {
        if (table->isModifiers(code)) {
            modifiers = static_cast<unsigned char>(modifiers + table->mapToHardwareModifiersKey(code));
            keys.append({modifiers, true});
        } else {
            keys.append({table->mapToHardwareKey(code), false});
        }
    }
    return keys;
}

// One function key is enough to have the whole list simulated. An empty list gives false and so
// takes the device's road.
bool KeyHotkeys::holdsFunctionKey(const QList<unsigned short> &codes)
{
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    return std::any_of(codes.cbegin(), codes.cend(), [table](unsigned short code) { return table->isFunctionsKey(code); });
}

void KeyHotkeys::superPress()
{
    const QList<unsigned short> keys = values(0);
    if (holdsFunctionKey(keys))
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
    else if (deviceOpen())
        key.sendKeyboardDownCommand(hardwareKeys(keys));
}

void KeyHotkeys::superRelease()
{
    const QList<unsigned short> keys = values(0);
    if (holdsFunctionKey(keys))
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
    else if (deviceOpen())
        key.sendKeyboardUpCommand({});
}

void KeyHotkeys::superClick()
{
    const QList<unsigned short> keys = values(0);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (!deviceOpen())
        return;
    key.sendKeyboardDownCommand(hardwareKeys(keys));
    // The up command follows 65 ms later without blocking the caller. With the key as the timer's
    // context, the call is dropped if the key is destroyed first.
    if (!keys.isEmpty())
        QTimer::singleShot(65, &key, [target = &key] { target->sendKeyboardUpCommand({}); });
}

void KeyHotkeys::knobSuper(int entry)
{
    const QList<unsigned short> keys = values(entry);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    // The busy flag guards the device's road alone: an entry with a function key is simulated even
    // while the flag is set.
    if (!deviceOpen() || superBusy)
        return;
    // The device presses the keys; events meanwhile do nothing until 30 ms after the press.
    superBusy = true;
    QTimer::singleShot(0, &key, [this, entries = hardwareKeys(keys)] {
        key.sendKeyboardDownCommand(entries);
        // Nothing was pressed, so no up command follows. The flag has to be cleared here too, or
        // later events would go on being dropped.
        if (entries.isEmpty()) {
            superBusy = false;
            return;
        }
        QTimer::singleShot(20, &key, [this, entries] {
            key.sendKeyboardUpCommand(entries);
            QTimer::singleShot(10, &key, [this] { superBusy = false; });
        });
    });
}

// An empty list gives false, as does one with a function key, which playSuperItem would simulate.
bool KeyHotkeys::superItemPressedByDevice(const QJsonObject &item)
{
    const QList<unsigned short> keys =
        values(item.value("UUID").toString(), item.value("Settings").toObject(), 0);
    return !keys.isEmpty() && !holdsFunctionKey(keys);
}

// Sends one half of a press, so a down call needs a matching up call. Function keys are not looked
// for here; superItemPressedByDevice answers that beforehand.
void KeyHotkeys::sendSuperItemKeys(const QJsonObject &item, bool down)
{
    if (!deviceOpen())
        return;
    const QList<std::pair<unsigned char, bool>> entries = hardwareKeys(
        values(item.value("UUID").toString(), item.value("Settings").toObject(), 0));
    if (down)
        key.sendKeyboardDownCommand(entries);
    else
        key.sendKeyboardUpCommand(entries);
}

// Plays both halves of the press by itself: the same entries go down and, 50 ms later, up. With
// the device closed, a list without a function key does nothing.
void KeyHotkeys::playSuperItem(const QString &uuid, const QJsonObject &settings)
{
    const QList<unsigned short> keys = values(uuid, settings, 0);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (!deviceOpen())
        return;
    const QList<std::pair<unsigned char, bool>> entries = hardwareKeys(keys);
    key.sendKeyboardDownCommand(entries);
    // The device opened after the runner looked: its keys are still let go.
    if (!entries.isEmpty())
        QTimer::singleShot(50, &key, [target = &key, entries] { target->sendKeyboardUpCommand(entries); });
}

void KeyHotkeys::playItem(const QString &uuid, const QJsonObject &settings)
{
    // An item never latches: mode 1 plays the list once and then executionTimes - 1 more times.
    const int mode = ActionSettingValue::intValue(settings, "hotkeyRadioButtonIndex", -1);
    const int times = ActionSettingValue::intValue(settings, "executionTimes", 1);
    const QList<unsigned short> keys = values(uuid, settings, 0);
    SimulatedKeyboardEvent keyboard;
    switch (mode) {
    case 0:
        for (int i = 0; i < times; ++i)
            keyboard.implementSimulateKeyboardInput(keys, false);
        break;
    case 1:
        // An executionTimes of 0 or less still plays once here, while in mode 0 it plays nothing;
        // 3 gives three plays in either mode.
        for (int i = 0; i < std::max(1, times); ++i)
            keyboard.implementSimulateKeyboardInput(keys, false);
        break;
    // Modes 2 and 3 are the two halves of a press, so one item can leave keys down for a later
    // item to lift.
    case 2:
        for (unsigned short code : keys)
            keyboard.sendKeyDown(code);
        break;
    case 3:
        for (unsigned short code : keys)
            keyboard.sendKeyUp(code);
        break;
    default:
        keyboard.implementSimulateKeyboardInput(keys, false);
        break;
    }
}
