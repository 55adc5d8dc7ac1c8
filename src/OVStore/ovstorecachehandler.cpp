#include "ovstorecachehandler.h"

#include "folderwatch.h"
#include "utilities.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

namespace {
using DeviceLists = QHash<QString, QStringList>;

// The "device" list of the first "plugins" record of each "fileName".
DeviceLists deviceListsIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    DeviceLists lists;
    const QJsonArray plugins = QJsonDocument::fromJson(file.readAll()).object().value("plugins").toArray();
    for (const QJsonValue &value : plugins) {
        const QJsonObject plugin = value.toObject();
        const QString name = plugin.value("fileName").toString();
        if (lists.contains(name))
            continue;
        QStringList devices;
        for (const QJsonValue &device : plugin.value("device").toArray())
            devices.append(device.toString());
        lists.insert(name, devices);
    }
    return lists;
}

const QString builtInConfiguration = QStringLiteral(":/CoreConfiguration/pluginConfig.json");

// The store cache file parsed once, and again only after its folder changed.
class StoreCacheMemory
{
public:
    QStringList devicesOf(const QString &fileName)
    {
        const QString folder = Utilities::getOrvaneStoreCachePath();
        m_watch.addFolder(folder);
        const quint64 generation = m_watch.generation();
        QMutexLocker locker(&m_mutex);
        if (!m_read || generation != m_generation || folder != m_folder) {
            m_lists = deviceListsIn(folder + "/StoreCache.json");
            m_read = true;
            m_generation = generation;
            m_folder = folder;
        }
        return m_lists.value(fileName);
    }

private:
    FolderWatch m_watch;
    QMutex m_mutex;
    bool m_read = false;
    quint64 m_generation = 0;
    QString m_folder;
    DeviceLists m_lists;
};

StoreCacheMemory &storeCacheMemory()
{
    static StoreCacheMemory memory;
    return memory;
}
}

QStringList OVStoreCacheHandler::deviceArrayIn(const QString &path, const QString &fileName)
{
    return deviceListsIn(path).value(fileName);
}

QStringList OVStoreCacheHandler::getDeviceArrayByPluginName(const QString &fileName)
{
    const QStringList cached = storeCacheMemory().devicesOf(fileName);
    if (!cached.isEmpty())
        return cached;
    // Built into the program: read once.
    static const DeviceLists builtIn = deviceListsIn(builtInConfiguration);
    return builtIn.value(fileName);
}
