/*
 * Sets up the plugin server for tests and connects peers to it as registered plugins, property
 * inspector pages or bare connections. For a plugin, the manifest is filed and the table entry
 * stored before the process starts, so that its UUID is already known to the manager when it
 * registers. Both registering helpers wait twice: for the peer to report an open connection, then
 * for the manager's entry to hold a socket.
 */
#include "pluginserverfixture.h"

#include "configfile.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QtTest>

namespace PluginServerFixture {

OVPluginServer *server()
{
    // Set before instance() is called, as are both timeouts, so that a server created by that call
    // can find them.
    qputenv("ORVANE_PLUGIN_PORT", "0");
    // Connections the tests keep open without registering outlive a slow run.
    if (ConfigFile::value("PluginServer/RegistrationTimeout", QVariant()).isNull())
        ConfigFile::setValue("PluginServer/RegistrationTimeout", 600000);
    if (ConfigFile::value("PluginServer/FirstMessageTimeout", QVariant()).isNull())
        ConfigFile::setValue("PluginServer/FirstMessageTimeout", 600000);
    return OVPluginServer::instance();
}

QStringList withPageToken(const QStringList &extraArguments)
{
    // Only the flag is looked for, so {"-token", ""} passes through unchanged.
    if (extraArguments.contains("-token"))
        return extraArguments;
    return extraArguments + QStringList{"-token", server()->devicePageToken()};
}

bool startPlugin(TestPlugin &plugin, const QString &tag, const QStringList &extraArguments,
                 const QJsonObject &extraManifest, bool pendingWakeUp)
{
    OVPluginManager *manager = OVPluginManager::instance();
    plugin.folderName = "com.test." + tag + ".ovPlugin";
    plugin.actionUUID = "com.test." + tag + ".action";
    plugin.multiActionUUID = "com.test." + tag + ".multi";
    QJsonObject manifest = extraManifest;
    // Inserted last, this replaces any "Actions" in extraManifest.
    manifest.insert("Actions", QJsonArray{QJsonObject{{"UUID", plugin.actionUUID}},
                                          QJsonObject{{"UUID", plugin.multiActionUUID},
                                                      {"SupportedInMultiActions", false}}});
    manager->addUserPlugin(plugin.folderName, manifest);
    return connectPlugin(plugin, extraArguments, pendingWakeUp);
}

bool connectPlugin(TestPlugin &plugin, const QStringList &extraArguments, bool pendingWakeUp)
{
    OVPluginManager *manager = OVPluginManager::instance();
    plugin.uuid = manager->getPluginUUID();
    // On a reconnect this destroys the earlier peer, and with it the earlier process.
    plugin.peer = std::make_unique<PluginPeerProcess>();
    const QString folder = QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/plugins/" + plugin.folderName);
    PluginCode entry;
    entry.pluginUUID = plugin.uuid;
    entry.fileName = plugin.folderName;
    entry.pluginPath = folder;
    entry.codePath = folder + "/plugin.js";
    entry.process = plugin.peer->process();
    entry.pendingWakeUp = pendingWakeUp;
    manager->setPluginCode(plugin.uuid, entry);

    plugin.peer->start(server()->getServerPort(), plugin.uuid, "registerPlugin", withPageToken(extraArguments));
    if (!plugin.peer->waitForOpen())
        return false;
    QDeadlineTimer deadline(10000);
    // The peer may report the open connection before its registration has been handled, so the
    // socket is polled while the loop runs.
    while (!manager->getPluginCode(plugin.uuid).socket) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(2);
    }
    return true;
}

// Does not wait for the connection; the caller can do that with waitForOpen() or waitForLine().
std::unique_ptr<PluginPeerProcess> startUnregistered(const QStringList &extraArguments)
{
    auto peer = std::make_unique<PluginPeerProcess>();
    peer->start(server()->getServerPort(), QString(), "none", withPageToken(extraArguments));
    return peer;
}

std::unique_ptr<PluginPeerProcess> startInspector(QString *uuid)
{
    OVPluginManager *manager = OVPluginManager::instance();
    *uuid = manager->issuePropertyInspectorUUID();
    auto peer = std::make_unique<PluginPeerProcess>();
    peer->start(server()->getServerPort(), *uuid, "registerPropertyInspector", withPageToken({}));
    // On failure the UUID is already written, and returning nullptr destroys the peer, which ends
    // its process.
    if (!peer->waitForOpen())
        return nullptr;
    QDeadlineTimer deadline(10000);
    while (!manager->getPluginCode(*uuid).socket) {
        if (deadline.hasExpired())
            return nullptr;
        QTest::qWait(2);
    }
    return peer;
}
}
