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
    // The "file:" address of a local page.
    static QString url(const QString &pagePath);
};
