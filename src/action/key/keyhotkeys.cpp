#include "keyhotkeys.h"

#include "actionsettingvalue.h"
#include "hotkeykeyvaluehandler.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "simulatedkeyboardevent.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>

namespace {
// The long-press repeat shared by every key, and the hotkey part that started it.
QTimer *sharedRepeatTimer = nullptr;
KeyHotkeys *sharedRepeatOwner = nullptr;

// Stops the shared repeat; true when it was running.
bool stopSharedRepeat(QTimer *timer)
{
    if (!timer || !timer->isActive())
        return false;
    timer->stop();
    timer->disconnect();
    return true;
}
}

KeyHotkeys::KeyHotkeys(OVActionCanvasLabel &key) : key(key) {}

OVDevice *KeyHotkeys::device() const { return key.getCurrentDevice(); }

bool KeyHotkeys::deviceOpen() const { return device() && device()->isHidDeviceOpen(); }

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
        const QList<unsigned short> keys = key.getHotkeyActionValues(0);
        if (!keys.isEmpty() && !OVActionCanvasLabel::isMacModifier(keys.last()))
            SimulatedKeyboardEvent().sendKeyDown(keys.last());
    });
    sharedRepeatTimer->start(firstMs);
    sharedRepeatOwner = this;
}

void KeyHotkeys::releaseLatched()
{
    if (sharedRepeatOwner == this) {
        stopSharedRepeat(sharedRepeatTimer);
        sharedRepeatOwner = nullptr;
    }
    if (!latched)
        return;
    SimulatedKeyboardEvent keyboard;
    for (qsizetype i = latchedKeys.size() - 1; i >= 0; --i)
        keyboard.sendKeyUp(latchedKeys.at(i));
    latchedKeys.clear();
    latched = false;
}

bool KeyHotkeys::press()
{
    const int mode = ActionSettingValue::intValue(key.getSettings(-2), "hotkeyRadioButtonIndex", -1);
    const QList<unsigned short> keys = key.getHotkeyActionValues(0);
    if (keys.isEmpty())
        return false;
    SimulatedKeyboardEvent keyboard;
    if (mode == 0) {
        keyboard.implementSimulateKeyboardInput(keys, false);
        return false;
    }
    if (mode == 1) {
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
    const int mode = ActionSettingValue::intValue(key.getSettings(-2), "hotkeyRadioButtonIndex", -1);
    if (stopSharedRepeat(sharedRepeatTimer) && sharedRepeatOwner == this)
        sharedRepeatOwner = nullptr;
    if (mode != 0) {
        const QList<unsigned short> keys = key.getHotkeyActionValues(0);
        SimulatedKeyboardEvent keyboard;
        for (qsizetype i = keys.size() - 1; i >= 0; --i)
            keyboard.sendKeyUp(keys.at(i));
    }
    return mode == 1;
}

void KeyHotkeys::click()
{
    const QJsonObject settings = key.getSettings(-2);
    const int mode = ActionSettingValue::intValue(settings, "hotkeyRadioButtonIndex", -1);
    const int count = ActionSettingValue::intValue(settings, "executionTimes", 1);
    const QList<unsigned short> keys = key.getHotkeyActionValues(0);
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

void KeyHotkeys::switchPress()
{
    QJsonObject settings = key.getSettings(-2);
    const int entry = ActionSettingValue::intValue(settings, "Index", 0);
    const int state = key.getState(-2);
    SimulatedKeyboardEvent().implementSimulateKeyboardInput(key.getHotkeyActionValues(entry), false);
    // Without states the key stays in state 0.
    const qsizetype states = key.getStates(-2).size();
    key.setState(states > 0 ? int((state + 1) % states) : 0);
    const int next = entry == 0 ? 1 : 0;
    settings.insert("Index", next);
    key.setSettings(settings);
    emit key.sigHotkeySwitchRadio(&key, next);
    key.tryToStartMotionGraphMovie();
    key.updateThisPixmap();
    key.sendThisPixmap();
}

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

bool KeyHotkeys::holdsFunctionKey(const QList<unsigned short> &codes)
{
    const HotkeyKeyValueHandler *table = HotkeyKeyValueHandler::instance();
    return std::any_of(codes.cbegin(), codes.cend(), [table](unsigned short code) { return table->isFunctionsKey(code); });
}

void KeyHotkeys::superPress()
{
    const QList<unsigned short> keys = key.getHotkeyActionValues(0);
    if (holdsFunctionKey(keys))
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
    else if (deviceOpen())
        key.sendKeyboardDownCommand(hardwareKeys(keys));
}

void KeyHotkeys::superRelease()
{
    const QList<unsigned short> keys = key.getHotkeyActionValues(0);
    if (holdsFunctionKey(keys))
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
    else if (deviceOpen())
        key.sendKeyboardUpCommand({});
}

void KeyHotkeys::superClick()
{
    const QList<unsigned short> keys = key.getHotkeyActionValues(0);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (!deviceOpen())
        return;
    key.sendKeyboardDownCommand(hardwareKeys(keys));
    if (!keys.isEmpty())
        QTimer::singleShot(65, &key, [target = &key] { target->sendKeyboardUpCommand({}); });
}

void KeyHotkeys::knobSuper(int entry)
{
    const QList<unsigned short> keys = key.getHotkeyActionValues(entry);
    if (holdsFunctionKey(keys)) {
        SimulatedKeyboardEvent().implementSimulateKeyboardInput(keys, false);
        return;
    }
    if (!deviceOpen() || superBusy)
        return;
    // The device presses the keys; events meanwhile do nothing until 30 ms after the press.
    superBusy = true;
    QTimer::singleShot(0, &key, [this, entries = hardwareKeys(keys)] {
        key.sendKeyboardDownCommand(entries);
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

bool KeyHotkeys::superItemPressedByDevice(const QJsonObject &item)
{
    const QList<unsigned short> keys =
        OVActionCanvasLabel::getHotkeyActionValues(item.value("UUID").toString(), item.value("Settings").toObject(), 0);
    return !keys.isEmpty() && !holdsFunctionKey(keys);
}

void KeyHotkeys::sendSuperItemKeys(const QJsonObject &item, bool down)
{
    if (!deviceOpen())
        return;
    const QList<std::pair<unsigned char, bool>> entries = hardwareKeys(
        OVActionCanvasLabel::getHotkeyActionValues(item.value("UUID").toString(), item.value("Settings").toObject(), 0));
    if (down)
        key.sendKeyboardDownCommand(entries);
    else
        key.sendKeyboardUpCommand(entries);
}

void KeyHotkeys::playSuperItem(const QString &uuid, const QJsonObject &settings)
{
    const QList<unsigned short> keys = OVActionCanvasLabel::getHotkeyActionValues(uuid, settings, 0);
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
    const QList<unsigned short> keys = OVActionCanvasLabel::getHotkeyActionValues(uuid, settings, 0);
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
