#pragma once

#include <QLocale>
#include <QString>

// The editions' language lists: which language a stored index means, and the index a first run
// takes from the system language.
class LanguageTables
{
public:
    // The code that makes a translation table current; empty where the edition keeps the current one.
    static QString localeCode(const QString &edition, const QString &currentDevice, int index);
    // The code naming localised files; never empty.
    static QString fileCode(const QString &edition, const QString &currentDevice, int index);
    // The index of the language of that code in the edition's own list (0 for the one language of an
    // edition that has one for every index); -1 when it has none.
    static int indexOfCode(const QString &edition, const QString &currentDevice, const QString &code);
    // Whether the index lies within the edition's own list.
    static bool isListed(const QString &edition, const QString &currentDevice, int index);
    // The index chosen while none is stored.
    static int defaultIndex(const QString &edition, const QLocale &systemLocale);
};
