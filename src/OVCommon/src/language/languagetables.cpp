/*
 * Maps a stored language index to a code and back, for each edition. languageList picks the
 * edition's list, and localeCode, fileCode, indexOfCode and isListed read from it, so they agree
 * on what an index means. defaultIndex instead holds its own numbers, which stand for positions in
 * those lists: reordering or inserting a code means changing them too, and it shifts the meaning
 * of indices already stored.
 */
#include "languagetables.h"

#include <QHash>
#include <QStringList>

namespace {
// One edition's list: the code of each index, and the codes of any index outside the list.
// fileCodes is empty when the file-name codes equal the locale codes.
struct LanguageList
{
    QStringList localeCodes;
    // Empty means an index outside the list has no locale code: index 5 in KALVETTI gives "",
    // while its file code is "en".
    QString otherLocaleCode;
    // May differ from the locale code: YENTRODeck gives "tr" for the locale and "en" for files at
    // every index.
    QString otherFileCode;
    QStringList fileCodes;
};

// Takes positions 0 to 7 in the lists built on it; codes an edition adds start at 8, so "ko" is 8
// in Selvarn but 9 in Verrow.
const QStringList commonList = {"zh_CN", "en", "pt", "es", "it", "de", "fr", "ja"};

const QHash<QString, LanguageList> &languageLists()
{
    static const QHash<QString, LanguageList> lists = {
        {"Verrow", {commonList + QStringList{"ru", "ko", "zh_HK"}, "en", "en"}},
        {"FIRE_GREVANTH", {commonList + QStringList{"ru", "ko", "zh_HK"}, "en", "en"}},
        {"Voskelm", {commonList + QStringList{"ru", "ar"}, "en", "en"}},
        {"jorvesta", {commonList + QStringList{"ru"}, "en", "en"}},
        {"Quistor", {commonList + QStringList{"ru", "en", "ko"}, "en", "en"}},
        {"Selvarn", {commonList + QStringList{"ko"}, "en", "en"}},
        {"RUSMENDA", {commonList + QStringList{"ko"}, "ko", "ko"}},
        {"PlaskirWistel", {commonList + QStringList{"zh_HK", "ko"}, "en", "en"}},
        {"KELVORN", {{"zh_CN", "zh_HK", "en", "pt", "es", "it", "de", "fr", "ja", "ru", "ko"}, "en", "en"}},
        {"Zorbel-ONE", {{"en", "pt", "es", "it", "fr", "de"}, "en", "en"}},
        {"skarnol", {{"en", "de", "fr", "ja", "it", "es"}, "en", "en"}},
        {"orvaneMoskiv", {{"zh_CN", "en", "ja"}, "", "en"}},
        {"KALVETTI", {{"ja", "en"}, "", "en"}},
        {"Gilvane", {{"ru", "en"}, "", "en"}},
        {"QeltraMoskivTC", {{"zh_HK", "en", "ja"}, "", "en"}},
        {"KELVORN_zh_CN", {{"zh_CN", "zh_HK"}, "", "en"}},
        {"Threndol", {{"ar", "en"}, "ar", "ar"}},
        {"KRELVISH", {{"pl", "en"}, "pl", "pl"}},
        {"VENDROSK_DECK", {{"ko", "en"}, "ko", "ko"}},
        // Editions with one language for every index.
        {"KELVORN_ru", {{}, "ru", "ru"}},
        {"NIMBREL_TM_GRID", {{}, "en", "en"}},
        {"HEMBRAST", {{}, "en", "en"}},
        {"YENTRODeck", {{}, "tr", "en"}},
    };
    return lists;
}

LanguageList languageList(const QString &edition, const QString &currentDevice)
{
    // The one edition whose list depends on the device: index 0 is "en" on the two named devices
    // and "ko" on others.
    if (edition == QLatin1String("TindrowCR")) {
        if (currentDevice == QLatin1String("OV12LuntraV25") || currentDevice == QLatin1String("OV14YabbetV25"))
            return {{"en"}, "", "en"};
        return {{"ko", "en"}, "", "en"};
    }
    // An edition without a row gets the eight common languages, and "en" for any other index, such
    // as 8 or -1.
    return languageLists().value(edition, LanguageList{commonList, "en", "en"});
}

bool isChinese(const QLocale &locale)
{
    return locale.language() == QLocale::Chinese;
}

bool isSimplifiedChinese(const QLocale &locale)
{
    // The script test also accepts Simplified Han locales outside China, such as zh_SG; Chinese
    // that fails both tests counts as traditional.
    return isChinese(locale)
           && (locale.script() == QLocale::SimplifiedHanScript || locale.name().contains(QLatin1String("zh_CN")));
}

bool isTraditionalChinese(const QLocale &locale)
{
    return isChinese(locale) && !isSimplifiedChinese(locale);
}

// Index per system language for one edition; the first matching row wins.
struct LanguageIndex
{
    QLocale::Language language;
    int index;
};

// A system language without a row gets otherwise, the place of "en": 0 for Zorbel-ONE, 2 for
// KELVORN.
int indexByLanguage(const QLocale &locale, std::initializer_list<LanguageIndex> rows, int otherwise)
{
    for (const LanguageIndex &row : rows) {
        if (locale.language() == row.language)
            return row.index;
    }
    return otherwise;
}
}

