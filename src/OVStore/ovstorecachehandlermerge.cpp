#include "ovstorecachehandler.h"

#include "utilities.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

// Merging a cache file shipped with the program into the store cache.

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first entry with the given non-empty title or file name; -1 when none.
qsizetype findEntry(const QJsonArray &entries, const QString &title, const QString &fileName)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        if ((!title.isEmpty() && entry.value("title").toString() == title)
            || (!fileName.isEmpty() && entry.value("fileName").toString() == fileName))
            return i;
    }
    return -1;
}

// Replaces the file only once the new bytes are written whole.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
}

bool OVStoreCacheHandler::mergeStoreCacheData(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    const QByteArray defaultBytes = readAll(path);
    const QJsonDocument defaults = QJsonDocument::fromJson(defaultBytes);
    if (defaults.isNull() || defaults.isEmpty())
        return false;

    const QString storeCache = Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
    if (!QFile::exists(storeCache))
        return writeWhole(storeCache, defaultBytes);

    QJsonObject top = QJsonDocument::fromJson(readAll(storeCache)).object();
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
    return writeWhole(storeCache, QJsonDocument(top).toJson(QJsonDocument::Indented));
}
