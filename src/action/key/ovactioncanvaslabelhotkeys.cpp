#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "builtinactiondefaults.h"
#include "hotkeykeyvaluehandler.h"
#include "ovdevice.h"
#include "simulatedkeyboardevent.h"

#include <QCoreApplication>
#include <algorithm>
#include <QTimer>

// Hotkeys stored in Settings: entries, key code lists, display names, and the long-press repeat
// shared by all keys.

QTimer *OVActionCanvasLabel::hotkeyTimer = nullptr;
OVActionCanvasLabel *OVActionCanvasLabel::hotkeyTimerOFF = nullptr;

namespace {
// Modifier fields in pressing order, with the table symbol of each.
const std::pair<const char *, const char *> pressOrder[] = {
    {"KeyCmd", "⌘"},   {"RKeyCmd", "R⌘"},   {"KeyCtrl", "⌃"},   {"RKeyCtrl", "R⌃"},
    {"KeyShift", "⇧"}, {"RKeyShift", "R⇧"}, {"KeyOption", "⌥"}, {"RKeyOption", "R⌥"}};

// Modifier fields in display order, with their display names.
const std::pair<const char *, const char *> displayOrder[] = {
    {"KeyCmd", "L-Command"},    {"RKeyCmd", "R-Command"}, {"KeyCtrl", "L-Control"}, {"RKeyCtrl", "R-Control"},
    {"KeyOption", "L-Option"}, {"RKeyOption", "R-Option"}, {"KeyShift", "L-Shift"}, {"RKeyShift", "R-Shift"}};

bool isPresetFamily(const QString &uuid)
{
    return uuid.startsWith(QLatin1String("com.verrow.orvane.hotkey"))
           || uuid.startsWith(QLatin1String("com.calvex.orvane.knob.hotkey"))
           || uuid.startsWith(QLatin1String("com.verrow.orvane.super.hotkey"));
}

QJsonValue entryField(const QJsonObject &settings, const QString &field, int index)
{
    if (!settings.value("Coalesce").toBool(false))
        return settings.value(field);
    const QJsonArray hotkeys = settings.value("Hotkeys").toArray();
    if (index < 0 || index >= hotkeys.size())
        return QJsonValue();
    return hotkeys.at(index).toObject().value(field);
}

int entryCode(const QJsonObject &settings, const QString &field, int index)
{
    const QJsonValue value = entryField(settings, field, index);
    return ActionSettingValue::intValue(QJsonObject{{"v", value}}, "v", -1);
}

QList<unsigned short> keyCodeList(const QJsonObject &settings, int index, bool macModifiers, bool macKey)
{
    QList<unsigned short> codes;
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    const QString suffix = macModifiers ? QStringLiteral("_Mac") : QString();
    for (const auto &[field, symbol] : pressOrder) {
        if (entryField(settings, QLatin1String(field) + suffix, index).toBool(false))
            codes.append(table->getValue_Show(QString::fromUtf8(symbol)));
    }
    const int key = entryCode(settings, macKey ? QStringLiteral("VKeyCode_Mac") : QStringLiteral("VKeyCode"), index);
    if (key != -1)
        codes.append(static_cast<unsigned short>(key));
    return codes;
}
}

bool OVActionCanvasLabel::getHotkeyActionModifierKey(const QString &field, int index) const
{
    return entryField(getSettings(-2), field, index).toBool(false);
}

int OVActionCanvasLabel::getHotkeyActionCode(const QString &field, int index) const
{
    return entryCode(getSettings(-2), field, index);
}

bool OVActionCanvasLabel::getMultiactionItemHotkeyActionModifierKey(const QJsonObject &settings, const QString &field,
                                                                    int index)
{
    return entryField(settings, field, index).toBool(false);
}

int OVActionCanvasLabel::getMultiactionItemHotkeyActionCode(const QJsonObject &settings, const QString &field,
                                                            int index)
{
    return entryCode(settings, field, index);
}

