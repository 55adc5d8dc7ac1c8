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

// Each edition numbers its own list, so the language is kept as its code as well: an index written by
// another edition means another language here.
const QString codeKey = QStringLiteral("OrvaneLanguage/languageCode");

void storeLanguage(const QString &edition, int index)
{
    languageIndex = index;
    languageLoaded = true;
    ConfigFile::setValue("OrvaneLanguage/language", index);
    const QString code = index < 0 ? QString() : LanguageTables::localeCode(edition, Utilities::getCurrentDevice(), index);
    if (code.isEmpty())
        ConfigFile::remove(codeKey);
    else
        ConfigFile::setValue(codeKey, code);
}

// The stored index as this edition numbers the stored language; an index stored without its code
// (by an earlier version) is taken as this edition's and its code stored.
int followStoredCode(const QString &edition, int index)
{
    const QString code = ConfigFile::value(codeKey, QString()).toString();
    if (code.isEmpty()) {
        if (index != -1)
            storeLanguage(edition, index);
        return index;
    }
    const QString device = Utilities::getCurrentDevice();
    const int own = LanguageTables::indexOfCode(edition, device, code);
    if (own < 0 || LanguageTables::localeCode(edition, device, index) == code)
        return index;
    ConfigFile::setValue("OrvaneLanguage/language", own);
    return own;
}

int regionalIndex(const QHash<QString, int> &indexes, const QString &edition)
{
    return indexes.value(edition, -1);
}
}

int Utilities::getLanguage(const QString &edition)
{
    if (!languageLoaded) {
        languageIndex = followStoredCode(edition, ConfigFile::value("OrvaneLanguage/language", -1).toInt());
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
