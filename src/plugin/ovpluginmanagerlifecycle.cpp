// Stopping, restarting and reloading started plugins.
#include "ovpluginmanager.h"
#include "pluginlog.h"

#include "monitorapplicationstool.h"
#include "socketstate.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTimer>

namespace {
constexpr int restartLimit = 50;
const char *const sleepReason = "The computer goes to sleep";

QString folderPrefix(const QString &folder)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absolutePath())) + QDir::separator();
}
}

bool OVPluginManager::removePluginCode(const QString &fileName)
{
    QMutexLocker locker(&releaseMutex);
    if (fileName.isEmpty())
        return false;
    for (auto it = pluginCodes.begin(); it != pluginCodes.end(); ++it) {
        if (it->fileName != fileName)
            continue;
        const PluginCode entry = it.value();
        MonitorApplicationsTool::instance(nullptr)->removeMonitorApplication(entry.pluginUUID);
        pluginCodes.erase(it);
        freeEntry(entry);
        return true;
    }
    return false;
}

int OVPluginManager::stopEntriesUnder(const QString &folder)
{
    const QString prefix = folderPrefix(folder);
    QList<PluginCode> stopped;
    {
        QMutexLocker locker(&releaseMutex);
        for (auto it = pluginCodes.begin(); it != pluginCodes.end();) {
            if (!it->isPropertyInspector && QDir::toNativeSeparators(QDir::cleanPath(it->codePath)).startsWith(prefix)) {
                stopped.append(it.value());
                it = pluginCodes.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const PluginCode &entry : std::as_const(stopped)) {
        MonitorApplicationsTool::instance(nullptr)->removeMonitorApplication(entry.pluginUUID);
        freeEntry(entry);
    }
    return int(stopped.size());
}

void OVPluginManager::onUninstallPlugin(const QString &fileName, const QString &parentFolder)
{
    if (!fileName.isEmpty())
        stopEntriesUnder(parentFolder + "/" + fileName);
}

void OVPluginManager::restartPlugin(const QString &pluginUUID)
{
    queuedRestarts.remove(pluginUUID);
    PluginCode entry;
    {
        QMutexLocker locker(&releaseMutex);
        if (isStopping || !pluginCodes.contains(pluginUUID))
            return;
        entry = pluginCodes.take(pluginUUID);
    }
    MonitorApplicationsTool::instance(nullptr)->removeMonitorApplication(entry.pluginUUID);
    freeEntry(entry);

    if (entry.restartCount >= restartLimit) {
        qCWarning(lcPlugin) << "The plugin" << entry.fileName << "was restarted" << entry.restartCount
                   << "times; it stays stopped";
        return;
    }
    if (!QFileInfo::exists(entry.pluginPath)
        || QDir(entry.pluginPath).absolutePath() + "/" == QFileInfo(entry.codePath).absoluteFilePath())
        return;
    qCInfo(lcPlugin) << "restartPlugin" << entry.pluginPath << entry.restartCount;
    const QJsonObject manifest = Utilities::getManifestJsonData(entry.pluginPath);
    if (manifest.isEmpty())
        return;
    for (auto &pair : userPlugins) {
        if (pair.first == entry.fileName) {
            pair.second = manifest;
            forgetActionIndex();
            break;
        }
    }
    const QFileInfo path(entry.pluginPath);
    emit updatePluginShow(entry.fileName, path.fileName() == entry.fileName ? path.absolutePath() : entry.pluginPath);
    logUnmetVersions(entry.fileName, manifest);
    startPlugin(entry.pluginPath, entry.fileName, manifest, StartKind::Restart, entry.restartCount + 1,
                entry.pendingWakeUp);
}

void OVPluginManager::closeJsPlugins()
{
    const QHash<QString, PluginCode> entries = getAllPluginCode();
    for (const PluginCode &entry : entries) {
        if (entry.view && entry.socket)
            entry.socket->close(QWebSocketProtocol::CloseCodeNormal, sleepReason);
    }
}

void OVPluginManager::reloadJSPlugins(bool woken)
{
    QMutexLocker locker(&releaseMutex);
    const QHash<QString, PluginCode> entries = pluginCodes;
    for (const PluginCode &entry : entries) {
        // A restart already queued keeps its count, so repeated reloads cannot loosen the limit.
        if (!entry.view || SocketState::isReachable(entry.socket) || queuedRestarts.contains(entry.pluginUUID))
            continue;
        PluginCode changed = entry;
        changed.pendingWakeUp = woken;
        --changed.restartCount;
        pluginCodes.insert(entry.pluginUUID, changed);
        queuedRestarts.insert(entry.pluginUUID);
        const QString uuid = entry.pluginUUID;
        QTimer::singleShot(0, Qt::PreciseTimer, this, [this, uuid] { restartPlugin(uuid); });
    }
}

void OVPluginManager::changeReststartPluginProgressLoadedState()
{
    // The watchdog reads the entries as they stand; nothing to prepare.
}
