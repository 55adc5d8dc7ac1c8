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
    PlondaButton, // the button's key object at the dispatch's index, or its profile effect without an action
};

// What a single report redraws once its action ran.
enum class Redraw { None, Always, ActionTrigger };

enum class Effect {
    None, PreviousProfile, DefaultProfile, NextProfile, PreviousPage, FirstPage, NextPage, KeyboardArea,
    ToggleTouchBarMode,
    DisplayMode, // the view's display mode becomes the value
    ChangeMode, // the view's mode button of the device code in value
    KeyPreviousPage, // the first key object's page signals
    KeyNextPage,
    StripSlide, // strip operations at x = value
    StripStart,
    StripPress,
    StripRelease,
    DeviceStatus, // the main window's device status, value 1 to 3 (0: none); the key otherwise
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
    int value = -1; // the keyboard area, mode, x or status of the effect
    bool deviceRefresh = false; // the device's refresh call that follows a mode or page code
    int index = -1; // the key object index of Protocol::PlondaButton
    Effect noActionEffect = Effect::None; // the effect of Protocol::PlondaButton on a key without an action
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
