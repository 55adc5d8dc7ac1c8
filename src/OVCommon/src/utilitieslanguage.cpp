#include "configfile.h"
#include "languagetables.h"
#include "languageutilities.h"
#include "utilities.h"

#include <QHash>

namespace {
// The stored language index, read once per run.
bool languageLoaded = false;
int languageIndex = -1;

int regionalIndex(const QHash<QString, int> &indexes, const QString &edition)
{
    return indexes.value(edition, -1);
}
}

int Utilities::getLanguage(const QString &edition)
{
    if (!languageLoaded) {
        languageIndex = ConfigFile::value("OrvaneLanguage/language", -1).toInt();
        languageLoaded = true;
    }
    if (languageIndex != -1)
        return languageIndex;
    const int index = LanguageTables::defaultIndex(edition, QLocale::system());
    saveLanguage(index);
    return index;
}

void Utilities::saveLanguage(int index)
{
    languageIndex = index;
    languageLoaded = true;
    ConfigFile::setValue("OrvaneLanguage/language", index);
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
