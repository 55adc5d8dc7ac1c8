/*
 * Runs a key's action when the device key goes down or up and when the interface clicks it.
 * press(), release() and click() check that the plugin is present and the view enabled, then look
 * the identifier up through runBuiltIn() and row(). An identifier with a row runs that phase's
 * step; one without goes to events as a plugin action. Device presses and releases end with a cord
 * event unless a hotkey step set skipCordOnce. Held brightness and volume keys share one repeat
 * timer, which runs while holdFlag is set and is stopped by the release step.
 */
#include "keypress.h"

#include "actionkeylog.h"
#include "actionsettingvalue.h"
#include "devicecommandpacket.h"
#include "devicehandoverlock.h"
#include "imagestruct.h"
#include "keydata.h"
#include "keydevicecommands.h"
#include "keyhostview.h"
#include "keyhotkeys.h"
#include "keyknob.h"
#include "keymodelgroups.h"
#include "keyplacement.h"
#include "keypressevents.h"
#include "keytextentry.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "ovpluginmanager.h"
#include "quartzmouse.h"
#include "simulatedkeyboardevent.h"
#include "simulatedmouseevent.h"
#include "touchbarcontrol.h"
#include "utilities.h"

#include <QCursor>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QMutexLocker>
#include <QTimer>

// The built-in actions: one row per identifier or identifier family, with what a device press, a
// device release and an interface click run. A missing step does nothing; an identifier without a
// row is a plugin action, whose events go to the plugin.

namespace {
using Step = void (*)(KeyPress &press, const QString &uuid);

// Whether the key may act: its plugin is present. The view's disabled functions only skip the dispatch.
bool mayAct(const KeyPlacement &placement, const KeyData &data)
{
    return !OVPluginManager::isPluginRemoved(placement.model(), data.action.UUID);
}

}

// The out-of-line definition of the destructor; the program needs exactly one.
KeyHostView::~KeyHostView() = default;

// One line of the table in row(). A row whose steps are all null still claims its identifier,
// which keeps the events of that action away from the plugin.
struct KeyPress::Row
{
    const char *identifier; // whole, or the start of a family when prefix is set
    bool prefix;
    Step press;
    Step release;
    // Null means that a click runs the press step instead.
    Step click;
};

namespace {

const QString prefixText = QStringLiteral("com.verrow.orvane.");
const QString calvexPrefix = QStringLiteral("com.calvex.orvane.");

// Completes the short names of the table: "page.next" becomes "com.verrow.orvane.page.next", while
// "com.calvex.orvane.knob.hotkey" already has a known prefix and stays as it is.
QString wholeIdentifier(const char *identifier)
{
    const QString text = QString::fromLatin1(identifier);
    return text.startsWith(calvexPrefix) || text.startsWith(prefixText) ? text : prefixText + text;
}

using KeyModelGroups::isKestor6;

int familyOfDevice(const OVDevice *device) { return KeyModelGroups::familyOf(device); }

using TouchBarFunction = bool (*)();
// The keys lack the common prefix, which touchBar() cuts off before the lookup. The hash is built
// once, at the first call.
const QHash<QString, TouchBarFunction> &touchBarFunctions()
{
    static const QHash<QString, TouchBarFunction> functions{
        {"touchbar.dispatchcenter", &TouchBarControl::dispatchCenter},
        {"touchbar.focusonsearch", &TouchBarControl::focusOnSearch},
        {"touchbar.siri", &TouchBarControl::siri},
        {"touchbar.notificationcenter", &TouchBarControl::notificationCenter},
        {"touchbar.dndmode", &TouchBarControl::doNotDisturbMode},
        {"touchbar.screenshot", &TouchBarControl::screenshot},
        {"touchbar.dictation", &TouchBarControl::dictation},
        {"touchbar.inputmethod", &TouchBarControl::inputMethod},
        {"touchbar.showdesktop", &TouchBarControl::showDesktop},
        {"touchbar.screenlock", &TouchBarControl::screenLock},
        {"touchbar.increasescreenbrightness", &TouchBarControl::increaseScreenBrightness},
        {"touchbar.decreasescreenbrightness", &TouchBarControl::decreaseScreenBrightness},
        {"touchbar.previoustrack", &TouchBarControl::previousTrack},
        {"touchbar.fastrewind", &TouchBarControl::fastRewind},
        {"touchbar.playpause", &TouchBarControl::playpause},
        {"touchbar.fastforward", &TouchBarControl::fastForward},
        {"touchbar.nexttrack", &TouchBarControl::nextTrack},
        {"touchbar.volumeup", &TouchBarControl::volumeUp},
        {"touchbar.volumedown", &TouchBarControl::volumeDown},
        {"touchbar.mute", &TouchBarControl::mute},
        {"touchbar.launchpad", &TouchBarControl::launchpad},
        {"touchbar.desktopsaver", &TouchBarControl::desktopSaver},
        {"touchbar.sleep", &TouchBarControl::sleep},
    };
    return functions;
}

void touchBar(KeyPress &, const QString &uuid)
{
    // "com.verrow.orvane.touchbar.mute" is looked up as "touchbar.mute". A name missing from the
    // hash gives a null pointer and does nothing, although the family row has claimed it.
    if (const TouchBarFunction function = touchBarFunctions().value(uuid.mid(prefixText.size())))
        function();
}
}

