/*
 * Answers which device models may use a built-in action, given the action's uuid and the edition.
 * A static table groups uuids under rules; it is turned into a hash from uuid to rule on first
 * use. The rule is then resolved to a list of models, either from the shared model tables or from
 * Utilities, and the result is cached by rule and edition under a mutex. Actions under the same
 * rule therefore get the same shared list, and a uuid outside the table yields no value instead of
 * an empty list.
 */
#include "builtinactionallowlist.h"

#include "actionlibrarymodels.h"
#include "modelidentifiers.h"
#include "utilities.h"

#include <QHash>
#include <QMutex>
#include <QPair>

namespace {
using ActionLibraryModels::List;

// Each value names a way of computing models, resolved in modelsOf(). The numeric value is also
// half of the cache key in modelsFor(), so the values have to stay distinct, but their order
// carries no meaning.
enum class Allow {
    AllModels,
    AllButTovrin75,
    AllButBemarro61,
    AllButVmixExclusions,
    AllButObsExclusions,
    AllButLiveChatExclusions,
    SuperHotkey,
    GroupB,
    GroupsBCWithoutNoltic,
    GroupD,
    GroupE,
    Pelkon,
    Dialpod,
    Brightness,
    DeviceSleep,
    Led,
};

// One rule with all the uuids it applies to.
struct Row
{
    Allow allow;
    // An initializer_list does not own its elements. It works here because the rows are
    // initialized directly in a static array, which extends the life of the backing arrays to that
    // of the table; a Row filled by later assignment from a braced list would be left dangling.
    std::initializer_list<const char *> uuids;
};

// A uuid belongs in one row only, since a later row would replace the rule of an earlier one in
// the hash. Uuids are matched whole: "com.verrow.orvane.super.hotkey" is open to all models of
// groups A to D, while "com.verrow.orvane.system.super.hotkey" follows the edition-dependent list.
const Row rows[] = {
    {Allow::AllModels,
     {"com.verrow.orvane.profile.rotate", "com.verrow.orvane.system.website", "com.verrow.orvane.system.hotkey",
      "com.verrow.orvane.super.hotkey", "com.verrow.orvane.hotkey", "com.calvex.orvane.knob.hotkey",
      "com.verrow.orvane.system.open", "com.verrow.orvane.system.close", "com.verrow.orvane.system.openApps",
      "com.verrow.orvane.system.text", "com.verrow.orvane.system.password", "com.verrow.orvane.system.multimedia",
      "com.verrow.orvane.mouse.event", "com.verrow.orvane.hardware.system.hotkey",
      "com.verrow.orvane.hardware.system.text", "com.verrow.orvane.hardware.system.password",
      "com.verrow.orvane.system.hotkeySwitch", "com.verrow.orvane.touchbar.dispatchcenter",
      "com.verrow.orvane.touchbar.focusonsearch", "com.verrow.orvane.touchbar.siri",
      "com.verrow.orvane.touchbar.notificationcenter", "com.verrow.orvane.touchbar.dndmode",
      "com.verrow.orvane.touchbar.screenshot", "com.verrow.orvane.touchbar.dictation",
      "com.verrow.orvane.touchbar.inputmethod", "com.verrow.orvane.touchbar.launchpad",
      "com.verrow.orvane.touchbar.showdesktop", "com.verrow.orvane.touchbar.desktopsaver",
      "com.verrow.orvane.touchbar.screenlock", "com.verrow.orvane.touchbar.sleep",
      "com.verrow.orvane.touchbar.increasescreenbrightness", "com.verrow.orvane.touchbar.decreasescreenbrightness",
      "com.verrow.orvane.touchbar.previoustrack", "com.verrow.orvane.touchbar.fastrewind",
      "com.verrow.orvane.touchbar.playpause", "com.verrow.orvane.touchbar.fastforward",
      "com.verrow.orvane.touchbar.nexttrack", "com.verrow.orvane.touchbar.volumeup",
      "com.verrow.orvane.touchbar.volumedown", "com.verrow.orvane.touchbar.mute", "com.verrow.orvane.touchbar.volume",
      "com.verrow.orvane.touchbar.screen.brightness", "com.verrow.orvane.multiactions.routine",
      "com.verrow.orvane.multiactions.random", "com.verrow.orvane.multiactions.LunBo",
      "com.verrow.orvane.multiactions.toggle", "com.verrow.orvane.multiactions.ActionWheel",
      "com.verrow.orvane.multiactions.ActionTrigger", "com.verrow.orvane.discord.mute",
      "com.verrow.orvane.discord.deaf", "com.verrow.orvane.discord.voicechannel",
      "com.verrow.orvane.discord.textchannel", "com.verrow.orvane.discord.notice",
      "com.verrow.orvane.discord.userVolumeControl", "com.verrow.orvane.discord.action1",
      "com.verrow.orvane.discord.setDevices", "com.verrow.stream.memory", "com.verrow.stream.cpu",
      "com.verrow.stream.cpu.temperature", "com.verrow.stream.Cpu_Clock", "com.verrow.stream.Cpu_Package_Power",
      "com.verrow.stream.NetWork", "com.verrow.stream.PhysicalDisk", "com.verrow.stream.Gpu_Temperature",
      "com.verrow.stream.Gpu_Core_Clock", "com.verrow.stream.Gpu_Core_Usage", "com.verrow.stream.Gpu_Memory_Clock",
      "com.verrow.stream.Gpu_Memory_Usage"}},
    {Allow::AllButTovrin75,
     {"com.verrow.orvane.profile.openchild", "com.verrow.orvane.profile.backtoparent",
      "com.verrow.orvane.page.previous", "com.verrow.orvane.page.next", "com.verrow.orvane.page.goto",
      "com.verrow.orvane.page.indicator", "com.verrow.orvane.page.change"}},
    {Allow::AllButBemarro61, {"com.verrow.orvane.soundboard.playaudio", "com.verrow.orvane.soundboard.stopaudioplay"}},
    {Allow::AllButVmixExclusions, {"com.verrow.orvane.vmix.shortcut"}},
    {Allow::AllButObsExclusions,
     {"com.verrow.orvane.obsstudio.record", "com.verrow.orvane.obsstudio.stream",
      "com.verrow.orvane.obsstudio.virtualcamera", "com.verrow.orvane.obsstudio.scene",
      "com.verrow.orvane.obsstudio.source", "com.verrow.orvane.obsstudio.mixeraudio",
      "com.verrow.orvane.obsstudio.studiomode", "com.verrow.orvane.obsstudio.screenshot",
      "com.verrow.orvane.obsstudio.transition", "com.verrow.orvane.obsstudio.shortcutup",
      "com.verrow.orvane.obsstudio.shortcutdn"}},
    {Allow::AllButLiveChatExclusions, {"com.verrow.orvane.youtube.chatmessage", "com.verrow.orvane.youtube.viewers"}},
    {Allow::SuperHotkey, {"com.verrow.orvane.system.super.hotkey"}},
    {Allow::GroupB,
     {"com.verrow.orvane.hotkey.browser.back", "com.verrow.orvane.hotkey.browser.forward",
      "com.verrow.orvane.hotkey.browser.refresh", "com.verrow.orvane.hotkey.browser.collect"}},
    {Allow::GroupsBCWithoutNoltic,
     {"com.verrow.orvane.quickcontrol.sleep", "com.verrow.orvane.hotkey.quickcontrol.switchscreen",
      "com.verrow.orvane.hotkey.quickcontrol.speechrecognition", "com.verrow.orvane.hotkey.quickcontrol.displaydesktop",
      "com.verrow.orvane.hotkey.quickcontrol.mute", "com.verrow.orvane.hotkey.quickcontrol.volumedown",
      "com.verrow.orvane.hotkey.quickcontrol.volumeup", "com.verrow.orvane.quickcontrol.microphone",
      "com.verrow.orvane.quicktool.calculator", "com.verrow.orvane.hotkey.quicktool.emoticons",
      "com.verrow.orvane.hotkey.quicktool.notification", "com.verrow.orvane.hotkey.quicktool.taskmanager",
      "com.verrow.orvane.quicktool.controlpanel"}},
    {Allow::GroupD, {"com.verrow.orvane.system.KnobOperatingGroup", "com.verrow.orvane.system.volume"}},
    {Allow::GroupE, {"com.verrow.orvane.plain.text"}},
    {Allow::Pelkon, {"com.verrow.orvane.network.udp"}},
    {Allow::Dialpod, {"com.verrow.orvane.actionRing"}},
    {Allow::Brightness, {"com.verrow.orvane.device.brightness"}},
    {Allow::DeviceSleep, {"com.verrow.orvane.device.devsleep"}},
    {Allow::Led,
     {"com.verrow.orvane.device.sibrowproLED+", "com.verrow.orvane.device.sibrowproLED-",
      "com.verrow.orvane.device.sibrowproLEDSPEED+", "com.verrow.orvane.device.sibrowproLEDSPEED-",
      "com.verrow.orvane.device.sibrowproLEDMODECHANGE", "com.verrow.orvane.device.sibrowproWinqMac"}},
};

// The hash is never changed after it is built, so modelsFor() can read it without taking its
// mutex.
const QHash<QString, Allow> &allowByUuid()
{
    static const QHash<QString, Allow> table = [] {
        QHash<QString, Allow> built;
        // Flattens the rows to one entry per uuid, so a lookup does not have to walk the rules.
        for (const Row &row : rows)
            for (const char *uuid : row.uuids)
                built.insert(QString::fromUtf8(uuid), row.allow);
        return built;
    }();
    return table;
}

// Computes the list afresh on each call; modelsFor() does the caching. The edition affects only
// the SuperHotkey rule.
QStringList modelsOf(Allow allow, const QString &edition)
{
    using namespace ActionLibraryModels;
    // Exclusion rules start from allModels() and so never include the models of group E. A model
    // newly added to groups A to D is allowed by them at once, unless it is also added to the
    // exclusions.
    switch (allow) {
    case Allow::AllModels: return allModels();
    case Allow::AllButTovrin75: return without(allModels(), {QStringLiteral("Tovrin75")});
    case Allow::AllButBemarro61: return without(allModels(), {QStringLiteral("Bemarro61")});
    case Allow::AllButVmixExclusions:
        // Only the exact name goes, so "Zorbel-ONETavrikSV3" stays allowed although "Zorbel-ONE"
        // is removed.
        return without(allModels(), {QStringLiteral("Zorbel-ONE"), QStringLiteral("Bemarro61"),
                                     QStringLiteral("Morskal"), QStringLiteral("Lunkett-1")});
    case Allow::AllButObsExclusions: return without(allModels(), list(List::ObsExclusions));
    case Allow::AllButLiveChatExclusions: return without(allModels(), list(List::LiveChatExclusions));
    case Allow::SuperHotkey: return superHotkeyModels(edition);
    case Allow::GroupB: return list(List::GroupB);
    case Allow::GroupsBCWithoutNoltic:
        // The two groups have 9 + 25 = 34 entries, and taking out the single Noltic leaves 33.
        return without(list(List::GroupB) + list(List::GroupC), {QStringLiteral("Noltic")});
    case Allow::GroupD: return list(List::GroupD);
    case Allow::GroupE: return list(List::GroupE);
    case Allow::Pelkon: return {QStringLiteral("Orvane[Pelkon]")};
    case Allow::Dialpod: return {QStringLiteral("Qeltra-Orbelk-Dialpod")};
    // Utilities supplies this list, and the cache keeps the first answer for each edition, so a
    // later change in what it returns would not show until a restart.
    case Allow::Brightness: return Utilities::getSupportAdjustBrightnessDevices();
    case Allow::DeviceSleep:
        // Derived from the brightness list, so a model gained there gains this action too unless
        // it is one of the three named here.
        return without(Utilities::getSupportAdjustBrightnessDevices(),
                       {QStringLiteral("NuvarekVizezoV3"), ModelIdentifiers::yestromHarnvel,
                        QStringLiteral("Trumvel01E")});
    case Allow::Led: return Utilities::getSupportAdjustLED();
    }
    // Every rule returns above; this covers only values outside the enum.
    return {};
}
}

