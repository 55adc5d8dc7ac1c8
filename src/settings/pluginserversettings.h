#pragma once

// Limits of the plugin server on connections that have not registered, in the main settings file.
class PluginServerSettings
{
public:
    // "PluginServer/MaxUnregisteredConnections", 64 when not set: past it, the oldest connection
    // that has not registered is closed for a new one.
    static int maxUnregisteredConnections();
    // "PluginServer/RegistrationTimeout" in ms, 10000 when not set: a connection that has not
    // registered as a plugin, inspector or the program's device page by then is closed.
    static int registrationTimeoutMs();
    // "PluginServer/FirstMessageTimeout" in ms, 3000 when not set: a connection that has not
    // finished its handshake, or then sent its first message, by then is closed.
    static int firstMessageTimeoutMs();
};
