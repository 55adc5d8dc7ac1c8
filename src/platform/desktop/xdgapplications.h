#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The applications installed as XDG desktop entries, and the default handlers of mimeapps.list.
class XdgApplications
{
public:
    // The applications folders, in lookup order: $XDG_DATA_HOME/applications, then $XDG_DATA_DIRS.
    static QStringList applicationFolders();
    // Paths of the shown application entries directly in one folder, sorted by file name ignoring case.
    static QStringList listFolder(const QString &folder);
    // Shown application entries of all folders; an id found in an earlier folder hides later ones.
    static QStringList installedApplications();
    // Path of the entry with this desktop-file id, searched in the applications folders.
    static QString locate(const QString &desktopId);
    // Entries that declare themselves web browsers (category WebBrowser or an http(s) handler).
    static QStringList webBrowsers();
    // Path of the default handler entry for a MIME type or "x-scheme-handler/<scheme>"; empty when none.
    static QString defaultHandler(const QString &mimeType);
    // The entry that handles a MIME type: its default handler, or else the first installed
    // application that declares the type; empty when none does.
    static QString handler(const QString &mimeType);

private:
    static QStringList mimeappsFiles();
};