// Finds the row of an identifier, or null for a plugin action. Exact rows win over families, so
// "touchbar.sleep" acts on release although the "touchbar." family acts on press, and
// "obsstudio.shortcutup" is a hotkey although the rest of "obsstudio." is signalled by name. A new
// special case in a family therefore needs an exact row, wherever it stands in the table.
const KeyPress::Row *KeyPress::row(const QString &uuid)
{
    // Rows for the multi-action family and knob-only identifiers are here so that they never reach a
    // plugin; their steps belong to the multi-action runner and the knob executor.
    static const Row rows[] = {
        {"profile.backtoparent", false,
         [](KeyPress &p, const QString &) {
             emit p.key.doubleClickedReturnAction(p.data.action, false);
             emit p.key.sigShowSelectActionTipsWidget();
         },
         nullptr, nullptr},
        {"profile.openchild", false,
         [](KeyPress &p, const QString &) {
             emit p.key.doubleClickedFolderAction(p.data.action, false);
             emit p.key.sigShowSelectActionTipsWidget();
         },
         nullptr, nullptr},
        {"profile.rotate", false, nullptr,
         [](KeyPress &p, const QString &) { p.switchProfile(p.data.settings(-2), true, 10); },
         [](KeyPress &p, const QString &) {
             // The click asks the knob whether a step is allowed, the device release does not. It
             // also switches without delay and without the check for a page already on show.
             if (p.pageStepAllowed())
                 p.switchProfile(p.data.settings(-2), false, 0);
         }},
        {"page.previous", false, [](KeyPress &p, const QString &) { emit p.key.sigPreviousPage(); }, nullptr,
         [](KeyPress &p, const QString &) {
             if (p.pageStepAllowed())
                 emit p.key.sigPreviousPage();
         }},
        {"page.next", false, [](KeyPress &p, const QString &) { emit p.key.sigNextPage(); }, nullptr,
         [](KeyPress &p, const QString &) {
             if (p.pageStepAllowed())
                 emit p.key.sigNextPage();
         }},
        {"page.goto", false, [](KeyPress &p, const QString &) { emit p.key.sigGotoPage(p.data.pageIndex()); },
         nullptr, nullptr},
        {"device.brightness", false, [](KeyPress &p, const QString &) { p.brightnessPress(); },
         [](KeyPress &p, const QString &) { p.stopHoldRepeat(); },
         [](KeyPress &p, const QString &) { p.brightnessStep(false); }},
        {"device.devsleep", false, nullptr, [](KeyPress &p, const QString &) { p.devsleepRelease(); },
         [](KeyPress &p, const QString &) { p.devsleepClick(); }},
        {"device.sibrowproLED+", false, [](KeyPress &p, const QString &) { p.commands.stepLightBrightness(1); }, nullptr,
         nullptr},
        {"device.sibrowproLED-", false, [](KeyPress &p, const QString &) { p.commands.stepLightBrightness(-1); }, nullptr,
         nullptr},
        {"device.sibrowproLEDSPEED+", false, [](KeyPress &p, const QString &) { p.commands.stepLightSpeed(1); },
         nullptr, nullptr},
        {"device.sibrowproLEDSPEED-", false, [](KeyPress &p, const QString &) { p.commands.stepLightSpeed(-1); },
         nullptr, nullptr},
        {"device.sibrowproLEDMODECHANGE", false, [](KeyPress &p, const QString &) { p.commands.nextLightMode(); },
         nullptr, nullptr},
        {"device.sibrowproWinqMac", false, [](KeyPress &p, const QString &) { p.commands.flipLayout(); },
         nullptr, nullptr},
        {"system.website", false, [](KeyPress &p, const QString &) { p.websitePress(); }, nullptr, nullptr},
        {"system.hotkey", false, [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.press() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.release() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.hotkeys.click(); }},
        {"hardware.system.hotkey", false, [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.press() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.release() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.hotkeys.click(); }},
        {"obsstudio.shortcutup", false, [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.press() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.release() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.hotkeys.click(); }},
        {"obsstudio.shortcutdn", false, [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.press() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.release() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.hotkeys.click(); }},
        {"system.hotkeySwitch", false, [](KeyPress &p, const QString &) { p.hotkeys.switchPress(); },
         nullptr, nullptr},
        {"system.super.hotkey", false, [](KeyPress &p, const QString &) { p.hotkeys.superPress(); },
         [](KeyPress &p, const QString &) { p.hotkeys.superRelease(); },
         [](KeyPress &p, const QString &) { p.hotkeys.superClick(); }},
        {"system.open", false, [](KeyPress &p, const QString &) { p.openPress(); }, nullptr, nullptr},
        {"system.openApps", false, [](KeyPress &p, const QString &) { p.openAppsPress(); }, nullptr,
         nullptr},
        {"system.close", false, [](KeyPress &p, const QString &) { p.closePress(true); }, nullptr,
         [](KeyPress &p, const QString &) { p.closePress(false); }},
        {"system.text", false, [](KeyPress &p, const QString &) { p.text.press(); }, nullptr, nullptr},
        {"hardware.system.text", false, [](KeyPress &p, const QString &) { p.text.press(); }, nullptr,
         nullptr},
        {"system.password", false, [](KeyPress &p, const QString &) { p.text.press(); }, nullptr, nullptr},
        {"hardware.system.password", false, [](KeyPress &p, const QString &) { p.text.press(); }, nullptr,
         nullptr},
        {"system.multimedia", false, [](KeyPress &p, const QString &) { p.multimediaPress(false); },
         [](KeyPress &p, const QString &) { p.multimediaRelease(); },
         [](KeyPress &p, const QString &) { p.multimediaPress(true); }},
        {"system.volume", false, nullptr, nullptr, nullptr},
        {"system.KnobOperatingGroup", false, nullptr, nullptr, nullptr},
        {"mouse.event", false, [](KeyPress &p, const QString &) { p.mousePress(); }, nullptr, nullptr},
        {"soundboard.playaudio", false,
         [](KeyPress &p, const QString &) { p.soundboardPress(-1); }, nullptr,
         [](KeyPress &p, const QString &) { p.soundboardPress(p.clickItemIndex); }},
        {"soundboard.stopaudioplay", false,
         [](KeyPress &p, const QString &) { emit p.key.sigStopAudioPlay(QString()); }, nullptr, nullptr},
        {"touchbar.desktopsaver", false, nullptr, touchBar, touchBar},
        {"touchbar.sleep", false, nullptr, touchBar, touchBar},
        {"touchbar.", true, touchBar, nullptr, nullptr},
        {"multiactions.", true, [](KeyPress &p, const QString &) { p.key.multiActionPress(false); },
         [](KeyPress &p, const QString &) { p.key.multiActionRelease(); },
         [](KeyPress &p, const QString &) { p.key.multiActionPress(true); }},
        {"obsstudio.", true,
         [](KeyPress &p, const QString &uuid) {
             // One row serves the whole family, so the signal carries the full identifier to tell
             // its members apart.
             emit p.key.sigKeyDownForPrivatePluginAction(uuid, p.data.settings(-2), false);
         },
         nullptr, nullptr},
        {"youtube.chatmessage", false,
         [](KeyPress &p, const QString &) { emit p.key.sigSendYouTubeChatMessage(p.data.addressedString("chatmessage")); },
         nullptr, nullptr},
        {"youtube.viewers", false, [](KeyPress &p, const QString &) { emit p.key.sigGetYouTubeViewersCounts(); },
         nullptr, nullptr},
        {"actionRing", false, nullptr, nullptr,
         [](KeyPress &p, const QString &) { emit p.key.doubleClickedActionRingAction(p.data.action); }},
        {"com.verrow.orvane.hotkey", true, [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.press() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.release() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.hotkeys.click(); }},
        {"com.calvex.orvane.knob.hotkey", true, [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.press() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.skipCordOnce = p.hotkeys.release() || p.skipCordOnce; },
         [](KeyPress &p, const QString &) { p.hotkeys.click(); }},
        {"com.calvex.orvane.knob.quick.hotkey", false, nullptr, nullptr, nullptr},
        {"com.verrow.orvane.super.hotkey", true, [](KeyPress &p, const QString &) { p.hotkeys.superPress(); },
         [](KeyPress &p, const QString &) { p.hotkeys.superRelease(); },
         [](KeyPress &p, const QString &) { p.hotkeys.superClick(); }},
    };
    // Both lookups hold pointers into the static rows, which live as long as the program, and are
    // built once at the first call.
    static const auto exact = [] {
        QHash<QString, const Row *> table;
        for (const Row &row : rows) {
            if (!row.prefix)
                table.insert(wholeIdentifier(row.identifier), &row);
        }
        return table;
    }();
    // A list rather than a hash, because a family is found by comparing starts one after another;
    // the first match in table order wins.
    static const auto families = [] {
        QList<std::pair<QString, const Row *>> starts;
        for (const Row &row : rows) {
            if (row.prefix)
                starts.append({wholeIdentifier(row.identifier), &row});
        }
        return starts;
    }();

    if (const Row *found = exact.value(uuid))
        return found;
    for (const auto &[start, found] : families) {
        if (uuid.startsWith(start))
            return found;
    }
    return nullptr;
}

