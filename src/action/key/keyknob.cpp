/*
 * Turns knob events into actions: brightness, volume, hotkeys, mouse events, page and profile
 * steps, multi-action items or plugin dial events. Turns are summed over a short window and come
 * back through the key as one event, presses go straight on, and both reach run, which picks the
 * behaviour from the action's UUID. A multi-action runs an item by setting the key's
 * multiActionItemIndex for the length of the call and putting the old value back.
 * runOperatingGroup is a separate route that acts on the stored items itself. The quick hotkey's
 * burst and the timer that removes an overlay picture are shared between keys.
 */
#include "keyknob.h"

#include "actionsettingvalue.h"
#include "devicehandoverlock.h"
#include "keydata.h"
#include "keydevicecommands.h"
#include "keyhotkeys.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keypressevents.h"
#include "ovdevice.h"
#include "simulatedkeyboardevent.h"
#include "simulatedmouseevent.h"
#include "touchbarcontrol.h"
#include "utilities.h"
#include "volumecontroller.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QTimer>

// Knob events after the turn window: one run of the knob behaviour of the key's action with the
// window's detent count, or the plugin's dial events.

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");
const QString quickHotkeyPrefix = QStringLiteral("com.calvex.orvane.knob.quick.hotkey");
const QString knobHotkeyPrefix = QStringLiteral("com.calvex.orvane.knob.hotkey");
const QString knobGroupUUID = QStringLiteral("com.verrow.orvane.system.KnobOperatingGroup");

// The quick hotkey's burst state, shared by every key; an idle start types the first event once.
struct QuickHotkey
{
    QTimer *timer = nullptr;
    // Becomes true again once 100 ms pass without a quick hotkey event, so the next event starts a
    // new burst.
    bool idle = true;
    int streak = 1;
    int repeat = 1;
};

QuickHotkey &quickHotkey()
{
    // The timer is made on first use because a QTimer with the application as parent needs the
    // application object to exist. The timeout handler calls quickHotkey again, which by then
    // finds the timer set and only returns the state.
    static QuickHotkey state;
    if (!state.timer) {
        state.timer = new QTimer(QCoreApplication::instance());
        state.timer->setSingleShot(true);
        state.timer->setInterval(100);
        QObject::connect(state.timer, &QTimer::timeout, [] { quickHotkey().idle = true; });
    }
    return state;
}

enum class KnobRow { Brightness, Hotkey, SuperHotkey, Multimedia, Volume, Microphone, Page, Profile, Group, Wheel,
                     Trigger, TouchBarVolume, TouchBarBrightness, Mouse, Plugin };

// Maps an action UUID to its behaviour: exact names first, then the hotkey families by their
// beginning. What matches nothing counts as a plugin action, so a new built-in knob action needs
// an entry here or its events go out as dial events.
KnobRow rowOf(const QString &uuid)
{
    static const QHash<QString, KnobRow> exact{
        {prefix + "device.brightness", KnobRow::Brightness},
        {prefix + "system.hotkey", KnobRow::Hotkey},
        {prefix + "system.super.hotkey", KnobRow::SuperHotkey},
        {prefix + "system.multimedia", KnobRow::Multimedia},
        {prefix + "system.volume", KnobRow::Volume},
        {prefix + "quickcontrol.microphone", KnobRow::Microphone},
        {prefix + "page.change", KnobRow::Page},
        {prefix + "profile.rotate", KnobRow::Profile},
        {knobGroupUUID, KnobRow::Group},
        {prefix + "multiactions.ActionWheel", KnobRow::Wheel},
        {prefix + "multiactions.ActionTrigger", KnobRow::Trigger},
        {prefix + "touchbar.volume", KnobRow::TouchBarVolume},
        {prefix + "touchbar.screen.brightness", KnobRow::TouchBarBrightness},
        {prefix + "mouse.event", KnobRow::Mouse},
    };
    const auto it = exact.constFind(uuid);
    if (it != exact.constEnd())
        return *it;
    if (uuid.startsWith(knobHotkeyPrefix) || uuid.startsWith(quickHotkeyPrefix))
        return KnobRow::Hotkey;
    if (uuid.startsWith(prefix + "super.hotkey"))
        return KnobRow::SuperHotkey;
    return KnobRow::Plugin;
}

