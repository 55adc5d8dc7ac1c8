/*
 * Runs built-in actions for one key and one phase at a time. runBuiltIn finds the row of an
 * identifier through builtInRow, picks its press, release or click step and calls it with the key.
 * The steps either emit a signal or lead to methods of the key, many of them defined further down.
 * Brightness and media presses share holdFlag and holdTimer, so a press that starts a repeat
 * relies on its release step to end it. Most settings are read when a step runs, not when the
 * table is built.
 */
#include "actionkeylog.h"
#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "devicecommandpacket.h"
#include "devicehandoverlock.h"
#include "imagestruct.h"
#include "keymodelgroups.h"
#include "ovdevice.h"
#include "quartzmouse.h"
#include "simulatedkeyboardevent.h"
#include "simulatedmouseevent.h"
#include "touchbarcontrol.h"
#include "utilities.h"

#include <QCursor>
#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QTimer>

// The built-in actions: one row per identifier or identifier family, with what a device press, a
// device release and an interface click run. A missing step does nothing; an identifier without a
// row is a plugin action.

namespace {
using Step = void (*)(OVActionCanvasLabel *key, const QString &uuid);
}

// Steps are plain function pointers, so the lambdas in the table must capture nothing and get the
// key and the full identifier as arguments. A null step is allowed in every phase.
struct OVActionCanvasLabel::BuiltInRow
{
    const char *identifier; // whole, or the start of a family when prefix is set
    bool prefix;
    Step press;
    Step release;
    Step click;
};

namespace {

// touchBar cuts off exactly this many characters, so the prefix must stay the one wholeIdentifier
// puts before short names.
const QString prefixText = QStringLiteral("com.verrow.orvane.");
const QString calvexPrefix = QStringLiteral("com.calvex.orvane.");

// Lets the table hold short names: "page.next" becomes "com.verrow.orvane.page.next", while a name
// that already starts with either full prefix, such as "com.calvex.orvane.knob.hotkey", stays as
// written.
QString wholeIdentifier(const char *identifier)
{
    const QString text = QString::fromLatin1(identifier);
    return text.startsWith(calvexPrefix) || text.startsWith(prefixText) ? text : prefixText + text;
}

using KeyModelGroups::isKestor6;

int familyOfDevice(const OVDevice *device) { return KeyModelGroups::familyOf(device); }

using TouchBarFunction = bool (*)();
// Keys are identifiers without the common prefix. The hash is built at the first call and then
// shared by all keys.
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

// Serves the whole touchbar family with one step: "com.verrow.orvane.touchbar.siri" loses its
// prefix and "touchbar.siri" is looked up. A name that is not in the hash yields a null function,
// and the step then does nothing.
void touchBar(OVActionCanvasLabel *, const QString &uuid)
{
    if (const TouchBarFunction function = touchBarFunctions().value(uuid.mid(prefixText.size())))
        function();
}
}

