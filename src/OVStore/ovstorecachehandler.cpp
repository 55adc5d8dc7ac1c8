#include "ovstorecachehandler.h"

#include "utilities.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QStringList OVStoreCacheHandler::deviceArrayIn(const QString &path, const QString &fileName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray plugins = QJsonDocument::fromJson(file.readAll()).object().value("plugins").toArray();
    for (const QJsonValue &value : plugins) {
        const QJsonObject plugin = value.toObject();
        if (plugin.value("fileName").toString() != fileName)
            continue;
        QStringList devices;
        for (const QJsonValue &device : plugin.value("device").toArray())
            devices.append(device.toString());
        return devices;
    }
    return {};
}

QStringList OVStoreCacheHandler::getDeviceArrayByPluginName(const QString &fileName)
{
    const QStringList cached = deviceArrayIn(Utilities::getOrvaneStoreCachePath() + "/StoreCache.json", fileName);
    if (!cached.isEmpty())
        return cached;
    return deviceArrayIn(":/CoreConfiguration/pluginConfig.json", fileName);
}
