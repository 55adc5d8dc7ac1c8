#pragma once

#include <QList>
#include <QString>

// How one hardware report (model, code, state) reaches a key: the route chosen by model or family,
// the key it addresses, the protocol it runs, the fixed log lines and the canvas-wide effect.
namespace KeyRouting {

enum class Route {
    None, Tavrik, Pestow, TavrikSDirect, LuntraSingle, Luntra, SibrowPro, Yabbet, YabbetPro, Varnisk, PomDrel,
    Zorpin, Moskiv, Gorvat, VizezoLegacy, Vizezo, OrbelkDial, Tovrin75
};

enum class KnobRule { PressOnly, PressAndDialUp, ReleaseActing, PressedLookOnPress, PressedLookOnRelease };

// One knob of a route: found by location, or by grid cell when location is -1.
struct Knob
{
    int location;
    int column;
    int row;
    int press; // -1: no press code
    int counterClockwise;
    int clockwise;
    int touch; // -1: no touch-press code
    QString pressLog; // "%1" takes "down" or "up"
    QString counterClockwiseLog;
    QString clockwiseLog;
    QString touchLog;
};

enum class Lookup { None, Mapped, Direct, Index, Grid };

enum class Protocol {
    None,
    SingleReport,
    PressRelease,
    KeypadPressRelease, // press/release for a "Keypad" key, single-report for any other
    ButtonDown, // performActionKeyDown only
    ButtonUp, // performActionKeyUp only
    KnobPress,
    KnobCounterClockwise,
    KnobClockwise,
    KnobTouch,
    VizezoKey,
};

// What a single report redraws once its action ran.
enum class Redraw { None, Always, ActionTrigger };

enum class Effect {
    None, PreviousProfile, DefaultProfile, NextProfile, PreviousPage, FirstPage, NextPage, KeyboardArea,
    ToggleTouchBarMode
};

// The report and the settings the routes read.
struct Report
{
    QString model;
    int family = 0;
    int code = 0;
    int state = 0;
    bool vizezoNewFirmware = false; // the Vizezo firmware flag
    bool teskarToggleSwitch = false;
    bool touchBarMode = false;
    bool touchSlide = true;
    bool touchClick = true;
    int slideSwitchMode = 0;
};

struct Dispatch
{
    Route route = Route::None;
    QStringList logs; // fixed lines, emitted whatever the key look-up finds
    Effect effect = Effect::None;
    int area = -1; // keyboard area of Effect::KeyboardArea
    Lookup lookup = Lookup::None;
    int location = 0; // location, or list index for Lookup::Index
    int column = 0;
    int row = 0;
    Protocol protocol = Protocol::None;
    KnobRule knobRule = KnobRule::PressOnly;
    bool knobPressed = false; // the pressed flag of knob presses by the press-only rule and of turns
    bool imageAfterKeyDown = false; // press/release: the key's image goes out after its key-down call
    Redraw redraw = Redraw::None;
    bool keyLog = false; // the "[KEY …]" line when the key is found
};

Route routeFor(const QString &model, int family, bool vizezoNewFirmware);
// The knob table and press rule of a route; empty for routes without knobs.
const QList<Knob> &knobs(Route route);
KnobRule knobRule(Route route);
Dispatch dispatch(const Report &report);
// A test device's key event and dial event (knobAction is an OVActionCanvasLabel::KnobActionType) at location.
Dispatch testDeviceKey(int location);
Dispatch testDeviceDial(int location, int knobAction, bool pressed);
// The "[KEY …]" line for a key found at location (or code) with its action type.
QString keyLogLine(int location, const QString &actionUUID, int state);
// Actions that act when their key is released.
bool isReleaseActing(const QString &actionUUID, int cycleMode);
}