// Position of the event in the stored hotkey values: 0 anticlockwise, 1 clockwise, 2 press. This
// is not the order of the enum, which indexes the code and picture tables further down, so the two
// must not be exchanged.
int hotkeyEntry(KeyKnob::Type type)
{
    return type == OVActionCanvasLabel::KnobPress ? 2 : type == OVActionCanvasLabel::KnobClockwise ? 1 : 0;
}

constexpr KeyKnob::Type KnobPress = OVActionCanvasLabel::KnobPress;
constexpr KeyKnob::Type KnobClockwise = OVActionCanvasLabel::KnobClockwise;
constexpr KeyKnob::Type KnobAnticlockwise = OVActionCanvasLabel::KnobAnticlockwise;
}


KeyKnob::KeyKnob(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyHotkeys &hotkeys,
                 KeyPressEvents &events, KeyDeviceCommands &commands)
    : key(key), data(data), placement(placement), hotkeys(hotkeys), events(events), commands(commands)
{
    // Both timers are children of the key, not of this object, and their handlers use this.
    turnGuardTimer = new QTimer(&key);
    turnGuardTimer->setInterval(100);
    turnGuardTimer->setSingleShot(true);
    QObject::connect(turnGuardTimer, &QTimer::timeout, &key, [this] { turnGuard = false; });
    windowTimer = new QTimer(&key);
    windowTimer->setObjectName(QStringLiteral("knobTurnWindow"));
    // The window is short, so the precise timer type keeps Qt from stretching it by the tolerance
    // of a coarse timer.
    windowTimer->setInterval(65);
    windowTimer->setTimerType(Qt::PreciseTimer);
    windowTimer->setSingleShot(true);
    QObject::connect(windowTimer, &QTimer::timeout, &key, [this] { onTurnWindowEnd(); });
}

KeyKnob::~KeyKnob()
{
    // The timers live on until the key deletes its children. Stopping them here keeps a late
    // timeout from calling into a destroyed KeyKnob, which also means this object has to go before
    // those children do.
    turnGuardTimer->stop();
    windowTimer->stop();
}

OVDevice *KeyKnob::device() const { return placement.device(); }

void KeyKnob::take(Type type, bool pressed, const QString &actionUUID)
{
    // A turn arriving while running is set is the finished window coming back through the key.
    // Gathering it again would start a new window each time and the action would never run.
    if ((type == KnobClockwise || type == KnobAnticlockwise) && !running) {
        windowSteps += type == KnobClockwise ? 1 : -1;
        windowPressed = pressed;
        windowActionUUID = actionUUID;
        // A running window is not restarted, so it ends 65 ms after its first detent even if the
        // knob keeps turning. The flag and action of the last detent win.
        if (!windowTimer->isActive())
            windowTimer->start();
        return;
    }
    // Outside a window's run runSteps is 0, so a press normally arrives with 0 detents.
    run(type, pressed, actionUUID, qAbs(runSteps));
}

bool KeyKnob::stepAllowed()
{
    // A refused call leaves the timer alone, so steady turning still gets through: of calls at 0,
    // 65 and 130 ms the first and third are allowed. The first call ever passes because the timer
    // is not yet valid.
    if (rateTimer.isValid() && rateTimer.elapsed() < rateInterval)
        return false;
    rateTimer.restart();
    return true;
}

void KeyKnob::onTurnWindowEnd()
{
    // The window is copied and cleared before the action runs, so that the next turn starts from
    // zero whatever the action does.
    const int steps = windowSteps;
    const bool pressed = windowPressed;
    const QString uuid = windowActionUUID;
    windowSteps = 0;
    windowPressed = false;
    windowActionUUID.clear();
    // Opposite detents cancel out: three clockwise and one anticlockwise run as 2 clockwise, two
    // of each run nothing.
    if (steps == 0)
        return;
    // runSteps and running are valid only during this call. Code reached from it reads the signed
    // count from runSteps, and both must be reset afterwards or later turns would skip the window.
    runSteps = steps;
    running = true;
    key.performActionKnob(steps > 0 ? KnobClockwise : KnobAnticlockwise, pressed, uuid);
    running = false;
    runSteps = 0;
}