QString LanguageTables::localeCode(const QString &edition, const QString &currentDevice, int index)
{
    const LanguageList list = languageList(edition, currentDevice);
    if (index >= 0 && index < list.localeCodes.size())
        return list.localeCodes.at(index);
    return list.otherLocaleCode;
}

QString LanguageTables::fileCode(const QString &edition, const QString &currentDevice, int index)
{
    const LanguageList list = languageList(edition, currentDevice);
    const QStringList &codes = list.fileCodes.isEmpty() ? list.localeCodes : list.fileCodes;
    if (index >= 0 && index < codes.size())
        return codes.at(index);
    return list.otherFileCode;
}

int LanguageTables::indexOfCode(const QString &edition, const QString &currentDevice, const QString &code)
{
    if (code.isEmpty())
        return -1;
    const LanguageList list = languageList(edition, currentDevice);
    // An edition of one language shows it as its first and only entry.
    if (list.localeCodes.isEmpty())
        return code == list.otherLocaleCode ? 0 : -1;
    // indexOf gives -1 for a code not listed and the first place for one listed twice: "en" in
    // Quistor is 1, not 9.
    return int(list.localeCodes.indexOf(code));
}

// False at every index for an edition of one language, whose list is empty, even at the 0 that
// indexOfCode returns for it.
bool LanguageTables::isListed(const QString &edition, const QString &currentDevice, int index)
{
    return index >= 0 && index < languageList(edition, currentDevice).localeCodes.size();
}

// The same system language lands on different numbers: French gives 4 for Zorbel-ONE, 7 for
// KELVORN and 6 for Verrow.
int LanguageTables::defaultIndex(const QString &edition, const QLocale &systemLocale)
{
    static const QStringList firstIndexEditions = {
        "NIMBREL_TM_GRID", "KELVORN_ru", "KELVORN_zh_CN", "Threndol", "TindrowCR", "KRELVISH",
        "VENDROSK_DECK",   "QeltraMoskivTC", "KALVETTI", "HEMBRAST", "skarnol",
    };
    // These editions start at index 0 whatever the system language: "ar" for Threndol, "pl" for
    // KRELVISH.
    if (firstIndexEditions.contains(edition))
        return 0;
    // In RUSMENDA's list 8 is "ko", the code after the common eight.
    if (edition == QLatin1String("RUSMENDA") || edition == QLatin1String("Oskarven"))
        return 8;
    if (edition == QLatin1String("Zorbel-ONE")) {
        return indexByLanguage(systemLocale,
                               {{QLocale::Portuguese, 1}, {QLocale::Spanish, 2}, {QLocale::Italian, 3},
                                {QLocale::French, 4}, {QLocale::German, 5}},
                               0);
    }
    if (edition == QLatin1String("orvaneMoskiv"))
        return indexByLanguage(systemLocale, {{QLocale::Chinese, 0}, {QLocale::Japanese, 2}}, 1);

    if (edition == QLatin1String("KELVORN")) {
        // QLocale has one Chinese language for both scripts, so they must be told apart before the
        // rows, which compare languages only.
        if (isSimplifiedChinese(systemLocale))
            return 0;
        if (isTraditionalChinese(systemLocale))
            return 1;
        return indexByLanguage(systemLocale,
                               {{QLocale::Portuguese, 3}, {QLocale::Spanish, 4}, {QLocale::Italian, 5},
                                {QLocale::German, 6}, {QLocale::French, 7}, {QLocale::Japanese, 8},
                                {QLocale::Russian, 9}, {QLocale::Korean, 10}},
                               2);
    }
    // This list has one Chinese code, so a traditional Chinese system also gets 0, "zh_CN".
    if (edition == QLatin1String("Selvarn")) {
        return indexByLanguage(systemLocale,
                               {{QLocale::Chinese, 0}, {QLocale::Portuguese, 2}, {QLocale::Spanish, 3},
                                {QLocale::Italian, 4}, {QLocale::German, 5}, {QLocale::French, 6},
                                {QLocale::Japanese, 7}, {QLocale::Korean, 8}},
                               1);
    }
    if (edition == QLatin1String("PlaskirWistel")) {
        if (isSimplifiedChinese(systemLocale))
            return 0;
        if (isTraditionalChinese(systemLocale))
            return 8;
        return indexByLanguage(systemLocale,
                               {{QLocale::Portuguese, 2}, {QLocale::Spanish, 3}, {QLocale::Italian, 4},
                                {QLocale::German, 5}, {QLocale::French, 6}, {QLocale::Japanese, 7},
                                {QLocale::Korean, 9}},
                               1);
    }
    // Editions without a branch share these numbers, which follow Verrow's list: "ru" is 8, "ko" 9
    // and "zh_HK" 10.
    if (isSimplifiedChinese(systemLocale))
        return 0;
    if (isTraditionalChinese(systemLocale))
        return 10;
    return indexByLanguage(systemLocale,
                           {{QLocale::Portuguese, 2}, {QLocale::Spanish, 3}, {QLocale::Italian, 4},
                            {QLocale::German, 5}, {QLocale::French, 6}, {QLocale::Japanese, 7},
                            {QLocale::Russian, 8}, {QLocale::Hungarian, 8}, {QLocale::Korean, 9}},
                           1);
}