// Looks among the whole identifiers first and then among the families, and returns null when
// neither matches. The rows and both lookup tables are function statics, built once, so the
// returned pointer stays valid and the tables may point into the rows.
const OVActionCanvasLabel::BuiltInRow *OVActionCanvasLabel::builtInRow(const QString &uuid)
{
    // Rows for the multi-action family and knob-only identifiers are here so that they never reach a
    // plugin; their steps belong to the multi-action runner and the knob executor.
    static const BuiltInRow rows[] = {
        {"profile.backtoparent", false,
         [](OVActionCanvasLabel *k, const QString &) {
             emit k->doubleClickedReturnAction(k->actionData, false);
             emit k->sigShowSelectActionTipsWidget();
         },
         nullptr, nullptr},
        {"profile.openchild", false,
         [](OVActionCanvasLabel *k, const QString &) {
             emit k->doubleClickedFolderAction(k->actionData, false);
             emit k->sigShowSelectActionTipsWidget();
         },
         nullptr, nullptr},
        {"profile.rotate", false, nullptr,
         [](OVActionCanvasLabel *k, const QString &) { k->switchProfile(k->getSettings(-2), true, 10); },
         [](OVActionCanvasLabel *k, const QString &) {
             // Only the click is rate limited; the release step above switches without asking.
             if (k->pageStepAllowed())
                 k->switchProfile(k->getSettings(-2), false, 0);
         }},
        {"page.previous", false, [](OVActionCanvasLabel *k, const QString &) { emit k->sigPreviousPage(); }, nullptr,
         [](OVActionCanvasLabel *k, const QString &) {
             if (k->pageStepAllowed())
                 emit k->sigPreviousPage();
         }},
        {"page.next", false, [](OVActionCanvasLabel *k, const QString &) { emit k->sigNextPage(); }, nullptr,
         [](OVActionCanvasLabel *k, const QString &) {
             if (k->pageStepAllowed())
                 emit k->sigNextPage();
         }},
        {"page.goto", false, [](OVActionCanvasLabel *k, const QString &) { emit k->sigGotoPage(k->getPageIndex()); },
         nullptr, nullptr},
        {"device.brightness", false, [](OVActionCanvasLabel *k, const QString &) { k->brightnessPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->stopHoldRepeat(); },
         [](OVActionCanvasLabel *k, const QString &) { k->brightnessStep(false); }},
        {"device.devsleep", false, nullptr, [](OVActionCanvasLabel *k, const QString &) { k->devsleepRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->devsleepClick(); }},
        {"device.sibrowproLED+", false, [](OVActionCanvasLabel *k, const QString &) { k->LEDLightADD(); }, nullptr,
         nullptr},
        {"device.sibrowproLED-", false, [](OVActionCanvasLabel *k, const QString &) { k->LEDLightSUB(); }, nullptr,
         nullptr},
        {"device.sibrowproLEDSPEED+", false, [](OVActionCanvasLabel *k, const QString &) { k->SendLEDSpeedADD(); },
         nullptr, nullptr},
        {"device.sibrowproLEDSPEED-", false, [](OVActionCanvasLabel *k, const QString &) { k->SendLEDSpeedSUB(); },
         nullptr, nullptr},
        {"device.sibrowproLEDMODECHANGE", false, [](OVActionCanvasLabel *k, const QString &) { k->LEDModeChange(); },
         nullptr, nullptr},
        {"device.sibrowproWinqMac", false, [](OVActionCanvasLabel *k, const QString &) { k->ChangeWincMac(); },
         nullptr, nullptr},
        {"system.website", false, [](OVActionCanvasLabel *k, const QString &) { k->websitePress(); }, nullptr, nullptr},
        {"system.hotkey", false, [](OVActionCanvasLabel *k, const QString &) { k->hotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyClick(); }},
        {"hardware.system.hotkey", false, [](OVActionCanvasLabel *k, const QString &) { k->hotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyClick(); }},
        {"obsstudio.shortcutup", false, [](OVActionCanvasLabel *k, const QString &) { k->hotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyClick(); }},
        {"obsstudio.shortcutdn", false, [](OVActionCanvasLabel *k, const QString &) { k->hotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyClick(); }},
        {"system.hotkeySwitch", false, [](OVActionCanvasLabel *k, const QString &) { k->hotkeySwitchPress(); },
         nullptr, nullptr},
        {"system.super.hotkey", false, [](OVActionCanvasLabel *k, const QString &) { k->superHotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->superHotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->superHotkeyClick(); }},
        {"system.open", false, [](OVActionCanvasLabel *k, const QString &) { k->openPress(); }, nullptr, nullptr},
        {"system.openApps", false, [](OVActionCanvasLabel *k, const QString &) { k->openAppsPress(); }, nullptr,
         nullptr},
        {"system.close", false, [](OVActionCanvasLabel *k, const QString &) { k->closePress(true); }, nullptr,
         [](OVActionCanvasLabel *k, const QString &) { k->closePress(false); }},
        {"system.text", false, [](OVActionCanvasLabel *k, const QString &) { k->textPress(); }, nullptr, nullptr},
        {"hardware.system.text", false, [](OVActionCanvasLabel *k, const QString &) { k->textPress(); }, nullptr,
         nullptr},
        {"system.password", false, [](OVActionCanvasLabel *k, const QString &) { k->textPress(); }, nullptr, nullptr},
        {"hardware.system.password", false, [](OVActionCanvasLabel *k, const QString &) { k->textPress(); }, nullptr,
         nullptr},
        {"system.multimedia", false, [](OVActionCanvasLabel *k, const QString &) { k->multimediaPress(false); },
         [](OVActionCanvasLabel *k, const QString &) { k->multimediaRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->multimediaPress(true); }},
        {"system.volume", false, nullptr, nullptr, nullptr},
        {"system.KnobOperatingGroup", false, nullptr, nullptr, nullptr},
        {"mouse.event", false, [](OVActionCanvasLabel *k, const QString &) { k->mousePress(); }, nullptr, nullptr},
        {"soundboard.playaudio", false,
         [](OVActionCanvasLabel *k, const QString &) { k->soundboardPress(-1); }, nullptr,
         [](OVActionCanvasLabel *k, const QString &) { k->soundboardPress(k->clickItemIndex); }},
        {"soundboard.stopaudioplay", false,
         [](OVActionCanvasLabel *k, const QString &) { emit k->sigStopAudioPlay(QString()); }, nullptr, nullptr},
        {"touchbar.desktopsaver", false, nullptr, touchBar, touchBar},
        {"touchbar.sleep", false, nullptr, touchBar, touchBar},
        {"touchbar.", true, touchBar, nullptr, nullptr},
        {"multiactions.", true, [](OVActionCanvasLabel *k, const QString &) { k->multiActionPress(false); },
         [](OVActionCanvasLabel *k, const QString &) { k->multiActionRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->multiActionPress(true); }},
        {"obsstudio.", true,
         [](OVActionCanvasLabel *k, const QString &uuid) {
             // The identifier is passed on because this one row serves a whole family, and the
             // receiver could not tell its members apart otherwise.
             emit k->sigKeyDownForPrivatePluginAction(uuid, k->getSettings(-2), false);
         },
         nullptr, nullptr},
        {"youtube.chatmessage", false,
         [](OVActionCanvasLabel *k, const QString &) { emit k->sigSendYouTubeChatMessage(k->getYouTubeChatMessage()); },
         nullptr, nullptr},
        {"youtube.viewers", false, [](OVActionCanvasLabel *k, const QString &) { emit k->sigGetYouTubeViewersCounts(); },
         nullptr, nullptr},
        {"actionRing", false, nullptr, nullptr,
         [](OVActionCanvasLabel *k, const QString &) { emit k->doubleClickedActionRingAction(k->actionData); }},
        {"com.verrow.orvane.hotkey", true, [](OVActionCanvasLabel *k, const QString &) { k->hotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyClick(); }},
        {"com.calvex.orvane.knob.hotkey", true, [](OVActionCanvasLabel *k, const QString &) { k->hotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->hotkeyClick(); }},
        {"com.calvex.orvane.knob.quick.hotkey", false, nullptr, nullptr, nullptr},
        {"com.verrow.orvane.super.hotkey", true, [](OVActionCanvasLabel *k, const QString &) { k->superHotkeyPress(); },
         [](OVActionCanvasLabel *k, const QString &) { k->superHotkeyRelease(); },
         [](OVActionCanvasLabel *k, const QString &) { k->superHotkeyClick(); }},
    };
    static const auto exact = [] {
        QHash<QString, const BuiltInRow *> table;
        for (const BuiltInRow &row : rows) {
            // Family rows are left out, as their text is only a beginning. If two rows had the
            // same whole identifier, the later one would replace the earlier.
            if (!row.prefix)
                table.insert(wholeIdentifier(row.identifier), &row);
        }
        return table;
    }();
    // A list keeps the order of the table, so if one family's start were the beginning of
    // another's, the row written first would win.
    static const auto families = [] {
        QList<std::pair<QString, const BuiltInRow *>> starts;
        for (const BuiltInRow &row : rows) {
            if (row.prefix)
                starts.append({wholeIdentifier(row.identifier), &row});
        }
        return starts;
    }();

    // Whole identifiers must go first: "touchbar.sleep" also starts with "touchbar.", whose step
    // runs at the press, while its own row waits for the release. The same order keeps
    // "obsstudio.shortcutup" away from the "obsstudio." family.
    if (const BuiltInRow *row = exact.value(uuid))
        return row;
    for (const auto &[start, row] : families) {
        if (uuid.startsWith(start))
            return row;
    }
    return nullptr;
}

