#include "ovstorecachehandler.h"

#include "storecachefile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Merging a cache file shipped with the program into the store cache.

using namespace StoreCacheFile;

bool OVStoreCacheHandler::mergeStoreCacheData(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    const QByteArray defaultBytes = readAll(path);
    const QJsonDocument defaults = QJsonDocument::fromJson(defaultBytes);
    if (defaults.isNull() || defaults.isEmpty())
        return false;

    const QString storeCache = StoreCacheFile::path();
    if (!QFile::exists(storeCache))
        return writeWhole(storeCache, defaultBytes);

    QJsonObject top;
    if (!readForWrite(storeCache, &top))
        return false;
    QJsonArray entries = top.value("plugins").toArray();
    for (const QJsonValue &value : defaults.object().value("plugins").toArray()) {
        const QJsonObject addition = value.toObject();
        const qsizetype found = findEntry(entries, addition.value("title").toString(), addition.value("fileName").toString());
        if (found < 0) {
            entries.append(addition);
            continue;
        }
        QJsonObject entry = entries.at(found).toObject();
        QJsonArray devices = entry.value("device").toArray();
        for (const QJsonValue &device : addition.value("device").toArray()) {
            if (!devices.contains(QJsonValue(device.toString())))
                devices.append(device.toString());
        }
        entry.insert("device", devices);
        entries.replace(found, entry);
    }
    top.insert("plugins", entries);
    return writeWhole(storeCache, writtenForm(top));
}
