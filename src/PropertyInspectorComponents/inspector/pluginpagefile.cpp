/*
 * Finds the HTML page a plugin's manifest names for an action and accepts it only as an existing
 * file inside the plugin's folder. Each failed check gives an empty string, so callers need to
 * test just for that.
 */
#include "pluginpagefile.h"

#include "pluginfolderscheme.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {
// An action's own page wins over the manifest's common one, which is used when the action is not
// listed or names no page. Only the first entry with a matching UUID counts.
QString relativePath(const QJsonObject &manifest, const QString &actionUUID)
{
    const QString key = QStringLiteral("PropertyInspectorPath");
    for (const QJsonValue &action : manifest.value(QStringLiteral("Actions")).toArray()) {
        const QJsonObject entry = action.toObject();
        if (entry.value(QStringLiteral("UUID")).toString() != actionUUID)
            continue;
        const QString own = entry.value(key).toString();
        if (!own.isEmpty())
            return own;
        break;
    }
    return manifest.value(key).toString();
}
}

QString PluginPageFile::path(const QString &pluginFolder, const QJsonObject &manifest, const QString &actionUUID)
{
    if (pluginFolder.isEmpty() || manifest.isEmpty())
        return QString();
    const QString relative = relativePath(manifest, actionUUID);
    const QString page = QDir::toNativeSeparators(pluginFolder + "/" + relative);
    if (relative.isEmpty() || !page.endsWith(QLatin1String(".html")))
        return QString();
    // The page must stay inside its plugin's folder, links and ".." resolved.
    const QString folder = QFileInfo(pluginFolder).canonicalFilePath();
    const QFileInfo file(page);
    const QString resolved = file.canonicalFilePath();
    // The slash matters: for folder /p/a, the file /p/ab/x.html starts with /p/a but not with
    // /p/a/. A canonical path is empty when the file does not exist, so that is tested too.
    if (folder.isEmpty() || resolved.isEmpty() || !file.isFile() || !resolved.startsWith(folder + "/"))
        return QString();
    return resolved;
}

QString PluginPageFile::url(const QString &pluginFolder, const QString &pagePath)
{
    return PluginFolderScheme::url(pluginFolder, pagePath);
}
