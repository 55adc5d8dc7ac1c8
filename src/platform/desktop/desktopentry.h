#pragma once

#include <QString>
#include <QStringList>

// One XDG desktop entry (.desktop file): its name, icon and command, and how to launch it.
class DesktopEntry
{
public:
    // Reads the [Desktop Entry] group of the file; isValid() is false when it has none.
    explicit DesktopEntry(const QString &filePath);

    bool isValid() const;
    QString filePath() const;
    QString type() const;
    // Name in the current locale (Name[ll_CC], Name[ll], then Name).
    QString name() const;
    QString icon() const;
    QString exec() const;
    // The program whose presence the entry depends on; empty when it names none.
    QString tryExec() const;
    QStringList categories() const;
    QStringList mimeTypes() const;
    // NoDisplay or Hidden set: not shown in application lists.
    bool isHidden() const;
    bool isApplication() const;
    // The program of Exec, looked up on PATH when it has no folder; empty when not found.
    QString executablePath() const;

    // Splits Exec into program and arguments and expands the field codes with the given URLs or
    // files; empty when Exec is empty or cannot be parsed. No shell is involved.
    QStringList commandLine(const QStringList &urls) const;
    // An entry that may be run: one in an applications folder, or a file with the executable bit
    // (the rule desktop environments apply to launchers found elsewhere).
    bool isTrusted() const;
    // Starts the command detached; false (logged) when the entry is not trusted or cannot be started.
    bool launch(const QStringList &urls = {}) const;

    static bool isDesktopFile(const QString &path);
    // The executable file a program named in an entry stands for, looked up on PATH when it has no
    // folder; empty when there is none.
    static QString programPath(const QString &program);
    // Splits an Exec value by the quoting rules of the desktop entry format.
    static QStringList splitExec(const QString &exec, bool *ok = nullptr);

private:
    QString localized(const QString &key) const;

    QString m_filePath;
    QHash<QString, QString> m_values;
    bool m_valid = false;
};