void KeyKnob::run(Type type, bool pressed, const QString &actionUUID, int detents)
{
    // This comes before the checks below, so it also happens for events that are then dropped.
    if (device() && !KeyModelGroups::isSibrowPro(device()->getCurrentDeviceUUID()))
        device()->setScreenOffTime(-1);
    // A given UUID, such as that of a group's item, takes precedence over the key's own action.
    const QString uuid = actionUUID.isEmpty() ? data.action.UUID : actionUUID;
    if (placement.controller() != QLatin1String("Knob") || uuid.isEmpty())
        return;
    switch (rowOf(uuid)) {
    case KnobRow::Brightness:
        brightness(type, detents);
        break;
    case KnobRow::Hotkey:
        hotkey(type, uuid);
        break;
    case KnobRow::SuperHotkey:
        if (type == KnobPress || type == KnobClockwise || type == KnobAnticlockwise)
            hotkeys.knobSuper(hotkeyEntry(type));
        break;
    case KnobRow::Multimedia:
        multimedia(type);
        break;
    case KnobRow::Volume:
        volume(type, detents);
        break;
    case KnobRow::Microphone:
        microphone(type);
        break;
    case KnobRow::Page:
        pageOrProfile(type, true);
        break;
    case KnobRow::Profile:
        pageOrProfile(type, false);
        break;
    case KnobRow::Group:
        group(type, pressed, uuid);
        break;
    case KnobRow::Wheel:
        wheel(type);
        break;
    case KnobRow::Trigger:
        trigger(type);
        break;
    // The touch bar rows take no detent count: a whole turn window makes one step.
    case KnobRow::TouchBarVolume:
        if (type == KnobPress)
            TouchBarControl::mute();
        else if (type == KnobClockwise)
            TouchBarControl::volumeUp();
        else if (type == KnobAnticlockwise)
            TouchBarControl::volumeDown();
        break;
    case KnobRow::TouchBarBrightness:
        if (type == KnobClockwise)
            TouchBarControl::increaseScreenBrightness();
        else if (type == KnobAnticlockwise)
            TouchBarControl::decreaseScreenBrightness();
        break;
    case KnobRow::Mouse:
        mouseAction(type, detents);
        break;
    case KnobRow::Plugin:
        if (type == KnobClockwise || type == KnobAnticlockwise) {
            // The plugin gets the signed sum of the window, for example -3 for three detents
            // anticlockwise, where the built-in rows get the direction and a positive count.
            events.dialRotate(runSteps, pressed);
        } else if (type == KnobPress) {
            events.dialDown();
            // An event with pressed set gets no dialUp from here. Otherwise the release follows by
            // itself after 50 ms, and is dropped if the key is deleted first, since the key is the
            // timer's context.
            if (!pressed)
                QTimer::singleShot(50, &key, [events = &events] { events->dialUp(); });
        }
        break;
    }
}

void KeyKnob::brightness(Type type, int detents)
{
    if (device() && (type == KnobClockwise || type == KnobAnticlockwise)) {
        const bool kestor6 = KeyModelGroups::isKestor6(device()->getCurrentDeviceUUID());
        const int brightness = device()->getBrightness();
        // The Kestor6 limits are tested on the brightness before the step: one detent up from 65
        // gives 70, and from there a further turn up is refused. Downwards, turns are refused from
        // 15 on.
        if (type == KnobClockwise && !(kestor6 && brightness > 69))
            device()->setBrightness(brightness + 5 * detents);
        else if (type == KnobAnticlockwise && !(kestor6 && brightness < 16))
            device()->setBrightness(brightness - 5 * detents);
    }
    // Sent for a press or a refused step too, so the displays are refreshed in any case; without a
    // device the value is 0.
    emit key.sigUpdateDeviceBrightnessDisplay(&key, device() ? device()->getBrightness() : 0);
    emit key.sigUpdateActionProgressDisplay(device());
}

