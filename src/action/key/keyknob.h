#pragma once

#include "ovactioncanvaslabel.h"

#include <QElapsedTimer>
#include <QString>

class KeyData;
class KeyDeviceCommands;
class KeyHotkeys;
class KeyPlacement;
class KeyPressEvents;
class OVDevice;
class QTimer;

// The knob's events: turns gathered for 65 ms into one run of the knob behaviour of the key's action, a press at once, and the operating group's own executor.
class KeyKnob
{
public:
    using Type = OVActionCanvasLabel::KnobActionType;

    KeyKnob(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyHotkeys &hotkeys,
            KeyPressEvents &events, KeyDeviceCommands &commands);
    ~KeyKnob();

    // A knob event past the key's entry checks: a turn joins the turn window (the window's first
    // detent starts it); a press, and a turn passed on while a window runs, run at once.
    void take(Type type, bool pressed, const QString &actionUUID);
    // Spacing of page steps and profile switches: false within 100 ms of the last allowed one.
    bool stepAllowed();
    // The knob operating group's own executor of one knob event, from the stored items.
    void runOperatingGroup(Type type);
    // The knob's press or turn picture over the key's picture to the device, taken away 400 ms later.
    void sendRotationImage(Type type);

private:
    // One run of a finished turn window with its detent count.
    void onTurnWindowEnd();
    void run(Type type, bool pressed, const QString &actionUUID, int detents);
    void brightness(Type type, int detents);
    void hotkey(Type type, const QString &uuid);
    void multimedia(Type type);
    void volume(Type type, int detents);
    void microphone(Type type);
    void pageOrProfile(Type type, bool page);
    void group(Type type, bool pressed, const QString &uuid);
    void wheel(Type type);
    void trigger(Type type);
    void mouseAction(Type type, int detents);
    // Runs item index through performAction with a release 10 ms later; nothing for a missing item.
    void performItem(int index);
    // The volume code now and its release (0) 20 ms later.
    void sendVolumeCode(int code);
    OVDevice *device() const;

    OVActionCanvasLabel &key;
    KeyData &data;
    KeyPlacement &placement;
    KeyHotkeys &hotkeys;
    KeyPressEvents &events;
    KeyDeviceCommands &commands;
    // Set for 100 ms after a page or profile step of a Sibrow Pro: its turns meanwhile do nothing.
    bool turnGuard = false;
    QTimer *turnGuardTimer = nullptr;
    QElapsedTimer rateTimer;
    int rateInterval = 100;
    // The turn window: its detents (clockwise positive), the last press flag and action, and the
    // detents of the run under way.
    QTimer *windowTimer = nullptr;
    int windowSteps = 0;
    int runSteps = 0;
    bool windowPressed = false;
    bool running = false;
    QString windowActionUUID;
};
