#pragma once

#include <QString>
#include <QStringList>

// The program's XDG autostart entry ($XDG_CONFIG_HOME/autostart/<name>.desktop): the desktop session
// starts it at login while the file exists and its TryExec, the program, is there.
class AutostartEntry
{
public:
    explicit AutostartEntry(const QString &name);

    QString filePath() const;
    bool exists() const;
    // The entry is there and the programs its TryExec and Exec name are: the desktop starts it at
    // login. An entry left naming a program that was removed does not.
    bool startsAtLogin() const;
    // The arguments after the program in the entry's Exec; empty when there is no entry.
    QStringList arguments() const;
    // Writes the entry through a save file: the old entry stays when writing fails.
    bool install(const QString &program, const QStringList &arguments, const QString &displayName) const;
    // Removes the entry; true when none is left.
    bool remove() const;

    // One Exec argument quoted by the desktop entry rules, then escaped as a string value.
    static QString execArgument(const QString &argument);
    // A text escaped as a desktop entry's string value.
    static QString stringValue(const QString &text);

private:
    QString m_name;
};
