/*
 * Turns a stored key name into the word shown in the user's language. The lookup strips an "L-" or
 * "R-" side prefix, finds the rest in a hash over the static rows, picks the language's column and
 * has sided put the side back. The overloads without a language use the current one of
 * LanguageUtilities.
 */
#include "hotkeykeynames.h"

#include "languageutilities.h"

#include <QHash>

namespace {
// One key whose name is not the same in every language: its stored name, then English, German and
// French. Keys not listed (letters, digits, F-keys, punctuation, the numeric pad) read the same.
struct KeyNameRow
{
    const char *stored;
    const char *english;
    const char *german;
    const char *french;
};

const KeyNameRow rows[] = {
    {"Tap", "Tab", "Tab", "Tab"},
    {"Space", "Space", "Leertaste", "Espace"},
    {"Esc", "Esc", "Esc", "Échap"},
    {"Return", "Return", "Eingabe", "Entrée"},
    {"Backspace", "Backspace", "Rücktaste", "Retour arrière"},
    {"Home", "Home", "Pos1", "Début"},
    {"End", "End", "Ende", "Fin"},
    {"PgUp", "PgUp", "Bild auf", "Page préc."},
    {"PgDown", "PgDown", "Bild ab", "Page suiv."},
    // The key of that code is Insert on this desktop's keyboards.
    {"Help", "Insert", "Einfg", "Inser"},
    {"Del", "Del", "Entf", "Suppr"},
    {"CapsLock", "CapsLock", "Feststelltaste", "Verr. maj"},
    {"Shift", "Shift", "Umschalt", "Maj"},
    {"Control", "Control", "Strg", "Ctrl"},
    {"Option", "Alt", "Alt", "Alt"},
    {"Command", "Super", "Super", "Super"},
    {"VolumeUp", "Volume up", "Lauter", "Volume +"},
    {"VolumeDown", "Volume down", "Leiser", "Volume -"},
    {"Mute", "Mute", "Stumm", "Muet"},
};

enum Column { English, German, French };

// Matches by prefix, so "fr" and "fr_FR" both give French; an empty or other code gives English.
Column columnOf(const QString &language)
{
    if (language.startsWith(QLatin1String("de")))
        return German;
    if (language.startsWith(QLatin1String("fr")))
        return French;
    return English;
}

const char *nameIn(const KeyNameRow &row, Column column)
{
    switch (column) {
    case German: return row.german;
    case French: return row.french;
    case English: break;
    }
    return row.english;
}

const QHash<QString, const KeyNameRow *> &table()
{
    // Built once on first use. The pointers stay valid because rows is static, and stored names
    // must be unique, since a later duplicate would replace the earlier row.
    static const QHash<QString, const KeyNameRow *> byName = [] {
        QHash<QString, const KeyNameRow *> built;
        for (const KeyNameRow &row : rows)
            built.insert(QString::fromUtf8(row.stored), &row);
        return built;
    }();
    return byName;
}

// "L-" and "R-" name the left and right key of a pair.
QString sided(const QString &key, bool right, Column column)
{
    // German and French put the side after the word: "L-Command" in German reads "Super links",
    // "R-Shift" in French "Maj droite". English keeps the prefix, so "R-Option" reads "R-Alt".
    switch (column) {
    case German: return key + (right ? QStringLiteral(" rechts") : QStringLiteral(" links"));
    case French: return key + (right ? QStringLiteral(" droite") : QStringLiteral(" gauche"));
    case English: break;
    }
    return (right ? QStringLiteral("R-") : QStringLiteral("L-")) + key;
}
}

QString HotkeyKeyNames::shown(const QString &name)
{
    return shown(name, LanguageUtilities::instance()->languageString);
}

QStringList HotkeyKeyNames::shown(const QStringList &names)
{
    QStringList shownNames;
    for (const QString &name : names)
        shownNames.append(shown(name));
    return shownNames;
}

QString HotkeyKeyNames::shown(const QString &name, const QString &language)
{
    const Column column = columnOf(language);
    const bool left = name.startsWith(QLatin1String("L-"));
    const bool right = name.startsWith(QLatin1String("R-"));
    // Both prefixes are two characters long, so mid(2) leaves the table's name.
    const QString key = left || right ? name.mid(2) : name;
    const KeyNameRow *row = table().value(key, nullptr);
    // The whole name goes back, prefix included: "L-A" stays "L-A" in German too.
    if (!row)
        return name;
    // The rows are read as UTF-8, which accented words such as "Échap" need.
    const QString word = QString::fromUtf8(nameIn(*row, column));
    return left || right ? sided(word, right, column) : word;
}
