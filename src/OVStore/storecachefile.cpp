#include "storecachefile.h"

#include "asidecopy.h"
#include "storecachelog.h"
#include "utilities.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

bool StoreCacheFile::isKind(const QString &type)
{
    return type == QLatin1String("plugins") || type == QLatin1String("icons") || type == QLatin1String("music")
           || type == QLatin1String("sounds");
}

QString StoreCacheFile::path()
{
    return Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
}

QByteArray StoreCacheFile::readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype StoreCacheFile::findEntry(const QJsonArray &entries, const QString &title, const QString &fileName,
                                    qsizetype from)
{
    for (qsizetype i = from; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        if ((!title.isEmpty() && entry.value("title").toString() == title)
            || (!fileName.isEmpty() && entry.value("fileName").toString() == fileName))
            return i;
    }
    return -1;
}

bool StoreCacheFile::writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool StoreCacheFile::readForWrite(const QString &path, QJsonObject *top)
{
    const QByteArray bytes = readAll(path);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    *top = document.object();
    if (bytes.trimmed().isEmpty() || document.isObject())
        return true;
    const QString aside = AsideCopy::make(path);
    if (aside.isEmpty()) {
        qCWarning(lcStoreCache) << "The store cache does not parse and could not be set aside; it is left as it is:" << path;
        return false;
    }
    qCWarning(lcStoreCache) << "The store cache did not parse; it was set aside as" << aside;
    return true;
}

QByteArray StoreCacheFile::writtenForm(const QJsonObject &top)
{
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}
