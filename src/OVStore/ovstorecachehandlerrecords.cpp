#include "ovstorecachehandler.h"

#include "storecachefile.h"
#include "utilities.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

// Recording installs and uninstalls, and the look-ups the uninstalls need.

using namespace StoreCacheFile;

namespace {
bool listsDevice(const QJsonObject &entry, const QString &device)
{
    const QJsonArray devices = entry.value("device").toArray();
    return std::any_of(devices.begin(), devices.end(),
                       [&device](const QJsonValue &value) { return value.toString() == device; });
}

bool folderExists(const QString &path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}
}

void OVStoreCacheHandler::updateStoreCacheData(const QString &type, const QString &title, const QString &fileName,
                                               const QString &localFile, const QString &serverFile,
                                               const QString &operation)
{
    const QString path = StoreCacheFile::path();
    QJsonObject top;
    if (!isKind(type) || !folderExists(path) || !readForWrite(path, &top))
        return;
    QJsonArray entries = top.take(type).toArray();
    const qsizetype found = findEntry(entries, title, fileName);
    const QString device = Utilities::getCurrentDevice();
    if (operation == QLatin1String("install") && found < 0) {
        entries.insert(0, QJsonObject{{"title", title},
                                      {"fileName", fileName},
                                      {"localFile", localFile},
                                      {"serverFile", serverFile},
                                      {"device", QJsonArray{device}}});
    } else if (operation == QLatin1String("install")) {
        QJsonObject entry = entries.at(found).toObject();
        QJsonArray devices = entry.value("device").toArray();
        if (!devices.isEmpty() && !listsDevice(entry, device)) {
            devices.append(device);
            entry.insert("device", devices);
        }
        if (!title.isEmpty() && entry.value("title").toString().isEmpty())
            entry.insert("title", title);
        entries.replace(found, entry);
    } else if (operation == QLatin1String("uninstall") && found >= 0) {
        QJsonObject entry = entries.at(found).toObject();
        QJsonArray devices = entry.value("device").toArray();
        for (qsizetype i = 0; i < devices.size(); ++i) {
            if (devices.at(i).toString() == device) {
                devices.removeAt(i);
                break;
            }
        }
        if (type != QLatin1String("plugins") || devices.isEmpty()) {
            entries.removeAt(found);
        } else {
            entry.insert("device", devices);
            entries.replace(found, entry);
        }
    }
    top.insert(type, entries);
    writeWhole(path, writtenForm(top));
}

QJsonArray OVStoreCacheHandler::getDownloadedStoreCacheData(const QString &type, const QString &device)
{
    if (!isKind(type))
        return {};
    const QJsonArray entries = QJsonDocument::fromJson(readAll(StoreCacheFile::path())).object().value(type).toArray();
    if (device.isEmpty())
        return entries;
    QJsonArray listed;
    for (const QJsonValue &value : entries) {
        if (listsDevice(value.toObject(), device))
            listed.append(value);
    }
    return listed;
}

bool OVStoreCacheHandler::isPluginEnabled(const QString &title, const QString &fileName)
{
    const QJsonArray entries =
        QJsonDocument::fromJson(readAll(StoreCacheFile::path())).object().value("plugins").toArray();
    const QString device = Utilities::getCurrentDevice();
    // A later entry of the same plugin may list the device when an earlier one does not.
    for (qsizetype found = findEntry(entries, title, fileName); found >= 0;
         found = findEntry(entries, title, fileName, found + 1)) {
        if (listsDevice(entries.at(found).toObject(), device))
            return true;
    }
    return false;
}

bool OVStoreCacheHandler::isDeletePluginDir(const QString &title, const QString &fileName)
{
    const QString path = StoreCacheFile::path();
    if (!folderExists(path))
        return false;
    const QJsonArray entries = QJsonDocument::fromJson(readAll(path)).object().value("plugins").toArray();
    const qsizetype found = findEntry(entries, title, fileName);
    return found < 0 || entries.at(found).toObject().value("device").toArray().isEmpty();
}
