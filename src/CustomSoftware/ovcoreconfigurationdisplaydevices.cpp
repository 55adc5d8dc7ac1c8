/*
 * Keeps the remembered display devices in a SQLite table named after the edition's software
 * identifier, and derives from it the model and serial number pairs by which devices are known.
 * getDisplayDeviceList is the central step: it reads the table and also brings it up to date, so
 * asking for the list can write to the database. getDeviceUUIDandSerialNumber builds on that list,
 * adds the key-pads now connected and caches the result per edition under a mutex. Removing a
 * device drops that cache entry.
 */
#include "ovcoreconfiguration.h"

#include "currentdevice.h"
#include "datafolders.h"
#include "keypadinterface.h"
#include "ovdevice.h"
#include "qtsqlite.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSet>

namespace {
QString databasePath()
{
    return QDir(DataFolders::config()).filePath(QStringLiteral("DataCache.db"));
}

// The edition's remembered-device table as a quoted identifier.
QString rememberedDeviceTable(const QString &edition)
{
    // SQL cannot bind a table name as a parameter, so the identifier is quoted and joined into the
    // statement text; values go in through placeholders.
    return QtSQLite::quoteIdentifier(edition);
}

// Guards pairCache and is not recursive, so a function must release it before locking it again.
QMutex pairCacheMutex;

// Cached (model identifier, serial number) pairs per edition identifier.
QHash<QString, QList<QPair<QString, QString>>> &pairCache()
{
    static QHash<QString, QList<QPair<QString, QString>>> cache;
    return cache;
}

// Adds the serialNumber column to tables made before it existed.
void ensureSerialNumberColumn(QtSQLite &database, const QString &table)
{
    QStringList columns;
    QStringList cells;
    database.selectByGetTable(databasePath(), "PRAGMA table_info(" + table + ")", columns, cells);
    if (!cells.contains(QStringLiteral("serialNumber")))
        database.executeSqlCmdByCallback(databasePath(), "ALTER TABLE " + table + " ADD COLUMN serialNumber TEXT");
}

// The key-pads on USB now that the edition shows, as (model identifier, serial number), each once.
QList<QPair<QString, QString>> presentKeyPads()
{
    QList<QPair<QString, QString>> present;
    for (const QJsonValue &value : OVDevice::getAllConnectedDevices()) {
        const QJsonObject entry = value.toObject();
        const int vid = entry.value("VID").toInt();
        const int pid = entry.value("PID").toInt();
        const QString serialNumber = entry.value("SerialNumber").toString();
        // Without a serial number a key-pad could not be told from another of its model, so it is
        // left out.
        if (serialNumber.isEmpty()
            || !KeyPadInterface::isKeyPad(vid, pid, entry.value("UsagePage").toInt(), entry.value("Usage").toInt()))
            continue;
        // The support question is asked with the display name, while the pair keeps the model
        // identifier.
        const QString model = OVCoreConfiguration::getDeviceByVidPid(vid, pid);
        const QPair<QString, QString> pair{model, serialNumber};
        if (!present.contains(pair)
            && OVCoreConfiguration::isSupportThisDevice(OVCoreConfiguration::getDeviceInfoName(model)))
            present.append(pair);
    }
    return present;
}
}

QList<QStringList> OVCoreConfiguration::getDisplayDeviceList()
{
    const QString edition = getSoftwareUUID();
    const QStringList configured = getSupportDevice();
    const QString table = rememberedDeviceTable(edition);
    QtSQLite database;

    // Has to come before the SELECT, which names the column and would fail on a table without it.
    ensureSerialNumberColumn(database, table);

    QStringList columns;
    QStringList cells;
    database.selectByGetTable(databasePath(), "SELECT Device, serialNumber FROM " + table, columns, cells);

    QStringList devices;
    QStringList serialNumbers;
    // An empty table is filled with the edition's configured devices. They get no serial number,
    // which marks them as models not met yet.
    if (cells.isEmpty()) {
        for (const QString &name : configured) {
            database.executeSqlCmdByCallback(databasePath(), "INSERT INTO " + table + " (Device) VALUES (?)", {name});
            devices.append(name);
            serialNumbers.append(QString());
        }
    } else {
        // One DELETE removes all rows of a name, but the cells were read before it; the set skips
        // the later rows of that name and saves repeated deletes.
        QSet<QString> removed;
        // The cells are flat, two for each row: index 0 is a name, 1 its serial number, 2 the next
        // name.
        for (int i = 0; i + 1 < cells.size(); i += 2) {
            const QString &device = cells.at(i);
            if (removed.contains(device))
                continue;
            if (!isSupportThisDevice(device)) {
                database.executeSqlCmdByCallback(databasePath(), "DELETE FROM " + table + " WHERE Device = ?",
                                                 {device});
                removed.insert(device);
                continue;
            }
            devices.append(device);
            serialNumbers.append(cells.at(i + 1));
        }
    }

    const QString serialNumber = CurrentDevice::currentSerialNumber();
    QString current = getListedDeviceInfoName(CurrentDevice::device());
    // The base name ends in the last four characters of the serial number: "Deck" with "AB125678"
    // becomes "Deck_5678".
    if (!serialNumber.isEmpty())
        current += "_" + serialNumber.right(4);
    // Only the name is compared here, so a device already listed under this name is not added
    // again, even with another serial number.
    if (isSupportThisDevice(current) && !devices.contains(current)) {
        devices.append(current);
        serialNumbers.append(serialNumber);
        database.executeSqlCmdByCallback(databasePath(),
                                         "INSERT INTO " + table + " (Device, serialNumber) VALUES (?, ?)",
                                         {current, serialNumber});
    }
    return {devices, serialNumbers};
}

