#include "utilities.h"

#include "devicedatasheet.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {
// Every description handed out in this run, by device key; one device keeps one "id" for the run.
// Used from the GUI thread and from multi-action threads.
QMutex cacheMutex;
QHash<QString, QJsonObject> cache;

// The description cached under the key, or the one build() makes with a run-unique "id".
QJsonObject describe(const QString &key, const std::function<QJsonObject(const QString &id)> &build)
{
    QMutexLocker locker(&cacheMutex);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    QString id = QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
    QSet<QString> handedOut;
    for (const QJsonObject &description : std::as_const(cache))
        handedOut.insert(description.value(QLatin1String("id")).toString());
    while (handedOut.contains(id))
        id = Utilities::getRandomString(32, true, false);
    const QJsonObject description = build(id);
    cache.insert(key, description);
    return description;
}

QJsonObject sizeObject(int columns, int rows)
{
    return QJsonObject{{"columns", columns}, {"rows", rows}};
}
}

QJsonObject Utilities::getDeviceInfo(const QString &model, const QString &serialNumber)
{
    return describe(model + serialNumber, [&model](const QString &id) {
        const QSize grid = DeviceDatasheet::getPluginGridSize(model);
        return QJsonObject{{"id", id}, {"name", model}, {"size", sizeObject(grid.width(), grid.height())}, {"type", 0}};
    });
}

QJsonObject Utilities::getDeviceInfo(int vendorId, int productId, const QString &serialNumber)
{
    const QString key = QStringLiteral("%1:%2").arg(vendorId, 4, 16, QLatin1Char('0')).arg(productId, 4, 16, QLatin1Char('0'));
    return describe(key, [&](const QString &id) {
        return QJsonObject{{"id", id},
                           {"name", key},
                           {"size", sizeObject(1, 1)},
                           {"type", 0},
                           {"hardwareInfo",
                            QJsonObject{{"vid", vendorId}, {"pid", productId}, {"serialNumber", serialNumber}}}};
    });
}