void KeyKnob::hotkey(Type type, const QString &uuid)
{
    if (type != KnobPress && type != KnobClockwise && type != KnobAnticlockwise)
        return;
    const QList<unsigned short> keys = hotkeys.values(hotkeyEntry(type));
    // The overlay picture is shown only if a key combination is stored for this event.
    if (KeyModelGroups::familyOf(device()) == 8 && !keys.isEmpty())
        sendRotationImage(type);
    SimulatedKeyboardEvent keyboard;
    // An ordinary hotkey is typed once per run, however many detents the window held.
    if (!uuid.startsWith(quickHotkeyPrefix)) {
        if (!keys.isEmpty()) {
            keyboard.sendKeysDown(keys, true);
            keyboard.sendKeysUp(keys, true);
        }
        return;
    }
    // A fast run of events types 1, 10, 10, 20, 20, 30, 30, ... times.
    QuickHotkey &quick = quickHotkey();
    // Starting a running timer restarts it, so the burst lasts as long as events come less than
    // 100 ms apart. Turn windows of 65 ms fit into that, which lets steady turning climb to the
    // higher counts.
    quick.timer->start();
    if (quick.idle) {
        quick.repeat = 1;
        quick.streak = 1;
    } else {
        // The old streak value decides: the second event of a burst reads 1 and types 10 times,
        // the fourth reads 3 and types 20 times, and from the sixth on it is 30.
        const int streak = quick.streak++;
        quick.repeat = streak <= 2 ? 10 : streak <= 4 ? 20 : 30;
    }
    quick.idle = false;
    for (int i = 0; i < quick.repeat; ++i) {
        keyboard.sendKeysDown(keys, true);
        keyboard.sendKeysUp(keys, true);
    }
}

void KeyKnob::multimedia(Type type)
{
    const int function = key.getMultimediaActionIndex(-2);
    const bool volume = function == 0 || function == 18;
    const bool playback = function == 22;
    const int family = KeyModelGroups::familyOf(device());
    if (family == 8 || family == 11) {
        // Both tables are indexed by the knob type itself, so they rely on press, clockwise and
        // anticlockwise being 0, 1 and 2. The range check in front keeps other types from reading
        // past the end.
        static const int volumeCodes[] = {0xE2, 0xE9, 0xEA};
        static const int playbackCodes[] = {0xCD, 0xB5, 0xB6};
        if ((volume || playback) && type >= KnobPress && type <= KnobAnticlockwise)
            commands.volumeKey(uchar(volume ? volumeCodes[type] : playbackCodes[type]));
        // The release goes out even if no code was sent before it. It runs later through a
        // captured pointer, so the commands object must live as long as the key.
        QTimer::singleShot(20, &key, [commands = &commands] { commands->volumeKey(0); });
        return;
    }
    // On the other families only the playback function does something here; the volume functions
    // end at this return.
    if (!playback)
        return;
    static const unsigned short mediaKeys[] = {0xB3, 0xB0, 0xB1};
    if (type >= KnobPress && type <= KnobAnticlockwise)
        SimulatedKeyboardEvent().sendKey(mediaKeys[type], false);
    if (family == 6)
        sendRotationImage(type);
}

void KeyKnob::volume(Type type, int detents)
{
    const int family = KeyModelGroups::familyOf(device());
    if (family != 8 && family != 11) {
        if (type == KnobPress)
            TouchBarControl::mute();
        else if (type == KnobClockwise)
            TouchBarControl::volumeUp();
        else if (type == KnobAnticlockwise)
            TouchBarControl::volumeDown();
        return;
    }
    // The device steps once itself; the program adds 4 for every further detent (the controller keeps
    // the volume within 0 to 100).
    VolumeController volumeController;
    // Read before any code is sent, so the sum starts from the level before this turn. With 3
    // detents clockwise at 40 the program sets 40 + 12 - 4 = 48 and then sends the code for the
    // remaining step; a single detent sends only the code.
    const int volume = volumeController.getLoudspeakerVolume();
    if (type == KnobPress) {
        sendVolumeCode(0xE2);
    } else if (type == KnobClockwise) {
        if (detents >= 2)
            volumeController.setLoudspeakerVolume(volume + 4 * detents - 4);
        sendVolumeCode(0xE9);
    } else if (type == KnobAnticlockwise) {
        if (detents >= 2)
            volumeController.setLoudspeakerVolume(volume - 4 * detents + 4);
        sendVolumeCode(0xEA);
    } else {
        QTimer::singleShot(20, &key, [commands = &commands] { commands->volumeKey(0); });
    }
}

void KeyKnob::sendVolumeCode(int code)
{
    commands.volumeKey(uchar(code));
    QTimer::singleShot(20, &key, [commands = &commands] { commands->volumeKey(0); });
}

void KeyKnob::microphone(Type type)
{
    // A turn window changes the volume by 2 whatever its detent count. The level signalled at the
    // end is read after the change.
    VolumeController volumeController;
    if (type == KnobPress)
        volumeController.toggleMicrophoneMute();
    else if (type == KnobClockwise)
        volumeController.increaseMicrophoneVolume(2);
    else if (type == KnobAnticlockwise)
        volumeController.decreaseMicrophoneVolume(2);
    emit key.sigUpdateActionProgressDisplay(device());
    emit key.sigUpdateKnobPressedDisplay(device());
    emit key.sigUpdateActionMicrophoneDisplay(&key, volumeController.getMicrophoneVolume());
}