// Runs the step of one phase and reports whether the identifier has a row, not whether something
// ran. Releasing "page.next" finds a row with a null release step: nothing runs, yet the result is
// true, so press() and release() send no plugin event for it.
bool KeyPress::runBuiltIn(Phase phase, const QString &uuid)
{
    const Row *found = row(uuid);
    if (!found)
        return false;
    // A click runs the press step unless the row has a click step of its own.
    const Step step = phase == Phase::Press     ? found->press
                      : phase == Phase::Release ? found->release
                                                : (found->click ? found->click : found->press);
    if (step)
        step(*this, uuid);
    return true;
}

// Everything is held by reference, so the key, its data and all the helpers must outlive this
// object. Timer callbacks reach them later as well.
KeyPress::KeyPress(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement, KeyDeviceCommands &commands,
                   KeyHotkeys &hotkeys, KeyKnob &knob, KeyTextEntry &text, KeyPressEvents &events)
    : key(key), data(data), placement(placement), commands(commands), hotkeys(hotkeys), knob(knob), text(text),
      events(events)
{
}

OVDevice *KeyPress::device() const { return placement.device(); }

// Asks the device's parent, when it is a KeyHostView, whether functions are switched off. No
// device, no parent or a parent of another class counts as enabled.
bool KeyPress::functionsDisabled() const
{
    const OVDevice *device = placement.device();
    QObject *parent = device ? device->parent() : nullptr;
    // The cast is made again only for another parent.
    if (parent != hostOf.data()) {
        hostOf = parent;
        host = dynamic_cast<const KeyHostView *>(parent);
    }
    // The parent is tested before the remembered host, so that host is not called once the device
    // or its parent is gone.
    return parent && host && host->getDisabledFunction();
}

