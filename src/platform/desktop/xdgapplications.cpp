#include "xdgapplications.h"

#include "desktopentry.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSet>

namespace {
QStringList envFolders(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    QStringList folders;
    for (const QString &folder : (value.isEmpty() ? fallback : value).split(':', Qt::SkipEmptyParts))
        folders << QDir::cleanPath(folder);
    return folders;
}

QString dataHome()
{
    const QString value = qEnvironmentVariable("XDG_DATA_HOME");
    return value.isEmpty() ? QDir::homePath() + "/.local/share" : QDir::cleanPath(value);
}

QString configHome()
{
    const QString value = qEnvironmentVariable("XDG_CONFIG_HOME");
    return value.isEmpty() ? QDir::homePath() + "/.config" : QDir::cleanPath(value);
}

// The ;-separated ids of one key in one group of a mimeapps.list file.
QStringList readIds(const QString &file, const QString &group, const QString &key)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine()).trimmed();
        if (line.startsWith('[')) {
            inGroup = line == "[" + group + "]";
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inGroup || equals <= 0 || line.left(equals).trimmed() != key)
            continue;
        QStringList ids;
        for (const QString &id : line.mid(equals + 1).split(';', Qt::SkipEmptyParts)) {
            if (!id.trimmed().isEmpty())
                ids << id.trimmed();
        }
        return ids;
    }
    return {};
}
}

QStringList XdgApplications::applicationFolders()
{
    QStringList folders{dataHome() + "/applications"};
    for (const QString &folder : envFolders("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        folders << folder + "/applications";
    folders.removeDuplicates();
    return folders;
}

QStringList XdgApplications::listFolder(const QString &folder)
{
    QStringList paths;
    const QDir dir(folder);
    if (!dir.exists())
        return paths;
    const QFileInfoList files =
        dir.entryInfoList({"*.desktop"}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : files) {
        const DesktopEntry entry(info.absoluteFilePath());
        if (entry.isApplication() && !entry.isHidden())
            paths << info.absoluteFilePath();
    }
    return paths;
}

QStringList XdgApplications::installedApplications()
{
    QStringList paths;
    QSet<QString> seenIds;
    for (const QString &folder : applicationFolders()) {
        const QDir dir(folder);
        if (!dir.exists())
            continue;
        const QFileInfoList files =
            dir.entryInfoList({"*.desktop"}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &info : files) {
            if (seenIds.contains(info.fileName()))
                continue;
            seenIds.insert(info.fileName());
            const DesktopEntry entry(info.absoluteFilePath());
            if (entry.isApplication() && !entry.isHidden())
                paths << info.absoluteFilePath();
        }
    }
    return paths;
}

QString XdgApplications::locate(const QString &desktopId)
{
    if (desktopId.isEmpty() || desktopId.contains('/'))
        return {};
    for (const QString &folder : applicationFolders()) {
        const QString path = folder + "/" + desktopId;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QStringList XdgApplications::webBrowsers()
{
    QStringList browsers;
    for (const QString &path : installedApplications()) {
        const DesktopEntry entry(path);
        const QStringList mimeTypes = entry.mimeTypes();
        if (entry.categories().contains("WebBrowser")
            || mimeTypes.contains("x-scheme-handler/http") || mimeTypes.contains("x-scheme-handler/https"))
            browsers << path;
    }
    return browsers;
}

QString XdgApplications::handler(const QString &mimeType)
{
    const QString chosen = defaultHandler(mimeType);
    if (!chosen.isEmpty())
        return chosen;
    for (const QString &path : installedApplications()) {
        if (DesktopEntry(path).mimeTypes().contains(mimeType))
            return path;
    }
    return {};
}

QStringList XdgApplications::mimeappsFiles()
{
    QStringList desktops;
    for (const QString &desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
        desktops << desktop.toLower();

    QStringList files;
    auto addFolder = [&](const QString &folder) {
        for (const QString &desktop : desktops)
            files << folder + "/" + desktop + "-mimeapps.list";
        files << folder + "/mimeapps.list";
    };
    addFolder(configHome());
    for (const QString &folder : envFolders("XDG_CONFIG_DIRS", "/etc/xdg"))
        addFolder(folder);
    addFolder(dataHome() + "/applications");
    for (const QString &folder : envFolders("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        addFolder(folder + "/applications");
    return files;
}

QString XdgApplications::defaultHandler(const QString &mimeType)
{
    for (const QString &file : mimeappsFiles()) {
        for (const QString &id : readIds(file, "Default Applications", mimeType)) {
            const QString path = locate(id);
            if (!path.isEmpty() && DesktopEntry(path).isApplication())
                return path;
        }
    }
    return {};
}
