#pragma once

#include <QSettings>
#include <QString>

// The "new" marks of plugin actions in PluginsConfig.plist (INI): one group per plugin folder, one
// bool per action UUID, true until the user has seen the action. One settings object per library.
class PluginNewMarks
{
public:
    // The file in the configuration folder, created empty when missing.
    PluginNewMarks();

    // Marks the action new unless it has a mark; the mark.
    bool markUnseen(const QString &pluginFolder, const QString &actionUuid);
    bool isNew(const QString &pluginFolder, const QString &actionUuid) const;
    // Written only when the mark changes.
    void markSeen(const QString &pluginFolder, const QString &actionUuid);
    void removePlugin(const QString &pluginFolder);

private:
    mutable QSettings m_settings;
};
