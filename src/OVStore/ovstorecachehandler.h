#pragma once

#include <QString>
#include <QStringList>

// Reads the store's cache of plugin records: which device models a store plugin is offered for.
class OVStoreCacheHandler
{
public:
    // The "device" list of the first "plugins" record of StoreCache.json (in the store cache folder)
    // whose "fileName" is the folder name; when that is empty, the same from the built-in plugin
    // configuration; empty when neither has one.
    static QStringList getDeviceArrayByPluginName(const QString &fileName);
    static QStringList deviceArrayIn(const QString &path, const QString &fileName);
    // Adds the "plugins" entries of a cache file to StoreCache.json (their devices to entries with
    // the same title or file name); a copy of the file when there is no store cache yet. False when
    // the file is missing or empty, or the store cache could not be written.
    static bool mergeStoreCacheData(const QString &path);
};