// Returns whether the identifier is built in, not whether something ran: "system.volume" has no
// steps and still gives true. Because a click falls back to the press step, a row whose press
// starts a hold needs a click step of its own, as "device.brightness" has; otherwise a click would
// start a repeat with no release step to end it.
bool OVActionCanvasLabel::runBuiltIn(Phase phase, const QString &uuid)
{
    const BuiltInRow *row = builtInRow(uuid);
    if (!row)
        return false;
    // A click runs the press step unless the row has a click step of its own.
    const Step step = phase == Phase::Press ? row->press : phase == Phase::Release ? row->release
                                                                                  : (row->click ? row->click : row->press);
    if (step)
        step(this, uuid);
    return true;
}

// Limits how often clicks may change page or profile. The first call passes, and a later one
// passes once knobRateInterval has gone by since the last accepted step. A refused call does not
// restart the timer, so rapid clicks cannot put off the next step for ever.
bool OVActionCanvasLabel::pageStepAllowed()
{
    if (knobRateTimer.isValid() && knobRateTimer.elapsed() < knobRateInterval)
        return false;
    knobRateTimer.restart();
    return true;
}

void OVActionCanvasLabel::websitePress()
{
    QString url = getWebActionUrl();
    if (getWebActionIsOpenInBrowser())
        Utilities::openWebUrl(url, ActionSettingValue::stringValue(getSettings(-2), "browser"));
    else
        Utilities::sendHttpReqult(url, 2);
}

