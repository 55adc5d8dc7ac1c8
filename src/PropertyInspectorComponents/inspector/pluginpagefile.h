#pragma once

#include <QJsonObject>
#include <QString>

// Where a plugin action's settings page is: the "PropertyInspectorPath" of the action in the
// plugin's manifest, or the manifest's own.
class PluginPageFile
{
public:
    // The page's absolute path: an existing ".html" file that resolves inside the plugin folder;
    // empty otherwise.
    static QString path(const QString &pluginFolder, const QJsonObject &manifest, const QString &actionUUID);
    // The page's address on its plugin folder's own origin: the page reads only that folder and
    // keeps storage of its own.
    static QString url(const QString &pluginFolder, const QString &pagePath);
};