int OVActionCanvasLabel::getHotkeyActionKeyModifiers() const
{
    const QString field = isPresetFamily(actionData.UUID) ? QStringLiteral("KeyModifiers_Mac")
                                                          : QStringLiteral("KeyModifiers");
    return ActionSettingValue::intValue(getSettings(-2), field, 65536);
}

QList<unsigned short> OVActionCanvasLabel::getHotkeyActionValues(int index) const
{
    const QString &uuid = actionData.UUID;
    const bool quick = uuid.startsWith(QLatin1String("com.calvex.orvane.knob.quick.hotkey"));
    return keyCodeList(getSettings(-2), index, isPresetFamily(uuid) || quick, isPresetFamily(uuid));
}

QList<unsigned short> OVActionCanvasLabel::getHotkeyActionValues(const QString &identifier,
                                                                 const QJsonObject &settings, int index)
{
    return keyCodeList(settings, index, isPresetFamily(identifier), isPresetFamily(identifier));
}

QStringList OVActionCanvasLabel::getHotkeyActionDisplayString(int index) const
{
    const bool preset = isPresetFamily(actionData.UUID);
    const QJsonObject settings = getSettings(-2);
    const QString suffix = preset ? QStringLiteral("_Mac") : QString();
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
    if (!keyName.isEmpty())
        names.append(keyName);
    return names;
}

void OVActionCanvasLabel::resetHotkeyActionSettings(int index)
{
    QJsonObject settings = getSettings(-2);
    settings.insert("Coalesce", true);
    QJsonObject empty = BuiltInActionDefaults::defaultHotkeyEntry(-1);
    QJsonArray hotkeys{empty, empty, empty};
    if (getController() == QLatin1String("Knob")
        || actionData.UUID == QLatin1String("com.verrow.orvane.system.hotkeySwitch")) {
        const QJsonArray existing = settings.value("Hotkeys").toArray();
        for (int i = 0; i < existing.size() && i < 3; ++i)
            hotkeys.replace(i, existing.at(i));
        if (index >= 0 && index < 3)
            hotkeys.replace(index, empty);
    }
    settings.insert("Hotkeys", hotkeys);
    setSettings(settings);
}

bool OVActionCanvasLabel::isMacModifier(long long code)
{
    return code == 54 || code == 55 || code == 56 || code == 58 || code == 59 || code == 60 || code == 61
           || code == 62;
}

void OVActionCanvasLabel::startHotkeyRepeat(int firstMs)
{
    if (!hotkeyTimer) {
        hotkeyTimer = new QTimer(QCoreApplication::instance());
        hotkeyTimer->setTimerType(Qt::PreciseTimer);
    }
    hotkeyTimer->stop();
    hotkeyTimer->disconnect();
    connect(hotkeyTimer, &QTimer::timeout, this, [this] {
        hotkeyTimer->setInterval(40);
        const QList<unsigned short> keys = getHotkeyActionValues(0);
        if (!keys.isEmpty() && !isMacModifier(keys.last()))
            SimulatedKeyboardEvent().sendKeyDown(keys.last());
    });
    hotkeyTimer->start(firstMs);
    hotkeyTimerOFF = this;
}

// Stops the shared repeat; true when it was running.
static bool stopSharedRepeat(QTimer *timer)
{
    if (!timer || !timer->isActive())
        return false;
    timer->stop();
    timer->disconnect();
    return true;
}

void OVActionCanvasLabel::releaseLatchedHotkey()
{
    if (hotkeyTimerOFF == this) {
        stopSharedRepeat(hotkeyTimer);
        hotkeyTimerOFF = nullptr;
    }
    if (!hotkeyLatched)
        return;
    SimulatedKeyboardEvent keyboard;
    for (qsizetype i = latchedKeys.size() - 1; i >= 0; --i)
        keyboard.sendKeyUp(latchedKeys.at(i));
    latchedKeys.clear();
    hotkeyLatched = false;
}

