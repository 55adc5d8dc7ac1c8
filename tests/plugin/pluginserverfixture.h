#pragma once

#include "pluginpeerprocess.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class OVPluginServer;

// A plugin as the host knows it: its folder and manifest filed with the manager, a host-issued
// UUID in the plugin table, and the Node.js peer process started with it.
struct TestPlugin
{
    QString folderName;
    QString actionUUID; // an action of the manifest
    QString multiActionUUID; // an action with "SupportedInMultiActions": false
    QString uuid;
    std::unique_ptr<PluginPeerProcess> peer;
};

namespace PluginServerFixture {
// The server singleton on a free port (ORVANE_PLUGIN_PORT=0).
OVPluginServer *server();
// The peer's arguments with the device page token, which its first message then carries, so it may
// also speak as the program's device page; "-token" already among them is kept ("" for none).
QStringList withPageToken(const QStringList &extraArguments);
// The peers below carry the device page token unless extraArguments name another.
// Files a plugin named after the tag and starts its peer; registered when the call returns true.
// pendingWakeUp: the plugin was reloaded after the computer woke.
bool startPlugin(TestPlugin &plugin, const QString &tag, const QStringList &extraArguments = {},
                 const QJsonObject &extraManifest = {}, bool pendingWakeUp = false);
// A new entry and peer for the plugin's filed manifest; registered when the call returns true.
bool connectPlugin(TestPlugin &plugin, const QStringList &extraArguments = {}, bool pendingWakeUp = false);
// A peer connected without registering.
std::unique_ptr<PluginPeerProcess> startUnregistered(const QStringList &extraArguments = {});
// A property inspector page registered under a UUID the host issued.
std::unique_ptr<PluginPeerProcess> startInspector(QString *uuid);
}