void KeyKnob::pageOrProfile(Type type, bool page)
{
    // One window makes at most one page or profile step, as the detent count is not passed in.
    if (!stepAllowed())
        return;
    const bool sibrowPro = KeyModelGroups::isSibrowPro(Utilities::getCurrentDevice());
    // The guard holds back presses as well as turns.
    if (sibrowPro && turnGuard)
        return;
    // Pages can be changed without a device, while a profile switch needs one for its model and
    // serial number.
    if (page) {
        if (type == KnobAnticlockwise)
            emit key.sigPreviousPage();
        else if (type == KnobClockwise)
            emit key.sigNextPage();
        else if (type == KnobPress)
            emit key.sigGotoPage(1);
    } else if (device()) {
        const QString model = device()->getCurrentDeviceUUID();
        const QString serialNumber = device()->getSerialNumber();
        if (type == KnobAnticlockwise)
            emit key.sigSwitchToPreviousProfile(model, serialNumber);
        else if (type == KnobClockwise)
            emit key.sigSwitchToNextProfile(model, serialNumber);
        else if (type == KnobPress)
            emit key.sigSwitchToDefaultProfile(model, serialNumber);
    }
    if (sibrowPro) {
        turnGuard = true;
        turnGuardTimer->start();
    }
}

void KeyKnob::group(Type type, bool pressed, const QString &uuid)
{
    // Kept so that the key addresses the same item after the nested call as before it.
    const int saved = key.multiActionItemIndex;
    const int index = data.ownInt("Index", 0);
    const int count = int(data.action.Actions.size());
    if (count < index)
        return;
    if (type == KnobClockwise || type == KnobAnticlockwise) {
        key.multiActionItemIndex = index;
        // An index outside the items gives an empty UUID and the turn does nothing. An item that
        // is the same action or another operating group is skipped, because passing it on would
        // lead back here without end.
        const QString item = index >= 0 && index < count ? data.item(index).value("UUID").toString() : QString();
        // During this call runSteps still holds the window's count, so the item is run with all
        // detents of the turn.
        if (!item.isEmpty() && item != uuid && item != knobGroupUUID)
            key.performActionKnob(type, pressed, item);
        key.multiActionItemIndex = saved;
    } else if (type == KnobPress) {
        QJsonObject settings = data.action.Settings;
        // A press selects the next item and wraps round: with 3 items index 1 becomes 2, and 2
        // becomes 0. The copy of the settings keeps the other entries when it is stored back.
        settings.insert("Index", index + 1 < count ? index + 1 : 0);
        data.setOwnSettings(settings);
        key.updateMultiActionThisSendImage();
        key.sendThisPixmap();
    }
}

void KeyKnob::performItem(int index)
{
    // Nothing for a slot outside the items or one without an action.
    const QString uuid = data.item(index).value("UUID").toString();
    if (index < 0 || index >= data.action.Actions.size() || uuid.isEmpty())
        return;
    // The index is both set on the key and passed to performAction, and the old one is restored
    // once the call returns.
    const int saved = key.multiActionItemIndex;
    key.multiActionItemIndex = index;
    key.performAction(true, true, 10, uuid, index);
    key.multiActionItemIndex = saved;
}

void KeyKnob::wheel(Type type)
{
    // A press runs the item chosen by the stored index, the first one if none is stored. A turn
    // only hands its direction to playImages, without the detent count.
    if (type == KnobPress)
        performItem(ActionSettingValue::intValue(data.action.Settings, "Index", 0));
    else if (type == KnobClockwise || type == KnobAnticlockwise)
        key.playImages(type, false);
}

void KeyKnob::trigger(Type type)
{
    // The items have fixed places: 0 for the press, 1 for anticlockwise, 2 for clockwise.
    if (type == KnobPress)
        performItem(0);
    else if (type == KnobClockwise)
        performItem(2);
    else if (type == KnobAnticlockwise)
        performItem(1);
}

