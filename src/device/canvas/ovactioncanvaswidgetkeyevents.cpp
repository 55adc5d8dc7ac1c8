/*
 * Turns a raw code and state from a device into key actions, page or profile changes, view updates
 * and log lines. handleKeyEvents packs the input and the current settings into a
 * KeyRouting::Report, lets KeyRouting::dispatch decide, and carries out the decision in a fixed
 * order: gates, key lookup, logs, runEffect, and last the key protocol. runPlondaButton stands in
 * for KeyProtocol::run for one protocol and can start an effect of its own. handleSibrowProSignal
 * is a separate path that goes straight to the current view.
 */
#include "ovactioncanvaswidget.h"

#include "devicedatasheet.h"
#include "keyboardareaview.h"
#include "keyprotocol.h"
#include "keyrouting.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"

namespace {
// Compared with the current view's model, so that the main window learns with a status report
// whether this model is on show.
const QString dialPod = QStringLiteral("Qeltra-Orbelk-Dialpod");

// Reads the switches and modes afresh for each event, so a changed setting counts from the next
// event on. The dispatcher gets them as plain values together with the code and state.
KeyRouting::Report reportFor(const QString &model, const QString &serialNumber, int code, int state)
{
    KeyRouting::Report report;
    report.model = model;
    report.family = DeviceDatasheet::getOriginType(model);
    report.code = code;
    report.state = state;
    report.vizezoNewFirmware = Utilities::Dev_firmware_Ver.value(QStringLiteral("Orvane[KazzikD]"));
    report.teskarToggleSwitch = Utilities::getTeskarToggleSwitch();
    report.touchBarMode = Utilities::isTouchBarMode(model, serialNumber);
    report.touchSlide = Utilities::isTouchSlide();
    report.touchClick = Utilities::isTouchClick();
    report.slideSwitchMode = Utilities::getSlideSwitchMode(serialNumber);
    return report;
}

// Matches the location a key reports, not its position in the list. The first match wins, and
// nullptr means that no key sits there.
OVActionCanvasLabel *keyAt(const QList<OVActionCanvasLabel *> &keys, int location)
{
    for (OVActionCanvasLabel *candidate : keys) {
        if (candidate->getLocation() == location)
            return candidate;
    }
    return nullptr;
}
}

// An empty function is allowed: handleKeyEvents then treats a status letter as an ordinary code.
void OVActionCanvasWidget::setMainWindowStatus(std::function<void(OVDevice *, bool, int)> status)
{
    m_mainWindowStatus = std::move(status);
}

void OVActionCanvasWidget::handleKeyEvents(QPointer<OVDevice> device, int code, int state)
{
    // Held until the method returns, so lookup, effect and key action of one event finish before
    // another thread's event starts.
    QMutexLocker locker(&m_keyEventLock);
    if (!device)
        return;
    const QString model = device->getCurrentDeviceUUID();
    const QString serialNumber = device->getSerialNumber();
    const QList<OVActionCanvasLabel *> keys = getDeviceActionCanvasLabel(model, serialNumber);
    KeyRouting::Dispatch dispatch = KeyRouting::dispatch(reportFor(model, serialNumber, code, state));
    // A status letter needs no key: the dial pod's keys are made by its own view.
    if (keys.isEmpty() && !(dispatch.effect == KeyRouting::Effect::DeviceStatus && m_mainWindowStatus))
        return;
    // Comes before the status branch, so a locked screen also holds back status letters that
    // arrive by this route.
    if (dispatch.route == KeyRouting::Route::Pestow && m_screenLocked)
        return;
    if (dispatch.effect == KeyRouting::Effect::DeviceStatus) {
        // A status letter while the main window is there; an ordinary code without it.
        if (!m_mainWindowStatus) {
            dispatch.effect = KeyRouting::Effect::None;
        } else {
            // A value of 0 or less is swallowed: nothing is reported, yet the event still ends
            // here and reaches no key.
            if (dispatch.value > 0)
                m_mainWindowStatus(device, m_currentView && m_currentView->getCurrentDeviceUUID() == dialPod,
                                   dispatch.value);
            return;
        }
    }

    OVActionCanvasLabel *key = nullptr;
    int logged = dispatch.location;
    // An Index lookup takes the location as a position in the list, and value() gives nullptr when
    // it is out of range. The log then shows the raw code, since there is no key location to show.
    // The other lookups go by the location the keys report, with Grid first converting column and
    // row for this model.
    if (dispatch.lookup == KeyRouting::Lookup::Index) {
        key = keys.value(dispatch.location);
        logged = code;
    } else if (dispatch.lookup != KeyRouting::Lookup::None) {
        logged = dispatch.lookup == KeyRouting::Lookup::Grid
                     ? DeviceDatasheet::getLocationByCoordinates(model, dispatch.column, dispatch.row)
                     : dispatch.location;
        key = keyAt(keys, logged);
    }
    if (key && dispatch.keyLog)
        emit sigPrintLog(KeyRouting::keyLogLine(logged, key->getActionData().UUID, state));
    for (const QString &line : dispatch.logs)
        emit sigPrintLog(line);

    // The effect runs before the key's own handling, and it runs even when the lookup found no
    // key.
    runEffect(dispatch.effect, dispatch, device, keys);
    if (dispatch.protocol == KeyRouting::Protocol::PlondaButton)
        runPlondaButton(key, keys.value(dispatch.index), dispatch, device, state);
    else
        KeyProtocol::run(key, dispatch, state);
}

