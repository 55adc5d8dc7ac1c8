/*
 * Turns a finished dispatch and the report's state into calls on one key. run picks a branch by
 * protocol; the helpers then decide by state when the pressed look is set, when the picture is
 * sent and when the action starts. Nothing is stored here between reports, so a press and its
 * release are two independent runs.
 */
#include "keyprotocol.h"

#include "ovactioncanvaslabel.h"

namespace KeyProtocol {
namespace {
using KeyRouting::KnobRule;
using KeyRouting::Protocol;

// Runs the action from one report. The arguments are fixed, so the report's state makes no
// difference here.
void singleReport(OVActionCanvasLabel *key)
{
    key->performAction(true, true, 50, QString(), -1);
}

bool actsOnRelease(const OVActionCanvasLabel *key)
{
    return KeyRouting::isReleaseActing(key->getActionUUID(), key->getmultiactionCycleModeIndex());
}

// Page, folder and random actions (and a routine in cycle mode 0) act on release.
void pressRelease(OVActionCanvasLabel *key, int state, bool imageAfterKeyDown)
{
    const bool onRelease = actsOnRelease(key);
    if (state == 1) {
        key->onKeyDown(true);
        // The route chooses whether the picture goes out before or after the action starts; in
        // both cases onKeyDown has set the pressed look first.
        if (!imageAfterKeyDown)
            key->sendThisPixmap();
        if (!onRelease)
            key->performActionKeyDown();
        if (imageAfterKeyDown)
            key->sendThisPixmap();
    } else if (state == 0) {
        key->onKeyDown(false);
        key->sendThisPixmap();
        // An action held back on press starts here through performActionKeyDown and gets no
        // performActionKeyUp; any other action started on press and is ended now.
        if (onRelease)
            key->performActionKeyDown();
        else
            key->performActionKeyUp();
    } else {
        singleReport(key);
    }
}

bool isReleaseActingKnobAction(const QString &actionUUID)
{
    return actionUUID == QLatin1String("com.verrow.orvane.profile.rotate")
           || actionUUID == QLatin1String("com.verrow.orvane.page.change");
}

void knobPress(OVActionCanvasLabel *key, KnobRule rule, int state, bool pressed)
{
    const auto press = OVActionCanvasLabel::KnobPress;
    switch (rule) {
    // The state is not read, so a press and a release report each run the knob action.
    case KnobRule::PressOnly:
        key->performActionKnob(press, pressed, QString());
        break;
    case KnobRule::PressAndDialUp:
        if (state == 1)
            key->performActionKnob(press, true, QString());
        else if (state == 0)
            key->dialUp();
        break;
    // For the two release-acting actions the press does nothing and the release runs them; any
    // other action runs on press and gets dialUp on release.
    case KnobRule::ReleaseActing:
        if (state == 1 && !isReleaseActingKnobAction(key->getThisActionUUID()))
            key->performActionKnob(press, true, QString());
        else if (state == 0 && isReleaseActingKnobAction(key->getThisActionUUID()))
            key->performActionKnob(press, false, QString());
        else if (state == 0)
            key->dialUp();
        break;
    case KnobRule::PressedLookOnPress:
        if (state == 1) {
            key->onKeyDown(true);
            key->performActionKnob(press, false, QString());
        } else if (state == 0) {
            key->onKeyDown(false);
        }
        break;
    case KnobRule::PressedLookOnRelease:
        if (state == 1) {
            key->onKeyDown(true);
            key->sendThisPixmap();
        } else if (state == 0 || state == 2) {
            // State 2 clears the pressed look like a release but runs no action.
            key->onKeyDown(false);
            key->sendThisPixmap();
            if (state == 0)
                key->performActionKnob(press, false, QString());
        }
        break;
    }
}

// Pressed look on press, the action on release, or no action at all with state 2.
void vizezoKey(OVActionCanvasLabel *key, int state)
{
    // A key without an action, or a state outside 0 to 2, is left untouched: no look change and no
    // picture sent.
    if (!key->haveAction() || state < 0 || state > 2)
        return;
    key->onKeyDown(state == 1);
    if (state == 0) {
        singleReport(key);
        // Comes after the action and before the send below, so the picture sent is the updated
        // one.
        key->updateThisPixmap();
    }
    key->sendThisPixmap();
}

void redrawAfterSingleReport(OVActionCanvasLabel *key, KeyRouting::Redraw redraw)
{
    if (redraw == KeyRouting::Redraw::Always
        || (redraw == KeyRouting::Redraw::ActionTrigger
            && key->getActionUUID() == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger"))) {
        key->updateThisPixmap();
        key->sendThisPixmap();
    }
}
}

void run(OVActionCanvasLabel *key, const KeyRouting::Dispatch &dispatch, int state)
{
    if (!key)
        return;
    switch (dispatch.protocol) {
    case Protocol::None:
    case Protocol::PlondaButton: // run by the canvas, which holds the key list
        break;
    case Protocol::SingleReport:
        singleReport(key);
        redrawAfterSingleReport(key, dispatch.redraw);
        break;
    case Protocol::PressRelease:
        pressRelease(key, state, dispatch.imageAfterKeyDown);
        break;
    case Protocol::KeypadPressRelease:
        // With another controller each report, press or release, runs the action once.
        if (key->getController() == QLatin1String("Keypad"))
            pressRelease(key, state, dispatch.imageAfterKeyDown);
        else
            singleReport(key);
        break;
    // The state is not read for the two button protocols: the routing has already chosen between
    // them by it.
    case Protocol::ButtonDown:
        key->performActionKeyDown();
        break;
    case Protocol::ButtonUp:
        key->performActionKeyUp();
        break;
    case Protocol::KnobPress:
        knobPress(key, dispatch.knobRule, state, dispatch.knobPressed);
        break;
    case Protocol::KnobClockwise:
        key->performActionKnob(OVActionCanvasLabel::KnobClockwise, dispatch.knobPressed, QString());
        break;
    case Protocol::KnobCounterClockwise:
        key->performActionKnob(OVActionCanvasLabel::KnobAnticlockwise, dispatch.knobPressed, QString());
        break;
    // A touch reaches the key as a knob press with its flag false.
    case Protocol::KnobTouch:
        key->performActionKnob(OVActionCanvasLabel::KnobPress, false, QString());
        break;
    case Protocol::VizezoKey:
        vizezoKey(key, state);
        break;
    }
}
}
