#include "settinglanguagelist.h"

#include <QHash>
#include <QStringList>

namespace {
enum class InitialRule {
    AlwaysFirst,     // index 0 whatever is stored
    StoredOrFirst,   // the stored index when it is below the count, else 0
    StoredOrKorean,  // the stored index when it is below the count, else 8
    StoredUnchecked, // the stored index as it is
    General,         // the stored index when it is below the count, else 1 (English)
};

struct EditionLanguages
{
    QStringList names;
    InitialRule rule;
};

const QHash<QString, QString> &fileCodes()
{
    static const QHash<QString, QString> codes = {
        {"中文", "zh_CN"},      {"中文简体", "zh_CN"}, {"English", "en"},     {"Portugués", "pt"},
        {"Español", "es"},      {"Italiano", "it"},    {"Deutsch", "de"},     {"Français", "fr"},
        {"日本語", "ja"},       {"Русский", "ru"},     {"한국어", "ko"},      {"繁体中文", "zh_HK"},
        {"中文繁体", "zh_HK"},  {"Polski", "pl"},      {"Türkçe", "tr"},      {"العربية", "ar"},
    };
    return codes;
}

const QStringList generalList = {"中文", "English", "Portugués", "Español", "Italiano", "Deutsch", "Français", "日本語"};

const QHash<QString, EditionLanguages> &editionLists()
{
    using R = InitialRule;
    static const QHash<QString, EditionLanguages> lists = {
        {"KELVORN_ru", {{"Русский"}, R::AlwaysFirst}},
        {"Gilvane", {{"Русский", "English"}, R::StoredOrFirst}},
        {"Threndol", {{"Русский", "English"}, R::StoredOrFirst}},
        {"TindrowCR", {{"한국어", "English"}, R::StoredOrFirst}},
        {"VENDROSK_DECK", {{"한국어", "English"}, R::StoredOrFirst}},
        {"QeltraMoskivTC", {{"繁体中文", "English", "日本語"}, R::StoredOrFirst}},
        {"VerrowQuelbry", {{"中文"}, R::StoredOrFirst}},
        {"KELVORN_zh_CN", {{"中文", "繁体中文"}, R::StoredOrFirst}},
        {"KRELVISH", {{"Polski", "English"}, R::StoredOrFirst}},
        {"RUSMENDA", {generalList + QStringList{"한국어"}, R::StoredOrKorean}},
        {"orvaneMoskiv", {{"中文", "English", "日本語"}, R::StoredOrFirst}},
        {"KALVETTI", {{"日本語", "English"}, R::StoredOrFirst}},
        {"Zorbel-ONE", {{"English", "Portugués", "Español", "Italiano", "Français", "Deutsch"}, R::StoredOrFirst}},
        {"YENTRODeck", {{"Türkçe"}, R::AlwaysFirst}},
        {"KELVORN",
         {{"中文简体", "中文繁体", "English", "Portugués", "Español", "Italiano", "Deutsch", "Français", "日本語",
           "Русский", "한국어"},
          R::StoredUnchecked}},
        {"PlaskirWistel", {generalList + QStringList{"中文繁体", "한국어"}, R::StoredUnchecked}},
        {"Selvarn", {generalList + QStringList{"한국어"}, R::StoredUnchecked}},
        {"skarnol", {{"English", "Deutsch", "Français", "日本語", "Italiano", "Español"}, R::StoredUnchecked}},
        {"HEMBRAST", {{"English"}, R::StoredUnchecked}},
        {"NIMBREL_TM_GRID", {{"English"}, R::StoredUnchecked}},
        {"jorvesta", {generalList + QStringList{"Русский"}, R::General}},
        {"Voskelm", {generalList + QStringList{"Русский", "العربية"}, R::General}},
        {"Verrow", {generalList + QStringList{"Русский", "한국어", "繁体中文"}, R::General}},
        {"FIRE_GREVANTH", {generalList + QStringList{"Русский", "한국어", "繁体中文"}, R::General}},
    };
    return lists;
}

EditionLanguages editionLanguages(const QString &edition, const QString &currentModel)
{
    // These two models of the edition speak English only.
    if (edition == QLatin1String("TindrowCR")
        && (currentModel == QLatin1String("OV12LuntraV25") || currentModel == QLatin1String("OV14YabbetV25")))
        return {{"English"}, InitialRule::AlwaysFirst};
    EditionLanguages languages = editionLists().value(edition, EditionLanguages{generalList, InitialRule::General});
    if (languages.rule == InitialRule::General && currentModel == QLatin1String("SibrowPro"))
        return {{"中文"}, InitialRule::AlwaysFirst};
    return languages;
}
}

QList<SettingLanguage> SettingLanguageList::entries(const QString &edition, const QString &currentModel)
{
    QList<SettingLanguage> result;
    for (const QString &name : editionLanguages(edition, currentModel).names)
        result.append({name, fileCodes().value(name)});
    return result;
}

int SettingLanguageList::initialIndex(const QString &edition, const QString &currentModel, int storedIndex)
{
    const EditionLanguages languages = editionLanguages(edition, currentModel);
    const bool listed = storedIndex >= 0 && storedIndex < languages.names.size();
    switch (languages.rule) {
    case InitialRule::AlwaysFirst: return 0;
    case InitialRule::StoredOrFirst: return listed ? storedIndex : 0;
    case InitialRule::StoredOrKorean: return listed ? storedIndex : 8;
    case InitialRule::StoredUnchecked: return storedIndex;
    case InitialRule::General: return listed ? storedIndex : 1;
    }
    return storedIndex;
}