// A removed plugin stops everything, the cord event included. An empty identifier or a disabled
// view skips just the dispatch, and the cord event still goes out.
void KeyPress::press()
{
    if (!mayAct(placement, data))
        return;
    // A copy, because a step may replace the key's action, for example by changing the page, while
    // it still holds a reference to this text.
    const QString uuid = data.action.UUID;
    emit key.sigPrintLog("OVActionCanvasLabel::performActionKeyDown() " + uuid);
    // The choice counts for one event, so it is cleared before the step. Hotkey steps put their
    // call to the left of the || operator, so that it runs whatever the flag holds.
    skipCordOnce = false;
    // runBuiltIn() has side effects and must stay last in the condition; keyDown() is reached only
    // when it finds no row.
    if (!uuid.isEmpty() && !functionsDisabled() && !runBuiltIn(Phase::Press, uuid))
        events.keyDown();
    if (!skipCordOnce)
        events.cord(true);
}

void KeyPress::release()
{
    if (!mayAct(placement, data))
        return;
    const QString uuid = data.action.UUID;
    emit key.sigPrintLog("OVActionCanvasLabel::performActionKeyUp() " + uuid);
    // Cleared again, so that a press that suppressed its cord event does not suppress that of the
    // release.
    skipCordOnce = false;
    if (!uuid.isEmpty() && !functionsDisabled() && !runBuiltIn(Phase::Release, uuid))
        events.keyUp();
    if (!skipCordOnce)
        events.cord(false);
}

