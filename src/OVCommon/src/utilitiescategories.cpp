/*
 * Finds the category heading under which a plugin or an action is listed. Built-in names are
 * looked up in two hash tables, one keyed by plugin folder name and one by action UUID, and the
 * resulting Category is turned into display text in the current language. A name found in neither
 * table is treated as foreign, and its category is taken from the plugin's own files. The tables
 * are built on first use and not changed afterwards.
 */
#include "utilities.h"

#include "languageutilities.h"

#include <QDir>
#include <QHash>

namespace {
// Prepended to each name in both tables, so the rows below list just the part after it. Lookups
// compare the full string and are case-sensitive.
const QString builtInPrefix = QStringLiteral("com.verrow.orvane.");

enum class Category { Default, Toolbox, AudioPlayer, Touchbar, Multiaction, OBS, VMix, YouTube, Network, PlainText,
                      LED, ActionRing };

// Each row's names under the built-in prefix, mapped to the row's category.
QHash<QString, Category> prefixedTable(const QList<QPair<Category, QStringList>> &rows)
{
    QHash<QString, Category> hash;
    // A name listed in two rows would end up with the category of the later row, because insert
    // replaces an existing value. Keep each name in one row.
    for (const auto &row : rows)
        for (const QString &name : row.second)
            hash.insert(builtInPrefix + name, row.first);
    return hash;
}

const QHash<QString, Category> &pluginCategories()
{
    // The lambda runs once, on the first call; C++ guarantees that this initialisation of a local
    // static is done by one thread while others wait. Later calls return a reference to the
    // finished table.
    static const QHash<QString, Category> table = [] {
        // These keys are plugin folder names and so end in ".ovPlugin"; the UUIDs in
        // actionCategories do not. A new built-in plugin needs a row here and its actions need
        // rows there, or its headings will come from its own files.
        const QList<QPair<Category, QStringList>> rows = {
            {Category::Default,
             {"profile.backtoparent.ovPlugin", "profile.openchild.ovPlugin", "profile.rotate.ovPlugin", "page.ovPlugin",
              "pageindicatororgoto.ovPlugin", "device.brightness.ovPlugin"}},
            {Category::Toolbox,
             {"system.website.ovPlugin", "system.hotkey.ovPlugin", "system.super.hotkey.ovPlugin",
              "system.hotkeySwitch.ovPlugin", "system.open.ovPlugin", "system.close.ovPlugin", "system.text.ovPlugin",
              "system.password.ovPlugin", "system.multimedia.ovPlugin", "pagebackorforword.ovPlugin",
              "mouse.event.ovPlugin"}},
            {Category::AudioPlayer, {"soundboard.ovPlugin"}},
            {Category::Touchbar, {"touchbar.ovPlugin"}},
            {Category::Multiaction, {"multiactions.ovPlugin", "system.KnobOperatingGroup.ovPlugin"}},
            {Category::OBS, {"obsstudio.ovPlugin"}},
            {Category::VMix, {"vmix.ovPlugin"}},
            {Category::YouTube, {"youtube.ovPlugin"}},
            {Category::Network, {"network.ovPlugin"}},
            {Category::PlainText, {"plain.text.ovPlugin"}},
            {Category::LED, {"device.sibrowproLED+-.ovPlugin"}},
            {Category::ActionRing, {"actionRing.ovPlugin"}},
        };
        return prefixedTable(rows);
    }();
    return table;
}

const QHash<QString, Category> &actionCategories()
{
    static const QHash<QString, Category> table = [] {
        QStringList touchbar;
        // The list holds short names, which gain two prefixes: "siri" becomes "touchbar.siri" here
        // and "com.verrow.orvane.touchbar.siri" in prefixedTable.
        for (const char *name :
             {"dispatchcenter", "focusonsearch", "siri", "notificationcenter", "dndmode", "screenshot", "dictation",
              "inputmethod", "launchpad", "showdesktop", "desktopsaver", "screenlock", "sleep",
              "increasescreenbrightness", "decreasescreenbrightness", "previoustrack", "fastrewind", "playpause",
              "fastforward", "nexttrack", "volumeup", "volumedown", "mute", "volume", "screen.brightness"})
            touchbar << QStringLiteral("touchbar.") + QLatin1String(name);
        QStringList obs;
        // "screenshot" also occurs in the touchbar list; the differing group prefix keeps the two
        // keys apart.
        for (const char *name : {"record", "stream", "virtualcamera", "scene", "source", "mixeraudio", "studiomode",
                                 "screenshot", "transition", "shortcutup", "shortcutdn"})
            obs << QStringLiteral("obsstudio.") + QLatin1String(name);
        const QList<QPair<Category, QStringList>> rows = {
            {Category::Default,
             {"profile.backtoparent", "profile.openchild", "profile.rotate", "page.previous", "page.next", "page.goto",
              "page.indicator", "device.brightness"}},
            {Category::Toolbox,
             {"system.website", "system.hotkey", "system.super.hotkey", "system.hotkeySwitch", "system.open",
              "system.close", "system.openApps", "system.text", "system.password", "system.multimedia",
              "system.volume", "mouse.event", "hardware.system.hotkey", "hardware.system.text",
              "hardware.system.password"}},
            {Category::AudioPlayer, {"soundboard.playaudio", "soundboard.stopaudioplay"}},
            {Category::Touchbar, touchbar},
            {Category::Multiaction,
             {"multiactions.routine", "multiactions.toggle", "system.KnobOperatingGroup", "multiactions.ActionTrigger",
              "multiactions.ActionWheel", "multiactions.random"}},
            {Category::OBS, obs},
            {Category::VMix, {"vmix.shortcut"}},
            {Category::YouTube, {"youtube.chatmessage", "youtube.viewers"}},
            {Category::Network, {"network.udp"}},
            {Category::PlainText, {"plain.text"}},
            {Category::LED,
             {"device.sibrowproLED+", "device.sibrowproLED-", "device.sibrowproLEDMODECHANGE",
              "device.sibrowproLEDSPEED+", "device.sibrowproLEDSPEED-"}},
            {Category::ActionRing, {"actionRing"}},
        };
        return prefixedTable(rows);
    }();
    return table;
}

// The key goes through QLatin1String, so it must stay within Latin-1. The default texts, some of
// them Chinese, are QStrings and have no such limit.
QString translation(const char *key, const QString &defaultText)
{
    return LanguageUtilities::instance()->getTranslation(QLatin1String(key), defaultText);
}

// The text is worked out on each call instead of being stored in the tables, so the tables stay
// valid whatever the language.
QString categoryText(Category category, const QString &defaultCategory, const QString &edition)
{
    switch (category) {
    case Category::Default:
        // The default category is the one heading chosen by the caller, except that this edition
        // always gets a fixed name.
        return edition == QLatin1String("PlaskirWistel") ? QStringLiteral("Orvane") : defaultCategory;
    case Category::Toolbox:
        return translation("Toolbox", QStringLiteral("工具箱"));
    case Category::AudioPlayer:
        return translation("AudioPlayer", QStringLiteral("音频播放器"));
    case Category::Touchbar:
        return translation("Touchbar", QStringLiteral("Touchbar"));
    case Category::Multiaction:
        return translation("Multiaction", QStringLiteral("操作流"));
    case Category::OBS:
        return translation("OBSStudio", QStringLiteral("OBS Studio"));
    // This name and the next are returned without a translation lookup, so they read the same in
    // every language.
    case Category::VMix:
        return QStringLiteral("vMix");
    case Category::YouTube:
        return QStringLiteral("YouTube");
    case Category::Network:
        return translation("Network", QStringLiteral("网络"));
    case Category::PlainText:
        return translation("PlainText", QStringLiteral("纯文本"));
    case Category::LED:
        return translation("LED", QStringLiteral("LED"));
    case Category::ActionRing:
        return translation("actionRing", QStringLiteral("Action Ring"));
    }
    // Reached only if category holds a value outside the enumerators. Leaving out a default label
    // in the switch lets compilers warn when a new enumerator has no case.
    return defaultCategory;
}

// A plugin's own category: its localisation file, then its manifest, then "Custom".
QString ownCategory(const QString &edition, const QString &pluginFolder)
{
    // The localised text comes first because a category in the manifest is a single string, the
    // same for each language.
    const QString localised = Utilities::getPluginOrLocalizationTranslatedText(
        Utilities::getTranslatedFilePath(edition, pluginFolder), QStringLiteral("Category"));
    if (!localised.isEmpty())
        return localised;
    // A missing key, or a value that is not a string, gives an empty string and so moves on to the
    // final fallback.
    const QString declared = Utilities::getManifestJsonData(pluginFolder).value(QLatin1String("Category")).toString();
    if (!declared.isEmpty())
        return declared;
    return translation("Custom", QStringLiteral("自定义"));
}
}

QString Utilities::getPluginCategory(const QString &folderName, const QString &parentFolder,
                                     const QString &defaultCategory, const QString &edition)
{
    const auto found = pluginCategories().constFind(folderName);
    if (found != pluginCategories().constEnd())
        return categoryText(found.value(), defaultCategory, edition);
    // Without a parent folder there is no path from which to read a manifest, so a foreign plugin
    // gets an empty category and not "Custom". Built-in plugins have been answered above and do
    // not need the folder.
    if (parentFolder.isEmpty())
        return {};
    // ownCategory expects the folder of the plugin itself, so parent and name are joined here;
    // getActionCategory receives that folder ready-made.
    return ownCategory(edition, QDir::toNativeSeparators(parentFolder + "/" + folderName));
}

QString Utilities::getActionCategory(const QString &actionUuid, const QString &pluginFolder,
                                     const QString &defaultCategory, const QString &edition)
{
    const auto found = actionCategories().constFind(actionUuid);
    if (found != actionCategories().constEnd())
        return categoryText(found.value(), defaultCategory, edition);
    return ownCategory(edition, pluginFolder);
}
