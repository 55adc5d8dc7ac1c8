#include "autostartentry.h"

#include "desktopentry.h"
#include "desktoplog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {
// Characters that make an Exec argument need quotes.
const QString reservedCharacters = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Characters escaped by a backslash inside quotes.
const QString quotedEscapes = QStringLiteral("\"`$\\");
}

AutostartEntry::AutostartEntry(const QString &name)
    : m_name(name)
{
}

QString AutostartEntry::filePath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/" + m_name
           + ".desktop";
}

bool AutostartEntry::exists() const
{
    return QFileInfo::exists(filePath());
}

bool AutostartEntry::startsAtLogin() const
{
    if (!exists())
        return false;
    const DesktopEntry entry(filePath());
    if (!entry.isValid())
        return false;
    if (!entry.tryExec().isEmpty() && DesktopEntry::programPath(entry.tryExec()).isEmpty())
        return false;
    return !entry.executablePath().isEmpty();
}

QStringList AutostartEntry::arguments() const
{
    if (!exists())
        return {};
    bool ok = false;
    const QStringList parts = DesktopEntry::splitExec(DesktopEntry(filePath()).exec(), &ok);
    return ok ? parts.mid(1) : QStringList();
}

QString AutostartEntry::execArgument(const QString &argument)
{
    QString text = argument;
    text.replace('%', QLatin1String("%%"));
    const bool needsQuotes = text.isEmpty()
                             || std::any_of(text.cbegin(), text.cend(),
                                            [](QChar c) { return reservedCharacters.contains(c); });
    if (needsQuotes) {
        QString quoted;
        for (const QChar c : text) {
            if (quotedEscapes.contains(c))
                quoted += '\\';
            quoted += c;
        }
        text = '"' + quoted + '"';
    }
    // Exec is a string value: its backslashes are escaped once more.
    return text.replace('\\', QLatin1String("\\\\"));
}

QString AutostartEntry::stringValue(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c; break;
        }
    }
    // A reader trims the value: blanks at its ends are written as \s.
    if (escaped.startsWith(' '))
        escaped.replace(0, 1, QLatin1String("\\s"));
    if (escaped.endsWith(' '))
        escaped.replace(escaped.size() - 1, 1, QLatin1String("\\s"));
    return escaped;
}

bool AutostartEntry::install(const QString &program, const QStringList &arguments, const QString &displayName) const
{
    QStringList exec{execArgument(program)};
    for (const QString &argument : arguments)
        exec.append(execArgument(argument));
    // TryExec: once the program is gone, the desktop skips the entry instead of starting nothing.
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nTryExec=%2\nExec=%3\n"
                                        "Terminal=false\nX-GNOME-Autostart-enabled=true\n")
                             .arg(stringValue(displayName), stringValue(program), exec.join(' '));
    const QString path = filePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(lcDesktop) << "Cannot create the autostart folder of" << path;
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so a full disk shows in the count written and the old entry stays.
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        qCWarning(lcDesktop) << "Cannot write the autostart entry" << path << file.errorString();
        return false;
    }
    return true;
}

bool AutostartEntry::remove() const
{
    const QString path = filePath();
    if (QFile::exists(path) && !QFile::remove(path)) {
        qCWarning(lcDesktop) << "Cannot remove the autostart entry" << path;
        return false;
    }
    return true;
}
