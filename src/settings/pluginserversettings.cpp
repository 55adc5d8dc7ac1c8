/*
 * Each call asks ConfigFile anew for its limit and passes the default beside the key; nothing is
 * kept here, so callers hold the only copy.
 */
#include "pluginserversettings.h"

#include "configfile.h"

int PluginServerSettings::maxUnregisteredConnections()
{
    return ConfigFile::positiveValue(QStringLiteral("PluginServer/MaxUnregisteredConnections"), 64);
}

int PluginServerSettings::registrationTimeoutMs()
{
    return ConfigFile::positiveValue(QStringLiteral("PluginServer/RegistrationTimeout"), 10000);
}

int PluginServerSettings::firstMessageTimeoutMs()
{
    return ConfigFile::positiveValue(QStringLiteral("PluginServer/FirstMessageTimeout"), 3000);
}