// Plays a click from the interface, without cord events. A given identifier replaces the key's
// own, which lets a caller run one item of a larger action. Built-in actions run their click step
// once and get no delayed release; plugin actions get keyDown() now and, if release is set,
// keyUp() after delayMs.
void KeyPress::click(bool press, bool release, int delayMs, const QString &identifier, int itemIndex)
{
    if (!mayAct(placement, data))
        return;
    const QString uuid = identifier.isEmpty() ? data.action.UUID : identifier;
    if (uuid.isEmpty() || functionsDisabled())
        return;
    // A release alone goes straight to the plugin events, with no look at the table.
    if (!press && release) {
        events.keyUp();
        return;
    }
    // Stored before the dispatch because the soundboard's click step reads it, and steps take no
    // such argument.
    clickItemIndex = itemIndex;
    if (runBuiltIn(Phase::Click, uuid))
        return;
    events.keyDown();
    // The longpress setting replaces whatever delay the caller gave.
    if (data.action.Settings.value("longpress").toBool(false))
        delayMs = 3015;
    // The release goes to the action the press went to, whatever the key addresses by then.
    const int addressed = key.multiActionItemIndex;
    // With the key as context, Qt drops the pending release if the key is destroyed first.
    if (release)
        QTimer::singleShot(delayMs, &key, [target = &key, events = &events, addressed] {
            // If the press went to item 2 and the key addresses item 5 by now, the index is 2
            // during keyUp() and 5 again afterwards.
            const int saved = target->multiActionItemIndex;
            target->multiActionItemIndex = addressed;
            events->keyUp();
            target->multiActionItemIndex = saved;
        });
}

// The checks of press() without its dispatch, for knob actions that run outside the table.
bool KeyPress::knobMayRun() const { return mayAct(placement, data) && !functionsDisabled(); }

void KeyPress::setKeyDown(bool down) { keyIsDown = down; }

bool KeyPress::isKeyDown() const { return keyIsDown; }

bool KeyPress::pageStepAllowed() { return knob.stepAllowed(); }

void KeyPress::websitePress()
{
    QString url = data.addressedString("path");
    // A missing openInBrowser counts as true, so an address goes to the browser unless the setting
    // says otherwise.
    if (data.addressedBool("openInBrowser", true))
        Utilities::openWebUrl(url, ActionSettingValue::stringValue(data.settings(-2), "browser"));
    else
        Utilities::sendHttpReqult(url, 2);
}

void KeyPress::openPress()
{
    const QJsonObject own = data.action.Settings;
    Utilities::openFile(data.addressedString("path"), ActionSettingValue::boolValue(own, "isCmd", false),
                        Utilities::splitCommandLineArguments(ActionSettingValue::stringValue(own, "appArguments")),
                        ActionSettingValue::boolValue(own, "openShowState", false));
}

void KeyPress::openAppsPress()
{
    const QJsonObject settings = data.settings(-2);
    // Without an appId the first application is taken.
    const int index = ActionSettingValue::intValue(settings, "appId", 0);
    if (index < 0)
        return;
    // An index past the end yields an undefined value and so an empty path, and nothing is
    // started.
    const QString path = settings.value("applications").toArray().at(index).toObject().value("path").toString();
    if (!path.isEmpty())
        Utilities::OpenApp(path);
}

void KeyPress::closePress(bool fromOwnSettings)
{
    // The device press reads the key's own settings, the interface click those that settings(-2)
    // returns.
    const QJsonObject settings = fromOwnSettings ? data.action.Settings : data.settings(-2);
    Utilities::closeApplication(ActionSettingValue::stringValue(settings, "path"),
                                ActionSettingValue::boolValue(settings, "forceOut", false));
}