void OVActionCanvasLabel::openPress()
{
    const QJsonObject own = actionData.Settings;
    Utilities::openFile(getOpenActionUrl(), ActionSettingValue::boolValue(own, "isCmd", false),
                        Utilities::splitCommandLineArguments(ActionSettingValue::stringValue(own, "appArguments")),
                        ActionSettingValue::boolValue(own, "openShowState", false));
}

void OVActionCanvasLabel::openAppsPress()
{
    const QJsonObject settings = getSettings(-2);
    const int index = ActionSettingValue::intValue(settings, "appId", 0);
    // A missing appId counts as 0 and opens the first application. An index past the end gives an
    // undefined value, which turns into an empty path below, so nothing is opened.
    if (index < 0)
        return;
    const QString path = settings.value("applications").toArray().at(index).toObject().value("path").toString();
    if (!path.isEmpty())
        Utilities::OpenApp(path);
}

// A device press reads the key's own settings, a click those that getSettings(-2) picks.
void OVActionCanvasLabel::closePress(bool fromOwnSettings)
{
    const QJsonObject settings = fromOwnSettings ? actionData.Settings : getSettings(-2);
    Utilities::closeApplication(ActionSettingValue::stringValue(settings, "path"),
                                ActionSettingValue::boolValue(settings, "forceOut", false));
}

// The index only travels along with the signal: a device press sends -1, a click the clicked item.
// The file check does not depend on it, and a path that exists but is a folder is logged instead
// of played.
void OVActionCanvasLabel::soundboardPress(int itemIndex)
{
    const QFileInfo file(getSoundboardActionFileUrl());
    if (file.isFile())
        emit sigStartAudioPlay(this, itemIndex);
    else if (file.exists())
        qCCritical(lcActionKey) << "无法识别当前音频文件路径！";
    else
        qCCritical(lcActionKey) << "音频文件不存在";
}

QString OVActionCanvasLabel::getSoundboardActionFileUrl() const
{
    return ActionSettingValue::stringValue(getSettings(-2), "path");
}

