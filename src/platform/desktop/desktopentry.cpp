#include "desktopentry.h"

#include "desktoplog.h"
#include "xdgapplications.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {
QString unescapeValue(const QString &value)
{
    QString result;
    result.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != '\\' || i + 1 >= value.size()) {
            result += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': result += ' '; break;
        case 'n': result += '\n'; break;
        case 't': result += '\t'; break;
        case 'r': result += '\r'; break;
        case '\\': result += '\\'; break;
        default: result += '\\'; result += next; break;
        }
    }
    return result;
}

QStringList splitList(const QString &value)
{
    QStringList items;
    for (const QString &item : value.split(';', Qt::SkipEmptyParts)) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items << trimmed;
    }
    return items;
}
}

DesktopEntry::DesktopEntry(const QString &filePath)
    : m_filePath(filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    bool inMainGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (inMainGroup)
                break;
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            m_valid = m_valid || inMainGroup;
            continue;
        }
        if (!inMainGroup)
            continue;
        const int equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!m_values.contains(key))
            m_values.insert(key, unescapeValue(line.mid(equals + 1).trimmed()));
    }
}

bool DesktopEntry::isValid() const { return m_valid; }
QString DesktopEntry::filePath() const { return m_filePath; }
QString DesktopEntry::type() const { return m_values.value("Type"); }
QString DesktopEntry::name() const { return localized("Name"); }
QString DesktopEntry::icon() const { return m_values.value("Icon"); }
QString DesktopEntry::exec() const { return m_values.value("Exec"); }
QString DesktopEntry::tryExec() const { return m_values.value("TryExec"); }
QStringList DesktopEntry::categories() const { return splitList(m_values.value("Categories")); }
QStringList DesktopEntry::mimeTypes() const { return splitList(m_values.value("MimeType")); }

bool DesktopEntry::isHidden() const
{
    return m_values.value("NoDisplay").compare("true", Qt::CaseInsensitive) == 0
        || m_values.value("Hidden").compare("true", Qt::CaseInsensitive) == 0;
}

bool DesktopEntry::isApplication() const
{
    return m_valid && type() == QLatin1String("Application");
}

QString DesktopEntry::localized(const QString &key) const
{
    const QString locale = QLocale().name(); // ll_CC
    const QString language = locale.section('_', 0, 0);
    for (const QString &candidate : {key + "[" + locale + "]", key + "[" + language + "]", key}) {
        const auto it = m_values.constFind(candidate);
        if (it != m_values.constEnd() && !it.value().isEmpty())
            return it.value();
    }
    return {};
}

QString DesktopEntry::executablePath() const
{
    const QStringList parts = splitExec(exec());
    return parts.isEmpty() ? QString() : programPath(parts.first());
}

QString DesktopEntry::programPath(const QString &program)
{
    if (program.isEmpty())
        return {};
    if (program.contains('/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QStringList DesktopEntry::splitExec(const QString &exec, bool *ok)
{
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool hasArgument = false;
    bool valid = true;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                current += exec.at(++i);
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = true;
            hasArgument = true;
        } else if (c == ' ' || c == '\t') {
            if (hasArgument)
                arguments << current;
            current.clear();
            hasArgument = false;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (quoted)
        valid = false;
    else if (hasArgument)
        arguments << current;
    if (ok)
        *ok = valid;
    return valid ? arguments : QStringList();
}

QStringList DesktopEntry::commandLine(const QStringList &urls) const
{
    bool ok = false;
    const QStringList parts = splitExec(exec(), &ok);
    if (!ok || parts.isEmpty())
        return {};

    auto toFile = [](const QString &item) {
        const QUrl url(item);
        return url.isLocalFile() ? url.toLocalFile() : item;
    };

    QStringList command;
    bool usedUrls = false;
    for (const QString &part : parts) {
        if (part == QLatin1String("%U") || part == QLatin1String("%F")) {
            for (const QString &item : urls)
                command << (part == QLatin1String("%F") ? toFile(item) : item);
            usedUrls = true;
            continue;
        }
        if (part == QLatin1String("%i")) {
            if (!icon().isEmpty())
                command << "--icon" << icon();
            continue;
        }
        QString expanded;
        for (int i = 0; i < part.size(); ++i) {
            if (part.at(i) != '%' || i + 1 >= part.size()) {
                expanded += part.at(i);
                continue;
            }
            const QChar code = part.at(++i);
            switch (code.unicode()) {
            case '%': expanded += '%'; break;
            case 'u': if (!urls.isEmpty()) expanded += urls.first(); usedUrls = true; break;
            case 'f': if (!urls.isEmpty()) expanded += toFile(urls.first()); usedUrls = true; break;
            case 'c': expanded += name(); break;
            case 'k': expanded += m_filePath; break;
            default: break; // deprecated or unknown codes expand to nothing
            }
        }
        if (!expanded.isEmpty() || !part.contains('%'))
            command << expanded;
    }
    // An Exec without a field code for files still gets what it is asked to open.
    if (!usedUrls)
        command << urls;
    return command;
}

bool DesktopEntry::isTrusted() const
{
    const QFileInfo info(m_filePath);
    if (!info.isFile())
        return false;
    if (info.isExecutable())
        return true;
    // The entry as named (a link placed in the folder) or the file it resolves to.
    const QString named = QDir::cleanPath(info.absoluteFilePath());
    const QString resolved = info.canonicalFilePath();
    for (const QString &folder : XdgApplications::applicationFolders()) {
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        if (named.startsWith(QDir::cleanPath(folder) + '/')
            || (!canonicalFolder.isEmpty() && resolved.startsWith(canonicalFolder + '/')))
            return true;
    }
    return false;
}

bool DesktopEntry::launch(const QStringList &urls) const
{
    if (!isTrusted()) {
        qCWarning(lcDesktop) << "DesktopEntry: refusing to run an entry outside the applications folders that is not"
                   << "executable:" << m_filePath;
        return false;
    }
    QStringList command = commandLine(urls);
    if (command.isEmpty()) {
        qCWarning(lcDesktop) << "DesktopEntry: no command in" << m_filePath;
        return false;
    }
    const QString program = command.takeFirst();
    if (!QProcess::startDetached(program, command, QString())) {
        qCCritical(lcDesktop) << "DesktopEntry: cannot start" << program << command;
        return false;
    }
    return true;
}

bool DesktopEntry::isDesktopFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.suffix() == QLatin1String("desktop");
}