bool OVCoreConfiguration::updateDisplayDeviceList(const QString &device, const QString &serialNumber)
{
    if (device.isEmpty())
        return false;
    // Fetching the list first also ensures the serialNumber column that the INSERT needs. As it
    // may add the current device itself, that device can already be found here, and the answer is
    // then false.
    const QList<QStringList> list = getDisplayDeviceList();
    for (int i = 0; i < list.at(0).size(); ++i) {
        // Both parts must match, so one name may be stored with several serial numbers.
        if (list.at(0).at(i) == device && list.at(1).at(i) == serialNumber)
            return false;
    }
    QtSQLite database;
    return database.executeSqlCmdByCallback(
        databasePath(), "INSERT INTO " + rememberedDeviceTable(getSoftwareUUID()) + " (Device, serialNumber) VALUES (?, ?)",
        {device, serialNumber});
}

bool OVCoreConfiguration::removeDisplayDevice(const QString &device, const QString &serialNumber)
{
    if (device.isEmpty())
        return false;
    const QString edition = getSoftwareUUID();
    QtSQLite database;
    // Rows filled in from the configuration have NULL as serial number, and NULL equals nothing in
    // SQL; IFNULL turns it into empty text so that such a row can be matched.
    const bool removed = database.executeSqlCmdByCallback(
        databasePath(),
        "DELETE FROM " + rememberedDeviceTable(edition) + " WHERE Device = ? AND IFNULL(serialNumber, '') = ?",
        {device, serialNumber});
    if (removed) {
        // The lock is taken only after the database work, so readers of the cache do not wait for
        // it.
        QMutexLocker locker(&pairCacheMutex);
        pairCache().remove(edition);
    }
    return removed;
}

// Renames every row with the old name and leaves the serial numbers as they are.
bool OVCoreConfiguration::changeDisplayDevice(const QString &oldDevice, const QString &newDevice)
{
    if (oldDevice.isEmpty() || newDevice.isEmpty())
        return false;
    QtSQLite database;
    return database.executeSqlCmdByCallback(
        databasePath(), "UPDATE " + rememberedDeviceTable(getSoftwareUUID()) + " SET Device = ? WHERE Device = ?",
        {newDevice, oldDevice});
}

QList<QPair<QString, QString>> OVCoreConfiguration::getDeviceUUIDandSerialNumber()
{
    const QString edition = getSoftwareUUID();
    {
        // The inner block ends the lock before the slow database and USB queries, and before this
        // function locks the same mutex again further down. Two threads may thus both build the
        // list; the later one replaces the entry.
        QMutexLocker locker(&pairCacheMutex);
        const QList<QPair<QString, QString>> cached = pairCache().value(edition);
        if (!cached.isEmpty())
            return cached;
    }
    const QList<QStringList> list = getDisplayDeviceList();
    QList<QPair<QString, QString>> pairs;
    // Turns each stored base name into its model identifier, with the serial number telling which
    // suffix to cut off.
    for (int i = 0; i < list.at(0).size(); ++i)
        pairs.append({getDeviceByBaseName(list.at(0).at(i), list.at(1).at(i)), list.at(1).at(i)});

    // A row without serial number stands for a model not met yet: once the model has been met, its
    // devices are named by their serial numbers, as every plugin event names them.
    pairs.removeIf([](const QPair<QString, QString> &pair) {
        return pair.second.isEmpty() && !CurrentDevice::serialNumber(pair.first).isEmpty();
    });
    // A key-pad plugged in but not opened yet (the first start meets its devices after the plugins
    // start) is named as its events will name it, in the place of its model's row without one.
    for (const QPair<QString, QString> &device : presentKeyPads()) {
        if (pairs.contains(device))
            continue;
        // With the pair ("M", "") in the list, a connected ("M", "S1") takes its place; a second
        // one, ("M", "S2"), finds no such row left and is appended.
        const qsizetype unmet = pairs.indexOf(QPair<QString, QString>{device.first, QString()});
        if (unmet >= 0)
            pairs[unmet] = device;
        else
            pairs.append(device);
    }
    QMutexLocker locker(&pairCacheMutex);
    // An empty list is not stored, because the check at the top takes an empty entry for a missing
    // one; the next call builds it again.
    if (!pairs.isEmpty())
        pairCache().insert(edition, pairs);
    return pairs;
}

// The answer is whether the database holds a table named after the edition's software identifier;
// no process is looked at. The comparison is exact, including case.
bool OVCoreConfiguration::isSoftwareRunning()
{
    QtSQLite database;
    QStringList columns;
    QStringList tables;
    database.selectByGetTable(databasePath(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                              columns, tables);
    return tables.contains(getSoftwareUUID());
}
