/*
 * Files a one-action plugin on disk and with the plugin manager, and feeds messages straight into
 * the plugin server's handler. The UUID that file returns is what the caller puts in the
 * registerPlugin message it passes to send, so file comes first.
 */
#include "fuzzplugin.h"

#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdlib>

namespace FuzzPlugin {
QString file(const QString &folderName, const QString &actionUUID)
{
    const QJsonObject manifest{{"Actions", QJsonArray{QJsonObject{{"UUID", actionUUID}}}}};
    const QString folder = Utilities::getAppDataLocation() + "/plugins/" + folderName;
    QDir().mkpath(folder);
    QFile file(folder + "/manifest.json");
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(QJsonDocument(manifest).toJson());
    // Closing flushes the manifest, so it is complete on disk before the manager hears of the
    // plugin.
    file.close();
    OVPluginManager *manager = OVPluginManager::instance();
    manager->addUserPlugin(folderName, manifest);
    PluginCode entry;
    entry.pluginUUID = manager->getPluginUUID();
    entry.fileName = folderName;
    entry.pluginPath = QDir::toNativeSeparators(folder);
    manager->setPluginCode(entry.pluginUUID, entry);
    return entry.pluginUUID;
}

void send(QWebSocket &connection, const QJsonObject &message)
{
    OVPluginServer::instance()->onTextMessageReceived(&connection, QString::fromUtf8(QJsonDocument(message).toJson()));
}
}