void OVActionCanvasLabel::hotkeyPress()
{
    const int mode = ActionSettingValue::intValue(getSettings(-2), "hotkeyRadioButtonIndex", -1);
    const QList<unsigned short> keys = getHotkeyActionValues(0);
    if (keys.isEmpty())
        return;
    SimulatedKeyboardEvent keyboard;
    if (mode == 0) {
        keyboard.implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (mode == 1) {
        skipCordOnce = true;
        if (stopSharedRepeat(hotkeyTimer) && hotkeyTimerOFF == this) {
            hotkeyTimerOFF = nullptr;
            return;
        }
        keyboard.sendKeysDown(keys, true);
        startHotkeyRepeat(400);
        return;
    }
    keyboard.sendKeysDown(keys, true);
}

void OVActionCanvasLabel::hotkeyRelease()
{
    const int mode = ActionSettingValue::intValue(getSettings(-2), "hotkeyRadioButtonIndex", -1);
    if (mode == 1)
        skipCordOnce = true;
    if (stopSharedRepeat(hotkeyTimer) && hotkeyTimerOFF == this)
        hotkeyTimerOFF = nullptr;
    if (mode == 0)
        return;
    const QList<unsigned short> keys = getHotkeyActionValues(0);
    SimulatedKeyboardEvent keyboard;
    for (qsizetype i = keys.size() - 1; i >= 0; --i)
        keyboard.sendKeyUp(keys.at(i));
}

void OVActionCanvasLabel::hotkeyClick()
{
    const QJsonObject settings = getSettings(-2);
    const int mode = ActionSettingValue::intValue(settings, "hotkeyRadioButtonIndex", -1);
    const int count = ActionSettingValue::intValue(settings, "executionTimes", 1);
    const QList<unsigned short> keys = getHotkeyActionValues(0);
    if (keys.isEmpty())
        return;
    SimulatedKeyboardEvent keyboard;
    switch (mode) {
    case 0:
        for (int i = 0; i < count; ++i)
            keyboard.implementSimulateKeyboardInput(keys, false);
        break;
    case 1:
        stopSharedRepeat(hotkeyTimer);
        if (hotkeyLatched) {
            releaseLatchedHotkey();
            break;
        }
        keyboard.sendKeysDown(keys, true);
        hotkeyLatched = true;
        latchedKeys = keys;
        startHotkeyRepeat(40);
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

void OVActionCanvasLabel::hotkeySwitchPress()
{
    QJsonObject settings = getSettings(-2);
    const int entry = ActionSettingValue::intValue(settings, "Index", 0);
    const int state = getState(-2);
    SimulatedKeyboardEvent().implementSimulateKeyboardInput(getHotkeyActionValues(entry), false);
    // Without states the key stays in state 0.
    const qsizetype states = getStates(-2).size();
    setState(states > 0 ? int((state + 1) % states) : 0);
    const int next = entry == 0 ? 1 : 0;
    settings.insert("Index", next);
    setSettings(settings);
    emit sigHotkeySwitchRadio(this, next);
    tryToStartMotionGraphMovie();
    updateThisPixmap();
    sendThisPixmap();
}

QList<std::pair<unsigned char, bool>> OVActionCanvasLabel::hardwareKeyList(const QList<unsigned short> &codes) const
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

// A keyboard-type device presses a hotkey itself, unless it holds a key the device cannot press.
static bool holdsFunctionKey(const QList<unsigned short> &codes)
{
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    return std::any_of(codes.cbegin(), codes.cend(), [table](unsigned short code) { return table->isFunctionsKey(code); });
}

void OVActionCanvasLabel::superHotkeyPress()
{
    const QList<unsigned short> keys = getHotkeyActionValues(0);
    if (holdsFunctionKey(keys))
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
    else if (getCurrentDevice() && getCurrentDevice()->isHidDeviceOpen())
        sendKeyboardDownCommand(hardwareKeyList(keys));
}

void OVActionCanvasLabel::superHotkeyRelease()
{
    const QList<unsigned short> keys = getHotkeyActionValues(0);
    if (holdsFunctionKey(keys))
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
    else if (getCurrentDevice() && getCurrentDevice()->isHidDeviceOpen())
        sendKeyboardUpCommand({});
}

void OVActionCanvasLabel::superHotkeyClick()
{
    const QList<unsigned short> keys = getHotkeyActionValues(0);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (!getCurrentDevice() || !getCurrentDevice()->isHidDeviceOpen())
        return;
    sendKeyboardDownCommand(hardwareKeyList(keys));
    if (!keys.isEmpty())
        QTimer::singleShot(65, this, [this] { sendKeyboardUpCommand({}); });
}

void OVActionCanvasLabel::knobSuperHotkey(KnobActionType type)
{
    if (type != KnobPress && type != KnobClockwise && type != KnobAnticlockwise)
        return;
    const QList<unsigned short> keys = getHotkeyActionValues(type == KnobPress ? 2 : type == KnobClockwise ? 1 : 0);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (!getCurrentDevice() || !getCurrentDevice()->isHidDeviceOpen() || superHotkeyBusy)
        return;
    // The device presses the keys; events meanwhile do nothing until 30 ms after the press.
    superHotkeyBusy = true;
    QTimer::singleShot(0, this, [this, entries = hardwareKeyList(keys)] {
        sendKeyboardDownCommand(entries);
        if (entries.isEmpty()) {
            superHotkeyBusy = false;
            return;
        }
        QTimer::singleShot(20, this, [this, entries] {
            sendKeyboardUpCommand(entries);
            QTimer::singleShot(10, this, [this] { superHotkeyBusy = false; });
        });
    });
}

bool OVActionCanvasLabel::superHotkeyItemPressedByDevice(const QJsonObject &item)
{
    const QList<unsigned short> keys =
        getHotkeyActionValues(item.value("UUID").toString(), item.value("Settings").toObject(), 0);
    return !keys.isEmpty() && !holdsFunctionKey(keys);
}

void OVActionCanvasLabel::sendSuperHotkeyItemKeys(const QJsonObject &item, bool down)
{
    if (!getCurrentDevice() || !getCurrentDevice()->isHidDeviceOpen())
        return;
    const QList<std::pair<unsigned char, bool>> entries = hardwareKeyList(
        getHotkeyActionValues(item.value("UUID").toString(), item.value("Settings").toObject(), 0));
    if (down)
        sendKeyboardDownCommand(entries);
    else
        sendKeyboardUpCommand(entries);
}

void OVActionCanvasLabel::playSuperHotkeyItem(const QString &uuid, const QJsonObject &settings)
{
    const QList<unsigned short> keys = getHotkeyActionValues(uuid, settings, 0);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (!getCurrentDevice() || !getCurrentDevice()->isHidDeviceOpen())
        return;
    const QList<std::pair<unsigned char, bool>> entries = hardwareKeyList(keys);
    sendKeyboardDownCommand(entries);
    // The device opened after the runner looked: its keys are still let go.
    if (!entries.isEmpty())
        QTimer::singleShot(50, this, [this, entries] { sendKeyboardUpCommand(entries); });
}

void OVActionCanvasLabel::playHotkeyItem(const QString &uuid, const QJsonObject &settings)
{
    // An item never latches: mode 1 plays the list once and then executionTimes - 1 more times.
    const int mode = ActionSettingValue::intValue(settings, "hotkeyRadioButtonIndex", -1);
    const int times = ActionSettingValue::intValue(settings, "executionTimes", 1);
    const QList<unsigned short> keys = getHotkeyActionValues(uuid, settings, 0);
    SimulatedKeyboardEvent keyboard;
    switch (mode) {
    case 0:
        for (int i = 0; i < times; ++i)
            keyboard.implementSimulateKeyboardInput(keys, false);
        break;
    case 1:
        for (int i = 0; i < std::max(1, times); ++i)
            keyboard.implementSimulateKeyboardInput(keys, false);
        break;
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