// Sends one of seven media commands, index 0 to 6, either as a device command or as a simulated
// key. Index 5 on family 14 sends 233 through the device; on a family that is not listed below it
// sends key 175.
void OVActionCanvasLabel::multimediaPress(bool click)
{
    const int index = getMultimediaActionIndex(-2);
    const int family = familyOfDevice(getCurrentDevice());
    // Family 11 goes through the device only for a real press; a click on it in the interface uses
    // the simulated key.
    const bool deviceVolume = family == 14 || family == 8 || (family == 11 && !click);
    static const unsigned char deviceCodes[] = {182, 205, 181};
    static const unsigned short softwareCodes[] = {177, 179, 176, 178, 173, 175, 174};
    // Keeps the table lookups below in range; softwareCodes has exactly seven entries.
    if (index < 0 || index > 6)
        return;
    SimulatedKeyboardEvent keyboard;
    if (deviceVolume) {
        if (index <= 2)
            sendVolumeControlActionCommand(deviceCodes[index]);
        else if (index == 3)
            keyboard.sendKey(178, false);
        else
            sendVolumeControlActionCommand(index == 4 ? 226 : index == 5 ? 233 : 234);
        // A click does not run multimediaRelease, so the closing 0 that the release would send is
        // sent here after 50 ms.
        if (click)
            QTimer::singleShot(50, this, [this] { sendVolumeControlActionCommand(0); });
    } else {
        keyboard.sendKey(softwareCodes[index], false);
    }
    if (index >= 5)
        emit sigUpdateActionProgressDisplay(getCurrentDevice());
    if (index >= 4)
        emit sigUpdateKnobPressedDisplay(getCurrentDevice());
    if (deviceVolume || click || index < 5)
        return;
    // A held volume key repeats after 250 ms, then every 10 ms, until the release; one repeat per key.
    holdFlag = true;
    // A second press without a release between leaves the running repeat alone instead of starting
    // the 250 ms wait again.
    if (holdTimer && holdTimer->isActive())
        return;
    startHoldRepeat(250, 10, [this] {
        // The index is read again at each tick, since the action may change while the key is held.
        // With any index but 5 or 6 the tick does nothing, though the timer runs on until the
        // release.
        const int held = getMultimediaActionIndex(-2);
        if (held != 5 && held != 6)
            return;
        SimulatedKeyboardEvent().sendKey(held == 5 ? 175 : 174, false);
        emit sigUpdateActionProgressDisplay(getCurrentDevice());
        emit sigUpdateKnobPressedDisplay(getCurrentDevice());
    });
}

// Ends the repeat and, for the families whose presses go through the device, sends the closing 0.
// Family 11 belongs here because its device presses take that way, even though its clicks do not.
void OVActionCanvasLabel::multimediaRelease()
{
    stopHoldRepeat();
    const int family = familyOfDevice(getCurrentDevice());
    if (family == 11 || family == 14 || family == 8)
        sendVolumeControlActionCommand(0);
}

// Calls step after firstMs and then every everyMs: with 250 and 50 that is at about 250, 300 and
// 350 ms. The caller must set holdFlag first, or the first tick stops the timer without a step.
// The step is not called at once, so a caller that wants an immediate effect does it itself.
void OVActionCanvasLabel::startHoldRepeat(int firstMs, int everyMs, const std::function<void()> &step)
{
    if (!holdTimer) {
        holdTimer = new QTimer(this);
        holdTimer->setTimerType(Qt::PreciseTimer);
    }
    holdTimer->stop();
    // The one timer is used again for every hold, so the old handler has to go; otherwise each
    // press would add another and a single tick would run several steps.
    holdTimer->disconnect();
    connect(holdTimer, &QTimer::timeout, this, [this, everyMs, step] {
        if (!holdFlag) {
            holdTimer->stop();
            return;
        }
        // The first tick comes after the longer wait, so the interval is switched to the repeat
        // rate here.
        holdTimer->setInterval(everyMs);
        step();
    });
    holdTimer->start(firstMs);
}

// May be called when no repeat was ever started, as the timer is created only by the first hold.
// Clearing the flag also makes a tick that still arrives do nothing.
void OVActionCanvasLabel::stopHoldRepeat()
{
    holdFlag = false;
    if (holdTimer)
        holdTimer->stop();
}

// Moves the brightness by 5, up for action 0 and down for action 1, and returns false when nothing
// was changed. A missing actionIdx counts as 0. The held flag chooses the settings: the key's own
// for a device press, those of getSettings(-2) for a click.
bool OVActionCanvasLabel::brightnessStep(bool held)
{
    if (!getCurrentDevice())
        return false;
    const QJsonObject settings = held ? actionData.Settings : getSettings(-2);
    const int action = ActionSettingValue::intValue(settings, "actionIdx", 0);
    const QString model = getCurrentDevice()->getCurrentDeviceUUID();
    const int brightness = getCurrentDevice()->getBrightness();
    if (action == 0) {
        // On these models 65 still goes up to 70, and 70 stays. The lower limit works alike: 20
        // goes down to 15, and 15 stays.
        if (isKestor6(model) && brightness > 69)
            return false;
        getCurrentDevice()->setBrightness(brightness + 5);
    } else if (action == 1) {
        if (isKestor6(model) && brightness < 16)
            return false;
        getCurrentDevice()->setBrightness(brightness - 5);
    } else {
        return false;
    }
    emit sigUpdateActionProgressDisplay(getCurrentDevice());
    return true;
}

