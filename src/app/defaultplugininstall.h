#pragma once

#include <QString>

// The plugins an edition ships in its default data: copied into the user's plugins folder, with
// their store cache entries, on a first run or after an update.
class DefaultPluginInstall
{
public:
    // Whether this start installs them: before the default profiles were copied or after a version
    // change, for the editions that ship them; otherwise while the second copy flag is unset.
    static bool isDue(const QString &edition, bool versionChanged);
    // Copies <defaultData>/defaultPlugins into the plugins folder and merges
    // <defaultData>/defaultPluginsCache.json into the store cache; nothing without that folder.
    static void install(const QString &defaultData);
};