void KeyKnob::mouseAction(Type type, int detents)
{
    const QJsonObject settings = data.settings(-2);
    const auto number = [&settings](const char *name, int fallback) {
        return ActionSettingValue::intValue(settings, QLatin1String(name), fallback);
    };
    const QPoint pointer = QCursor::pos();
    const int x = data.addressedInt("xCoordinate", -1);
    const int y = data.addressedInt("yCoordinate", -1);
    // Only -1 in both coordinates means the current pointer position. A single -1 is taken as a
    // real coordinate, so -1 and 200 click at (-1, 200).
    const QPoint click = x == -1 && y == -1 ? pointer : QPoint(x, y);
    // Codes and names belong together by position, so an entry must be added to both tables and to
    // the loop's count.
    static const unsigned short modifierCodes[] = {56, 59, 58, 55};
    static const char *const modifierNames[] = {"Shift", "Control", "Option", "Command"};
    QList<unsigned short> modifiers;
    if (data.addressedInt("openModifier", 0) != 0) {
        for (int i = 0; i < 4; ++i) {
            if (settings.value(QLatin1String(modifierNames[i])).toBool(false))
                modifiers.append(modifierCodes[i]);
        }
    }
    SimulatedKeyboardEvent keyboard;
    // The modifiers are held from here until the last loop. No path in between may return early,
    // or the keys would stay down.
    for (unsigned short code : std::as_const(modifiers))
        keyboard.sendKeyDown(code);
    SimulatedMouseEvent mouse;
    const int knobEvent = number("mouseEventIndexKnob", -1);
    const int wheelButton = number("mouseButtonIndexKnob", -1);
    const int sign = type == KnobClockwise ? 1 : -1;
    // Wheel movement grows with the detents: 2 detents anticlockwise with an amount of 3 give -6.
    // The pointer offset is applied once per run, with only its direction taken from the turn.
    const int amount = detents * number("amountOfWheelMovementknob", 0);
    const QPoint offset(number("xCoordinateKnob", 0), number("yCoordinateKnob", 0));
    if (type == KnobClockwise || type == KnobAnticlockwise) {
        if (knobEvent == 1) {
            const QPoint to = pointer + sign * offset;
            mouse.simulateMouseMove(to.x(), to.y(), true);
        } else if (knobEvent == 0 && (wheelButton == 0 || wheelButton == 1)) {
            mouse.simulateMouseWheelMovement(wheelButton == 0 ? 2 : 3, sign * amount);
        }
    } else if (type == KnobPress) {
        // Missing settings read as -1, which matches no event and no button, so an unconfigured
        // press does nothing.
        const int event = data.addressedInt("mouseEventIndex", -1);
        const int button = data.addressedInt("mouseButtonIndex", -1);
        if (button >= 0 && button <= 5) {
            if (event == 1)
                mouse.simulateMouseDoubleClick(button, click.x(), click.y(), false);
            else if (event == 0)
                mouse.simulateMouseClick(button, click.x(), click.y(), true, true, false);
        }
    }
    for (unsigned short code : std::as_const(modifiers))
        keyboard.sendKeyUp(code);
}