void KeyPress::soundboardPress(int itemIndex)
{
    const QFileInfo file(data.addressedString("path"));
    // isFile() is false for a folder, which gets the first message below; a path that does not
    // exist gets the second.
    if (file.isFile())
        emit key.sigStartAudioPlay(&key, itemIndex);
    else if (file.exists())
        qCCritical(lcActionKey) << "cannot identify the current audio file path!";
    else
        qCCritical(lcActionKey) << "the audio file does not exist";
}

// Sends one of seven media keys, either through the device or as a simulated keystroke. Families
// 14 and 8 always use the device; family 11 does so for a device press but not for a click. A
// click has no release of its own, so it never starts the repeat.
void KeyPress::multimediaPress(bool click)
{
    const int index = key.getMultimediaActionIndex(-2);
    const int family = familyOfDevice(device());
    const bool deviceVolume = family == 14 || family == 8 || (family == 11 && !click);
    static const unsigned char deviceCodes[] = {182, 205, 181};
    static const unsigned short softwareCodes[] = {177, 179, 176, 178, 173, 175, 174};
    // This check guards the array accesses below: softwareCodes has entries 0 to 6, and
    // deviceCodes is used for 0 to 2 only.
    if (index < 0 || index > 6)
        return;
    SimulatedKeyboardEvent keyboard;
    // Index 1 sends 205 through the device and index 5 sends 233. Index 3 has no device code here
    // and is sent as a keystroke even on these families.
    if (deviceVolume) {
        if (index <= 2)
            commands.volumeKey(deviceCodes[index]);
        else if (index == 3)
            keyboard.sendKey(178, false);
        else
            commands.volumeKey(index == 4 ? 226 : index == 5 ? 233 : 234);
        // A click is followed by no device release, so the 0 that multimediaRelease() would send
        // follows after 50 ms.
        if (click)
            QTimer::singleShot(50, &key, [target = &commands] { target->volumeKey(0); });
    } else {
        keyboard.sendKey(softwareCodes[index], false);
    }
    // Indexes 5 and 6 refresh both displays, index 4 only the knob's.
    if (index >= 5)
        emit key.sigUpdateActionProgressDisplay(device());
    if (index >= 4)
        emit key.sigUpdateKnobPressedDisplay(device());
    if (deviceVolume || click || index < 5)
        return;
    // A held volume key repeats after 250 ms, then every 10 ms, until the release; one repeat per key.
    holdFlag = true;
    // A running repeat is left alone, so another press does not begin the 250 ms wait anew.
    if (holdTimer && holdTimer->isActive())
        return;
    startHoldRepeat(250, 10, [this] {
        // The index is read again at each tick, because the key's settings may have changed since
        // the press. Any other index skips the tick but leaves the timer running.
        const int held = key.getMultimediaActionIndex(-2);
        if (held != 5 && held != 6)
            return;
        SimulatedKeyboardEvent().sendKey(held == 5 ? 175 : 174, false);
        emit key.sigUpdateActionProgressDisplay(device());
        emit key.sigUpdateKnobPressedDisplay(device());
    });
}

// Ends the repeat whatever the index was, then sends 0 to the families whose device presses go
// through the device. The list must match deviceVolume in multimediaPress() for a press that is
// not a click.
void KeyPress::multimediaRelease()
{
    stopHoldRepeat();
    const int family = familyOfDevice(device());
    if (family == 11 || family == 14 || family == 8)
        commands.volumeKey(0);
}

// Calls step after firstMs and then every everyMs until holdFlag is cleared. With 250 and 50 the
// steps come about 250, 300 and 350 ms after the start. Callers set holdFlag first, since a tick
// that finds it false stops the timer.
void KeyPress::startHoldRepeat(int firstMs, int everyMs, const std::function<void()> &step)
{
    if (!holdTimer) {
        // Created at the first use and kept for later ones; the key owns it as its parent.
        holdTimer = new QTimer(&key);
        holdTimer->setTimerType(Qt::PreciseTimer);
    }
    holdTimer->stop();
    // Without this the previous step would stay connected, and each tick would run both.
    holdTimer->disconnect();
    QObject::connect(holdTimer, &QTimer::timeout, &key, [this, everyMs, step] {
        if (!holdFlag) {
            holdTimer->stop();
            return;
        }
        // Changes from the first wait to the repeat interval; later ticks set the same value
        // again.
        holdTimer->setInterval(everyMs);
        step();
    });
    holdTimer->start(firstMs);
}

