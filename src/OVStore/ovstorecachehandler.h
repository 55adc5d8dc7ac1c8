#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

// Reads and records the store's cache of installed content: which device models each item is used on.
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

    // Records an "install" or "uninstall" of a "plugins", "icons", "music" or "sounds" entry for the
    // current device: an install adds the entry at the front or the device to it; an uninstall takes
    // the device from a plugin entry (the entry goes with its last device) and any other entry whole.
    // Nothing happens for another type or without the store cache folder.
    static void updateStoreCacheData(const QString &type, const QString &title, const QString &fileName,
                                     const QString &localFile, const QString &serverFile, const QString &operation);
    // The entries of one of those types whose "device" list holds the device; all of them for an
    // empty device; none for another type.
    static QJsonArray getDownloadedStoreCacheData(const QString &type, const QString &device);
    // Whether a "plugins" entry with the title or file name lists the current device; false without
    // such an entry or without the store cache.
    static bool isPluginEnabled(const QString &title, const QString &fileName);
    // Whether no model uses the plugin any more: true without an entry or with an empty "device"
    // list; false without the store cache folder.
    static bool isDeletePluginDir(const QString &title, const QString &fileName);

    // getDownloadedStoreCacheData for "plugins", "icons", "music" and "sounds".
    static QJsonArray getDownloadedPluginsData(const QString &device);
    static QJsonArray getDownloadedIconsData(const QString &device);
    static QJsonArray getDownloadedMusicData(const QString &device);
    static QJsonArray getDownloadedSoundsData(const QString &device);
    // Whether the plugin of the first "plugins" entry with the title or file name is in the plugins
    // folder; a record whose folder is gone is stale, and every entry matching it is removed.
    static bool isPluginInstall(const QString &title, const QString &fileName);
    // Whether the plain name is in the plugins folder or in the icons folder.
    static bool isPluginExist(const QString &fileName);
    static bool isIconExist(const QString &fileName);
    // Removes the first "plugins" entry whose file name matches in any letter case: a plugin from
    // the user's purchases has no store record.
    static void deletePluginCacheData(const QString &fileName);
    // Whether the default plugin cache shipped with the program lists the device for the plugin.
    static bool isDefaultPlugin(const QString &device, const QString &fileName);
};
