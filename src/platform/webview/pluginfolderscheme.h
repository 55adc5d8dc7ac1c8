#pragma once

#include <QByteArray>
#include <QString>

// The addresses of plugin folder files for web pages, each folder an origin of its own
// ("orvane-plugin://<id>/<path>"): a page reads the regular files of its own folder and keeps its own
// storage, and neither local files nor another folder's files are within its reach. The web engine
// module serves the scheme.
class PluginFolderScheme
{
public:
    static QByteArray schemeName();
    // The address of the file at path inside folder, served from the folder's own origin; empty when
    // the file is not inside the folder.
    static QString url(const QString &folder, const QString &path);
    // The canonical folder behind an origin id that url() handed out; empty for any other id.
    static QString folderOf(const QString &originId);
};