void KeyPress::stopHoldRepeat()
{
    // Clearing the flag as well as stopping the timer lets a tick that still arrives end without a
    // step. Calling this with no repeat running does no harm.
    holdFlag = false;
    if (holdTimer)
        holdTimer->stop();
}

// Moves the brightness by 5, up for actionIdx 0 and down for 1, and tells whether it did. A held
// key reads the action's own settings, a click those of settings(-2).
bool KeyPress::brightnessStep(bool held)
{
    OVDevice *device = this->device();
    if (!device)
        return false;
    const QJsonObject settings = held ? data.action.Settings : data.settings(-2);
    const int action = ActionSettingValue::intValue(settings, "actionIdx", 0);
    const QString model = device->getCurrentDeviceUUID();
    const int brightness = device->getBrightness();
    if (action == 0) {
        // On a Kestor6 a step up from 69 still gives 74, but 70 is refused; a step down from 16
        // gives 11, but 15 is refused.
        if (isKestor6(model) && brightness > 69)
            return false;
        device->setBrightness(brightness + 5);
    } else if (action == 1) {
        if (isKestor6(model) && brightness < 16)
            return false;
        device->setBrightness(brightness - 5);
    } else {
        return false;
    }
    // Sent after the change, so that the display can read the new value.
    emit key.sigUpdateActionProgressDisplay(this->device());
    return true;
}

void KeyPress::brightnessPress()
{
    // Steps at the press, 250 ms later, then every 50 ms until the release.
    brightnessStep(true);
    // Must be set before the repeat starts, or the first tick would end it. A refused step does
    // not stop the repeat, which goes on until the release.
    holdFlag = true;
    startHoldRepeat(250, 50, [this] { brightnessStep(true); });
}

// Puts the device to sleep on release. Families 9 and 14 get a sleep command packet, the others a
// standby() call, both sent from the event loop after this handler has returned.
void KeyPress::devsleepRelease()
{
    OVDevice *device = this->device();
    if (!device)
        return;
    const int family = familyOfDevice(device);
    if (family != 9 && family != 14) {
        // The device is the context object, so the call is dropped if the device is destroyed
        // before the timer fires.
        QTimer::singleShot(1, device, [target = device] { target->standby(); });
        return;
    }
    // The key's sleep command is 22 bytes long, the view's 11.
    QList<ImageStruct> records{ImageStruct::command(DeviceCommandPacket::make("sleep", 22))};
    QTimer::singleShot(0, &key, [target = &key, records]() mutable {
        // The device is looked up again, since it may have been unplugged or replaced between the
        // release and this call.
        OVDevice *device = target->getCurrentDevice();
        if (!device)
            return;
        // Held until the records have been passed on, so the send does not overlap other work
        // under the same lock.
        QMutexLocker locker(&deviceHandOverLock());
        device->sendDataList(records, false);
    });
}

// Unlike the device release, a click calls standby() for every family.
void KeyPress::devsleepClick()
{
    if (OVDevice *device = this->device())
        QTimer::singleShot(1, device, [target = device] { target->standby(); });
}

