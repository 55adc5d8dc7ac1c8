#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>

class KeyData;
class KeyDeviceCommands;
class KeyHostView;
class KeyHotkeys;
class KeyKnob;
class KeyPlacement;
class KeyPressEvents;
class KeyTextEntry;
class OVActionCanvasLabel;
class OVDevice;
class QTimer;

// A key's press road: the entry checks, the built-in action rows a device press, a device release and an interface click run, and the press and hold state.
class KeyPress
{
public:
    enum class Phase { Press, Release, Click };

    KeyPress(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyDeviceCommands &commands,
             KeyHotkeys &hotkeys, KeyKnob &knob, KeyTextEntry &text, KeyPressEvents &events);

    // A device press and release: the built-in row of the key's action or the plugin's event, then
    // the Cord event of the touch-screen models unless a long-press hotkey left it out.
    void press();
    void release();
    // An interface click of identifier (the key's own action when empty) or of item itemIndex: the
    // built-in row's click, else the plugin's keyDown and, with release, its keyUp delayMs later.
    void click(bool press, bool release, int delayMs, const QString &identifier, int itemIndex);
    // Whether a knob event may run: the key's plugin is present and the view's functions are on.
    bool knobMayRun() const;
    // Runs the step of the identifier's row for phase; true when the row was found (nothing runs
    // for a missing step), false for a plugin action.
    bool runBuiltIn(Phase phase, const QString &uuid);

    // Whether the hardware key is held; read by the device view's effect drawing off the GUI thread.
    void setKeyDown(bool down);
    bool isKeyDown() const;
    // Stops the hold repeat of a brightness or volume key.
    void stopHoldRepeat();
    // The profile rotation by settings, delayMs later, where with skipShownPage a switch to the page
    // already shown only redraws the key; a switch within the shown profile only changes the page.
    void switchProfile(const QJsonObject &settings, bool skipShownPage, int delayMs);

private:
    struct Row;
    // The row of an identifier; null for a plugin action.
    static const Row *row(const QString &uuid);

    // Page steps and profile switches from the interface are spaced by the knob's rate.
    bool pageStepAllowed();
    void websitePress();
    void openPress();
    void openAppsPress();
    void closePress(bool fromOwnSettings);
    void soundboardPress(int itemIndex);
    void multimediaPress(bool click);
    void multimediaRelease();
    void brightnessPress();
    // One brightness step of "actionIdx" (0 brighter, 1 darker) read from the key's own Settings when
    // held, else from the addressed ones; false when nothing changed.
    bool brightnessStep(bool held);
    // Runs step every everyMs after firstMs while the hold flag stays set; one repeat per key.
    void startHoldRepeat(int firstMs, int everyMs, const std::function<void()> &step);
    void devsleepRelease();
    void devsleepClick();
    void mousePress();
    OVDevice *device() const;
    // Whether the view of the key's device has switched its keys' functions off.
    bool functionsDisabled() const;

    OVActionCanvasLabel &key;
    KeyData &data;
    KeyPlacement &placement;
    KeyDeviceCommands &commands;
    KeyHotkeys &hotkeys;
    KeyKnob &knob;
    KeyTextEntry &text;
    KeyPressEvents &events;
    // The item index a click passes on to the soundboard start.
    int clickItemIndex = -1;
    // Set by a long-press hotkey start or stop: the Cord event of that press or release is left out.
    bool skipCordOnce = false;
    std::atomic_bool keyIsDown{false};
    QTimer *holdTimer = nullptr;
    std::atomic_bool holdFlag{false};
    // The view the key's device belongs to, as last found, and the parent it was found for.
    mutable QPointer<QObject> hostOf;
    mutable const KeyHostView *host = nullptr;
};
