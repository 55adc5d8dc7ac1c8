#pragma once

#include <QString>
#include <QStringList>

// The names a user reads for the hotkey table's key names, in the interface's language: this
// desktop's keys ("Command" is Super, "Option" is Alt, "Help" is Insert), German and French
// keyboards' own words, English in every other language. Only for showing: stored hotkeys and the
// picker's answers keep the table's names ("Tap" for Tab).
class HotkeyKeyNames
{
public:
    // The shown name in the current language.
    static QString shown(const QString &name);
    static QStringList shown(const QStringList &names);
    // The shown name in the language given ("de", "fr_FR"); a name the table lacks is shown as it is.
    static QString shown(const QString &name, const QString &language);
};
