#include "ovstorecachehandler.h"

#include "datafolders.h"
#include "folderchild.h"
#include "storecachefile.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

// The look-ups of the store page and of the account: what is installed, and the plugins that need
// no store record.

using namespace StoreCacheFile;

namespace {
bool existsIn(const QString &folder, const QString &name)
{
    return FolderChild::isPlainName(name) && QFileInfo::exists(QDir::toNativeSeparators(folder + '/' + name));
}
}

QJsonArray OVStoreCacheHandler::getDownloadedPluginsData(const QString &device)
{
    return getDownloadedStoreCacheData(QStringLiteral("plugins"), device);
}

QJsonArray OVStoreCacheHandler::getDownloadedIconsData(const QString &device)
{
    return getDownloadedStoreCacheData(QStringLiteral("icons"), device);
}

QJsonArray OVStoreCacheHandler::getDownloadedMusicData(const QString &device)
{
    return getDownloadedStoreCacheData(QStringLiteral("music"), device);
}

QJsonArray OVStoreCacheHandler::getDownloadedSoundsData(const QString &device)
{
    return getDownloadedStoreCacheData(QStringLiteral("sounds"), device);
}

bool OVStoreCacheHandler::isPluginInstall(const QString &title, const QString &fileName)
{
    const QString path = StoreCacheFile::path();
    QJsonObject top;
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir() || !readForWrite(path, &top) || top.isEmpty())
        return false;
    QJsonArray entries = top.value("plugins").toArray();
    const qsizetype found = findEntry(entries, title, fileName);
    if (found < 0)
        return false;
    if (existsIn(Utilities::getOrvanePluginsPath(), entries.at(found).toObject().value("fileName").toString()))
        return true;
    for (qsizetype stale = found; stale >= 0; stale = findEntry(entries, title, fileName, stale))
        entries.removeAt(stale);
    top.insert("plugins", entries);
    writeWhole(path, writtenForm(top));
    return false;
}

bool OVStoreCacheHandler::isPluginExist(const QString &fileName)
{
    return existsIn(Utilities::getOrvanePluginsPath(), fileName);
}

bool OVStoreCacheHandler::isIconExist(const QString &fileName)
{
    return existsIn(Utilities::getOrvaneIconsPath(), fileName);
}

void OVStoreCacheHandler::deletePluginCacheData(const QString &fileName)
{
    const QString path = StoreCacheFile::path();
    QJsonObject top;
    if (fileName.isEmpty() || !QFileInfo::exists(path) || !readForWrite(path, &top) || top.isEmpty())
        return;
    QJsonArray entries = top.value("plugins").toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).toObject().value("fileName").toString().toLower() == fileName.toLower()) {
            entries.removeAt(i);
            break;
        }
    }
    top.insert("plugins", entries);
    writeWhole(path, writtenForm(top));
}

bool OVStoreCacheHandler::isDefaultPlugin(const QString &device, const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QByteArray bytes = readAll(DataFolders::defaultData() + QStringLiteral("defaultPluginsCache.json"));
    const QJsonArray entries = QJsonDocument::fromJson(bytes).object().value("plugins").toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (entry.value("fileName").toString() == fileName)
            return entry.value("device").toArray().contains(QJsonValue(device));
    }
    return false;
}