// Plays one mouse action, with modifier keys held around it if asked. Missing settings read as -1,
// which matches no event and no button, so an action that has not been set up moves and clicks
// nothing.
void KeyPress::mousePress()
{
    const QJsonObject settings = data.settings(-2);
    const int event = data.addressedInt("mouseEventIndex", -1);
    const int button = data.addressedInt("mouseButtonIndex", -1);
    const int pressMode = data.addressedInt("mouseRadioButtonIndex", -1);
    QPoint at(data.addressedInt("xCoordinate", -1), data.addressedInt("yCoordinate", -1));
    QPoint destination(data.addressedInt("xCoordinateDest", -1), data.addressedInt("yCoordinateDest", -1));
    // Only the pair (-1, -1) stands for the cursor's present position; (-1, 40) is kept as given.
    // The destination follows the same rule.
    if (at == QPoint(-1, -1))
        at = QCursor::pos();
    if (destination == QPoint(-1, -1))
        destination = QCursor::pos();
    static const std::pair<const char *, unsigned short> modifiers[] = {
        {"Shift", 56}, {"Control", 59}, {"Option", 58}, {"Command", 55}};
    const bool withModifiers = data.addressedInt("openModifier", 0) != 0;
    SimulatedKeyboardEvent keyboard;
    if (withModifiers) {
        // The presses here and the releases at the end read the same settings copy, so each
        // modifier that went down also comes up.
        for (const auto &[name, code] : modifiers) {
            if (ActionSettingValue::boolValue(settings, name, false))
                keyboard.sendKeyDown(code);
        }
    }
    SimulatedMouseEvent mouse;
    // Each case ends with break rather than return, even for a bad button, because the modifiers
    // must still be released after the switch.
    switch (event) {
    case 0:
    case 1:
        if (button < 0 || button > 5)
            break;
        // For a single click, pressMode 1 passes true and false, 2 passes false and true, and any
        // other value, -1 included, passes true twice.
        if (event == 1)
            mouse.simulateMouseDoubleClick(button, at.x(), at.y(), false);
        else
            mouse.simulateMouseClick(button, at.x(), at.y(), pressMode != 2, pressMode != 1, false);
        break;
    case 2:
        if (at.x() >= 0 && at.y() >= 0)
            mouse.simulateMouseMove(at.x(), at.y(), true);
        break;
    case 3:
        // Here the button setting chooses the wheel direction: 0 passes 2 and 1 passes 3. Other
        // values do nothing.
        if (button == 0 || button == 1)
            mouse.simulateMouseWheelMovement(button == 0 ? 2 : 3, data.addressedInt("amountOfWheelMovement", 0));
        break;
    case 4:
        // A drag: the button goes down at the start, the pointer moves, and the button comes up at
        // the destination. The order matters, as a move before the press would drag nothing.
        QuartzMouse::press(at);
        QuartzMouse::move(destination);
        QuartzMouse::release(destination);
        break;
    default:
        break;
    }
    if (withModifiers) {
        for (const auto &[name, code] : modifiers) {
            if (ActionSettingValue::boolValue(settings, name, false))
                keyboard.sendKeyUp(code);
        }
    }
}

// Switches a device to a profile and page from the settings. With skipShownPage, a target already
// on show only has its key picture sent again. A delay above 0 runs the switch later from the
// event loop.
void KeyPress::switchProfile(const QJsonObject &settings, bool skipShownPage, int delayMs)
{
    QString model = settings.value("deviceUUID").toString();
    QString serialNumber = settings.value("serialNumber").toString();
    // Settings that name no device mean the key's own. The serial number is replaced along with
    // the model, so the two always belong together.
    if (model.isEmpty()) {
        model = device() ? device()->getCurrentDeviceUUID() : QString();
        serialNumber = device() ? device()->getSerialNumber() : QString();
    }
    const QString profile = settings.value("ProfileUUID").toString();
    const int page = ActionSettingValue::intValue(settings, "PageIndex", 1);
    QString shown = placement.mainProfileName();
    // The main profile's name carries this ending, while ProfileUUID is compared without it:
    // "abc.ovProfile" becomes "abc".
    shown.remove(QLatin1String(".ovProfile"));
    if (skipShownPage && !profile.isEmpty() && profile == shown) {
        const QJsonObject pages = OVProfileManager::getProfilePages(placement.mainProfileName(),
                                                                    placement.mainProfilePath());
        // PageIndex counts from 1 and the array from 0, so page 1 is entry 0.
        const QJsonValue target = pages.value("Pages").toArray().at(page - 1);
        // The undefined test matters: a page outside the list and a missing "Current" would
        // otherwise compare equal and pass for the page on show.
        if (!target.isUndefined() && target == pages.value("Current")) {
            key.sendThisPixmap();
            return;
        }
    }
    // Everything is captured by value, since the locals are gone when the delayed call runs. The
    // profile in shown is therefore the one from the time of the request.
    const auto switchNow = [target = &key, model, serialNumber, profile, page, shown] {
        // An empty profile or "PreviousScene" is sent on without a page. The profile on show needs
        // just a page change, and any other gets profile and page together.
        if (profile.isEmpty() || profile == QLatin1String("PreviousScene"))
            emit target->sigSwitchProfile(model, profile, serialNumber);
        else if (profile == shown)
            emit target->sigGotoPage(page);
        else
            emit target->sigSwitchProfile(model, profile, page, serialNumber);
    };
    if (delayMs > 0)
        QTimer::singleShot(delayMs, &key, switchNow);
    else
        switchNow();
}