void OVActionCanvasLabel::brightnessPress()
{
    // Steps at the press, 250 ms later, then every 50 ms until the release.
    brightnessStep(true);
    // Must be set before the repeat starts, because the timer's handler checks it at each tick.
    holdFlag = true;
    startHoldRepeat(250, 50, [this] { brightnessStep(true); });
}

// Families 9 and 14 get a sleep command written to the device; the others are put on standby by a
// call. Both are queued on the event loop, so this method returns before the device is touched.
void OVActionCanvasLabel::devsleepRelease()
{
    if (!getCurrentDevice())
        return;
    const int family = familyOfDevice(getCurrentDevice());
    if (family != 9 && family != 14) {
        // The device is the timer's context, so the call is dropped if the device is destroyed
        // first. The target is fixed now and stays the same if the key's current device changes
        // meanwhile.
        QTimer::singleShot(1, getCurrentDevice(), [target = getCurrentDevice()] { target->standby(); });
        return;
    }
    // The key's sleep command is 22 bytes long, the view's 11.
    QList<ImageStruct> records{ImageStruct::command(DeviceCommandPacket::make("sleep", 22))};
    QTimer::singleShot(0, this, [this, records]() mutable {
        // The device is looked up again because it may have gone since the release. The lock is
        // then held for the whole hand-over of the records.
        if (!getCurrentDevice())
            return;
        QMutexLocker locker(&deviceHandOverLock());
        getCurrentDevice()->sendDataList(records, false);
    });
}

void OVActionCanvasLabel::devsleepClick()
{
    if (getCurrentDevice())
        QTimer::singleShot(1, getCurrentDevice(), [target = getCurrentDevice()] { target->standby(); });
}

// Plays one mouse event, with the chosen modifier keys held around it. Events 0 and 1 are a click
// and a double click, 2 a move, 3 the wheel and 4 a drag; other values do nothing. The settings
// are read once, so the keys pressed before the event are the same ones released after it.
void OVActionCanvasLabel::mousePress()
{
    const QJsonObject settings = getSettings(-2);
    const int event = getMouseEventActionEventIndex();
    const int button = getMouseEventActionButtonIndex();
    const int pressMode = getMouseRadioButtonIndex();
    QPoint at(getMouseEventActionXCoordinate(), getMouseEventActionYCoordinate());
    QPoint destination(getMouseEventActionDestXCoordinate(), getMouseEventActionDestYCoordinate());
    // Only the pair (-1, -1) stands for the pointer's present place. A point such as (-1, 300) is
    // kept as it is, and the move event below then ignores it.
    if (at == QPoint(-1, -1))
        at = QCursor::pos();
    if (destination == QPoint(-1, -1))
        destination = QCursor::pos();
    static const std::pair<const char *, unsigned short> modifiers[] = {
        {"Shift", 56}, {"Control", 59}, {"Option", 58}, {"Command", 55}};
    const bool withModifiers = getMouseEventActionOpenModifier() != 0;
    SimulatedKeyboardEvent keyboard;
    if (withModifiers) {
        for (const auto &[name, code] : modifiers) {
            if (ActionSettingValue::boolValue(settings, name, false))
                keyboard.sendKeyDown(code);
        }
    }
    SimulatedMouseEvent mouse;
    switch (event) {
    case 0:
    case 1:
        if (button < 0 || button > 5)
            break;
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
        if (button == 0 || button == 1)
            mouse.simulateMouseWheelMovement(button == 0 ? 2 : 3, getMouseEventActionAmountOfWheelMovement());
        break;
    case 4:
        // The drag starts at the first point and ends at the second. It does not look at the
        // button setting.
        QuartzMouse::press(at);
        QuartzMouse::move(destination);
        QuartzMouse::release(destination);
        break;
    default:
        break;
    }
    // Each case above leaves by break, not return, so that this part is reached; an early return
    // would leave the modifiers held down for whatever the user does next.
    if (withModifiers) {
        for (const auto &[name, code] : modifiers) {
            if (ActionSettingValue::boolValue(settings, name, false))
                keyboard.sendKeyUp(code);
        }
    }
}
