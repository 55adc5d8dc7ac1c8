#pragma once

#include <QList>
#include <QString>

// One entry of the language box: the language's own name and the translation file it means.
struct SettingLanguage
{
    QString name;
    QString fileCode; // "<fileCode>.json" among the translation files
};

// The language box of each edition: its entries in index order (the index is what is stored) and
// the entry chosen when the box is built.
class SettingLanguageList
{
public:
    static QList<SettingLanguage> entries(const QString &edition, const QString &currentModel);
    // The index selected and stored when the box is built; may lie outside the list where the
    // edition takes the stored index unchecked.
    static int initialIndex(const QString &edition, const QString &currentModel, int storedIndex);
};
