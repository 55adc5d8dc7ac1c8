#include "pluginnewmarks.h"

#include "utilities.h"

#include <QDir>
#include <QFile>

namespace {
QString marksPath()
{
    const QString folder = Utilities::getOrvaneConfigPath();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/PluginsConfig.plist");
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    return path;
}

QString key(const QString &pluginFolder, const QString &actionUuid)
{
    return pluginFolder + QLatin1Char('/') + actionUuid;
}
}

PluginNewMarks::PluginNewMarks()
    : m_settings(marksPath(), QSettings::IniFormat)
{
}

bool PluginNewMarks::markUnseen(const QString &pluginFolder, const QString &actionUuid)
{
    const QString name = key(pluginFolder, actionUuid);
    // Written back by the settings object from the event loop: one write for a whole listing.
    if (!m_settings.contains(name))
        m_settings.setValue(name, true);
    return m_settings.value(name, false).toBool();
}

bool PluginNewMarks::isNew(const QString &pluginFolder, const QString &actionUuid) const
{
    return m_settings.value(key(pluginFolder, actionUuid), false).toBool();
}

void PluginNewMarks::markSeen(const QString &pluginFolder, const QString &actionUuid)
{
    const QString name = key(pluginFolder, actionUuid);
    // Called while a row is painted: the settings object writes the change later, from the event loop.
    if (m_settings.value(name, false).toBool())
        m_settings.setValue(name, false);
}

void PluginNewMarks::removePlugin(const QString &pluginFolder)
{
    m_settings.remove(pluginFolder);
    m_settings.sync();
}