void KeyKnob::runOperatingGroup(Type type)
{
    // The index is read once, possibly advanced by a press, and written back at the end. With no
    // items the event does nothing but store it.
    int index = data.ownInt("Index", 0);
    const QJsonArray items = data.action.Actions;
    const int count = int(items.size());
    if (type == KnobPress && count >= 1) {
        // The remainder wraps the last item back to the first: with 3 items, (2 + 1) % 3 is 0.
        index = (index + 1) % count;
        key.sendThisPixmap();
        key.tryToStartMotionGraphMovie();
    } else if (count >= 1 && index >= 0 && index < count && placement.controller() == QLatin1String("Knob")) {
        const QJsonObject item = items.at(index).toObject();
        const QString uuid = item.value("UUID").toString();
        const QJsonObject settings = item.value("Settings").toObject();
        // Each call stands for a single step in one direction, as no turn window is involved. With
        // 0 the branches below change no setting and type no keys.
        const int sign = type == KnobClockwise ? 1 : type == KnobAnticlockwise ? -1 : 0;
        const int saved = key.multiActionItemIndex;
        key.multiActionItemIndex = index;
        if (uuid == prefix + "device.brightness") {
            // Both directions step by 5 within the Kestor6 range.
            if (device() && sign != 0) {
                const bool kestor6 = KeyModelGroups::isKestor6(device()->getCurrentDeviceUUID());
                const int brightness = device()->getBrightness();
                if (sign > 0 && !(kestor6 && brightness > 69))
                    device()->setBrightness(brightness + 5);
                else if (sign < 0 && !(kestor6 && brightness <= 15))
                    device()->setBrightness(brightness - 5);
            }
            const int family = KeyModelGroups::familyOf(device());
            if (family == 6 || family == 8)
                emit key.sigUpdateDeviceBrightnessDisplay(&key, device() ? device()->getBrightness() : 0);
            emit key.sigUpdateActionProgressDisplay(device());
        } else if (uuid == prefix + "system.hotkey" || uuid.startsWith(knobHotkeyPrefix)) {
            // Entry 1 is clockwise and 0 anticlockwise, as in hotkeyEntry.
            SimulatedKeyboardEvent().implementSimulateKeyboardInput(
                sign != 0 ? OVActionCanvasLabel::getHotkeyActionValues(uuid, settings, sign > 0 ? 1 : 0)
                          : QList<unsigned short>{},
                false);
        } else if (uuid == prefix + "quickcontrol.microphone") {
            VolumeController volumeController;
            if (sign > 0)
                volumeController.increaseMicrophoneVolume(2);
            else if (sign < 0)
                volumeController.decreaseMicrophoneVolume(2);
            emit key.sigUpdateKnobPressedDisplay(device());
            emit key.sigUpdateActionProgressDisplay(device());
            emit key.sigUpdateActionMicrophoneDisplay(&key, volumeController.getMicrophoneVolume());
        } else if (uuid == prefix + "page.change") {
            if (sign > 0)
                emit key.sigNextPage();
            else if (sign < 0)
                emit key.sigPreviousPage();
        } else if (uuid == prefix + "mouse.event") {
            const int button = data.addressedInt("mouseButtonIndex", -1);
            if (sign != 0 && (button == 0 || button == 1))
                SimulatedMouseEvent().simulateMouseWheelMovement(button == 0 ? 2 : 3,
                                                                 sign * data.addressedInt("amountOfWheelMovement", 0));
        } else if (!uuid.isEmpty() && rowOf(uuid) == KnobRow::Plugin && sign != 0) {
            events.dialRotate(sign, false);
        }
        key.multiActionItemIndex = saved;
    }
    QJsonObject own = data.action.Settings;
    own.insert("Index", index);
    data.setOwnSettings(own);
}

void KeyKnob::sendRotationImage(Type type)
{
    if (placement.sendImageState() == OVActionCanvasLabel::ScreenOnly)
        return;
    // One restore timer for every key: the latest overlay is taken away 400 ms later, and an overlay
    // it supersedes on another key at once, so no key keeps a stale overlay.
    static QTimer *restoreTimer = nullptr;
    static QPointer<OVActionCanvasLabel> overlaid;
    if (!restoreTimer) {
        restoreTimer = new QTimer(QCoreApplication::instance());
        restoreTimer->setSingleShot(true);
        restoreTimer->setInterval(400);
    }
    restoreTimer->stop();
    // Without this each call would add a connection, and one timeout would resend the pictures of
    // earlier keys too.
    QObject::disconnect(restoreTimer, &QTimer::timeout, nullptr, nullptr);
    // The pointer becomes null if that key is deleted meanwhile. The same key overlaid again needs
    // no resend; its 400 ms just start anew.
    if (overlaid && overlaid != &key)
        overlaid->sendThisPixmap();
    overlaid = &key;
    // With the key as context the connection goes away together with the key, so the timeout
    // cannot reach a deleted one.
    QObject::connect(restoreTimer, &QTimer::timeout, &key, [target = &key] { target->sendThisPixmap(); });
    restoreTimer->start();

    static const char *const pictures[] = {":/images/knob_press2.png", ":/images/knob_dextro2.png",
                                           ":/images/knob_levo2.png"};
    if (type < KnobPress || type > KnobAnticlockwise)
        return;
    const QImage overlay(QString::fromLatin1(pictures[type]));
    // Held from fetching the key's picture until the combined one is handed over.
    QMutexLocker locker(&deviceHandOverLock());
    QImage picture = key.getThisImage(true);
    if (overlay.isNull() || picture.isNull())
        return;
    // The temporary painter ends with this statement, so drawing is finished before the picture is
    // sent.
    QPainter(&picture).drawImage(0, 0, overlay);
    key.sendThisPixmap(picture);
}