// Works with two keys: the looked-up key decides whether the event counts, while the button at
// dispatch.index performs the action. Without the first nothing happens at all; without the second
// the event is only logged.
void OVActionCanvasWidget::runPlondaButton(OVActionCanvasLabel *key, OVActionCanvasLabel *button,
                                           const KeyRouting::Dispatch &dispatch, QPointer<OVDevice> device,
                                           int state)
{
    if (!key)
        return;
    // Index 14 is logged as button 0, index 15 as button 1.
    const int number = dispatch.index - 14;
    // Only a press is diverted to the substitute effect. A release on a key without an action goes
    // on to the log line and the key-up below.
    if (state == 1 && !key->haveAction()) {
        runEffect(dispatch.noActionEffect, dispatch, device, {});
        return;
    }
    emit sigPrintLog(QStringLiteral("Button %1 %2").arg(number).arg(state == 1 ? "pressed" : "released"));
    if (!button)
        return;
    if (state == 1)
        button->performActionKeyDown();
    else
        button->performActionKeyUp();
}

// Expects a live device, which handleKeyEvents has checked. The view may be missing, and the strip
// with it; effects that need one then do nothing, while the profile signals carry model and serial
// number and go out regardless.
void OVActionCanvasWidget::runEffect(KeyRouting::Effect effect, const KeyRouting::Dispatch &dispatch,
                                     QPointer<OVDevice> device, const QList<OVActionCanvasLabel *> &keys)
{
    using KeyRouting::Effect;
    const QString model = device->getCurrentDeviceUUID();
    const QString serialNumber = device->getSerialNumber();
    const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(model, serialNumber);
    OVActionTouchBarWidget *strip = view ? view->getTouchBarWidget() : nullptr;
    switch (effect) {
    case Effect::None:
    case Effect::DeviceStatus:
        break;
    case Effect::PreviousProfile:
        emit sigSwitchToPreviousProfile(model, serialNumber);
        break;
    case Effect::DefaultProfile:
        emit sigSwitchToDefaultProfile(model, serialNumber);
        break;
    case Effect::NextProfile:
        emit sigSwitchToNextProfile(model, serialNumber);
        break;
    case Effect::PreviousPage:
        gotoPreviousPage(device);
        break;
    case Effect::FirstPage:
        gotoPage(device, 1);
        break;
    case Effect::NextPage:
        gotoNextPage(device);
        break;
    case Effect::KeyboardArea:
        if (view && view->getTovrin75ShowWidget())
            view->getTovrin75ShowWidget()->sendKeyboardAreaEvent(dispatch.value);
        break;
    case Effect::ToggleTouchBarMode:
        if (view)
            view->changeYabbetProTouchbarMode(!Utilities::isTouchBarMode(model, serialNumber));
        break;
    case Effect::DisplayMode:
        if (view)
            view->changeDisplayMode(dispatch.value, 255);
        break;
    case Effect::ChangeMode:
        // The device is refreshed only if a view was found to change the mode on.
        if (const QPointer<OVDeviceDisplayWidget> shown = getDeviceWidget(device)) {
            shown->changeMode(dispatch.value);
            if (dispatch.deviceRefresh)
                device->refresh();
        }
        break;
    case Effect::KeyPreviousPage:
    case Effect::KeyNextPage:
        // The page signal is sent from the first key, so the list must not be empty.
        // handleKeyEvents has already returned for a device without keys by the time it runs an
        // effect.
        device->refresh();
        if (effect == Effect::KeyPreviousPage)
            emit keys.first()->sigPreviousPage();
        else
            emit keys.first()->sigNextPage();
        break;
    case Effect::StripSlide:
        if (strip)
            strip->setCoreX(dispatch.value);
        break;
    case Effect::StripStart:
        if (strip)
            strip->getTouchbarLoactionFromX(dispatch.value);
        break;
    case Effect::StripPress:
        // The strip first turns the X value into one of its items, then that item gets the
        // key-down. The release does its own conversion, so a finger that moved in between can
        // release a different item from the one pressed.
        if (strip)
            strip->performActionKeyDownItem(strip->getTouchbarLoactionFromX(dispatch.value));
        break;
    case Effect::StripRelease:
        if (strip)
            strip->performActionKeyUpItem(strip->getTouchbarLoactionFromX(dispatch.value));
        break;
    }
}

void OVActionCanvasWidget::gotoPreviousPage(QPointer<OVDevice> device)
{
    if (const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(device))
        view->gotoPreviousPage();
}

void OVActionCanvasWidget::gotoPage(QPointer<OVDevice> device, int page)
{
    if (const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(device))
        view->gotoPage(page);
}

void OVActionCanvasWidget::gotoNextPage(QPointer<OVDevice> device)
{
    if (const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(device))
        view->gotoNextPage();
}

// Looks at the low byte alone: 0x0157 gives 0x57, which is 'W', and is accepted whatever the
// higher bits hold.
bool OVActionCanvasWidget::IshandleSibrowProSignal(int code, int)
{
    const int letter = code & 0xff;
    return letter == 'W' || letter == 'M';
}

void OVActionCanvasWidget::handleSibrowProSignal(int code, int value)
{
    if (!IshandleSibrowProSignal(code, value) || !m_currentView)
        return;
    // The value is unpacked lowest byte first, so 0x030201 becomes {1, 2, 3}, and bits 24 and up
    // are dropped. The flag is true for 'W' and false for 'M', the one other letter that gets this
    // far.
    m_currentView->applySystemReport({value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff}, (code & 0xff) == 'W');
}
