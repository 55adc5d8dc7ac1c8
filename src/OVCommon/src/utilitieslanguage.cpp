#include "configfile.h"
#include "languagetables.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QHash>

namespace {
// The stored language index, read once per run.
bool languageLoaded = false;
int languageIndex = -1;

// Each edition numbers its own list, so the language is kept as its code as well, with the edition
// that stored it: an index written by another edition means another language here.
const QString indexKey = QStringLiteral("OrvaneLanguage/language");
const QString codeKey = QStringLiteral("OrvaneLanguage/languageCode");
const QString editionKey = QStringLiteral("OrvaneLanguage/languageEdition");
// The code another edition stored, of a language this one cannot show; empty when the stored
// language is one of this edition's.
QString standInFor;

void storeLanguage(const QString &edition, int index)
{
    // The index this edition shows in place of another edition's language is not stored over it: that
    // edition still finds its user's choice.
    if (!standInFor.isEmpty() && languageLoaded && index == languageIndex
        && ConfigFile::value(codeKey, QString()).toString() == standInFor)
        return;
    standInFor.clear();
    languageIndex = index;
    languageLoaded = true;
    ConfigFile::setValue(indexKey, index);
    ConfigFile::setValue(editionKey, edition);
    const QString code = index < 0 ? QString() : LanguageTables::localeCode(edition, Utilities::getCurrentDevice(), index);
    if (code.isEmpty())
        ConfigFile::remove(codeKey);
    else
        ConfigFile::setValue(codeKey, code);
}

// The index this edition reads for the stored one. An index this edition stored, or an earlier version
// stored without its code, is read as it stands. Another edition's is read by its code: at the place
// of that language in this edition's list, and, where the list has no such language, as this
// edition's own first choice (never as an index it has no entry for, nor stored over the other's).
int followStoredCode(const QString &edition, int index)
{
    const QString code = ConfigFile::value(codeKey, QString()).toString();
    if (code.isEmpty()) {
        if (index != -1)
            storeLanguage(edition, index);
        return index;
    }
    if (ConfigFile::value(editionKey, QString()).toString() == edition)
        return index;
    const QString device = Utilities::getCurrentDevice();
    const int own = LanguageTables::indexOfCode(edition, device, code);
    if (own < 0) {
        standInFor = code;
        return LanguageTables::defaultIndex(edition, QLocale::system());
    }
    const bool same = LanguageTables::isListed(edition, device, index) && LanguageTables::localeCode(edition, device, index) == code;
    storeLanguage(edition, same ? index : own);
    return same ? index : own;
}

int regionalIndex(const QHash<QString, int> &indexes, const QString &edition)
{
    return indexes.value(edition, -1);
}
}

int Utilities::getLanguage(const QString &edition)
{
    if (!languageLoaded) {
        languageIndex = followStoredCode(edition, ConfigFile::value(indexKey, -1).toInt());
        languageLoaded = true;
    }
    if (languageIndex != -1)
        return languageIndex;
    const int index = LanguageTables::defaultIndex(edition, QLocale::system());
    storeLanguage(edition, index);
    return index;
}

void Utilities::saveLanguage(int index)
{
    storeLanguage(OVCoreConfiguration::getSoftwareUUID(), index);
}

QString Utilities::getLanguageString(const QString &edition)
{
    const int index = getLanguage(edition);
    return LanguageTables::localeCode(edition, getCurrentDevice(), index);
}

QString Utilities::getTranslatedFileName(const QString &edition)
{
    const int index = getLanguage(edition);
    return LanguageTables::fileCode(edition, getCurrentDevice(), index);
}

QString Utilities::getLanguageStringName(const QString &edition)
{
    const QString stored = ConfigFile::value("OrvaneLanguage/languageString", QString()).toString();
    return stored.isEmpty() ? getLanguageString(edition) : stored;
}

void Utilities::saveLanguageStringName(const QString &languageString)
{
    ConfigFile::setValue("OrvaneLanguage/languageString", languageString);
}

int Utilities::getEnglishCode(const QString &edition)
{
    static const QHash<QString, int> indexes = {{"KELVORN", 2}};
    return regionalIndex(indexes, edition);
}

int Utilities::getSimplifiedChineseCode(const QString &edition)
{
    static const QHash<QString, int> indexes = {{"Verrow", 0}, {"KELVORN", 0}};
    return regionalIndex(indexes, edition);
}

int Utilities::getTraditionalChinesesCode(const QString &edition)
{
    static const QHash<QString, int> indexes = {{"KELVORN", 1}};
    return regionalIndex(indexes, edition);
}

int Utilities::getRussianCode(const QString &edition)
{
    static const QHash<QString, int> indexes = {{"KELVORN", 9}};
    return regionalIndex(indexes, edition);
}

bool Utilities::isSceneNameExist(const QString &key, const QString &text)
{
    return LanguageUtilities::instance()->isTranslationExist(key, text);
}

QString Utilities::getCurrentLanguageSceneName(const QString &key, const QString &defaultText)
{
    return LanguageUtilities::instance()->getTranslation(key, defaultText);
}

QString Utilities::navigationRefusal()
{
    return LanguageUtilities::instance()->getTranslation(
        QStringLiteral("Conditions not met; there's only one page, this plugin cannot be added!"),
        QStringLiteral("条件不符合，当前只有一页，不能添加此插件！"));
}