namespace BuiltinActionAllowList {
// A returned empty list means that the action is known but has no models, so callers have to tell
// it apart from std::nullopt, which means that the uuid has no rule here.
std::optional<QStringList> modelsFor(const QString &uuid, const QString &edition)
{
    const auto found = allowByUuid().constFind(uuid);
    if (found == allowByUuid().constEnd())
        return std::nullopt;
    // The actions of one rule share one list: each library row keeps its actions' list.
    static QMutex mutex;
    // Entries are never dropped; the cache is bounded by the number of rules times the editions
    // asked for.
    static QHash<QPair<int, QString>, QStringList> made;
    // Held while modelsOf() runs as well, so a list is computed once per key. QMutex is not
    // recursive: nothing called from modelsOf() may come back into modelsFor(), or the thread
    // would block itself.
    const QMutexLocker locker(&mutex);
    // For one edition, the uuids of page.next and page.goto both give the key (1, edition), so the
    // second call finds the list made by the first. Rules that ignore the edition still get one
    // entry per edition.
    const QPair<int, QString> key(int(found.value()), edition);
    auto list = made.constFind(key);
    if (list == made.constEnd())
        list = made.insert(key, modelsOf(found.value(), edition));
    // The copy is made before the locker is released. Handing out a reference or the iterator
    // instead would expose it to a rehash by another thread's insert.
    return *list;
}
}
