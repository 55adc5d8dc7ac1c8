/*
 * Carries out the requested resets, then rebuilds what start-up needs in the data folder. check()
 * runs the whole sequence and its order matters: the values to keep are read before a full reset
 * and saved again after it, once the folders exist.
 */
#include "runtimeenvironment.h"

#include "applog.h"
#include "datafolders.h"
#include "defaultplugininstall.h"
#include "ovcoreconfiguration.h"
#include "qtsqlite.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {
const char *const deleteFailed = "files in the data folder are in use: it could not be removed completely!";

// Canonical paths resolve ".." and symbolic links, so a path that only looks as if it lay in the
// folder fails. A missing path has an empty canonical form and counts as outside. The added '/'
// keeps "profiles2" from passing as part of "profiles", and rules out the folder itself.
bool isInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty()
           && canonicalPath.startsWith(canonicalFolder + '/');
}

// Returns the model if this edition supports it; otherwise picks the edition's default device and
// saves it as the current one, so this call can change the settings.
QString supportedCurrentDevice(const QString &model)
{
    if (!model.isEmpty() && model != QLatin1String("UnknownDevice")
        && OVCoreConfiguration::isSupportThisDevice(OVCoreConfiguration::getDeviceInfoName(model)))
        return model;
    const QString fallback =
        OVCoreConfiguration::getDeviceByDeviceInfoName(OVCoreConfiguration::getSupportedDefaultDevice());
    Utilities::saveCurrentDevice(fallback);
    return fallback;
}

void createTables(const QString &edition, const QString &model)
{
    const QString database = Utilities::getOrvaneConfigPath() + "/DataCache.db";
    // With model and edition equal, both statements would name one table and IF NOT EXISTS would
    // skip the second, leaving no Profile column. The suffix keeps them apart: edition "X" and
    // model "X" give tables "X" and "XDevice".
    const QString profileTable = model == edition ? model + "Device" : model;
    QtSQLite sqlite;
    for (const QString &statement :
         {QStringLiteral("CREATE TABLE IF NOT EXISTS %1(Device TEXT);").arg(QtSQLite::quoteIdentifier(edition)),
          QStringLiteral("CREATE TABLE IF NOT EXISTS %1(Profile TEXT);").arg(QtSQLite::quoteIdentifier(profileTable))}) {
        if (!sqlite.executeSqlCmdByCallback(database, statement))
            qCWarning(lcApp) << "Creating a table of the local database failed:" << statement;
    }
}
}

QStringList RuntimeEnvironment::dataFolders()
{
    return {"audio", "config", "data", "icons", "images", "logs", "plugins", "profiles", "space", "storecache",
            "update"};
}

void RuntimeEnvironment::resetCurrentDeviceData(const QStringList &paths)
{
    const QString profiles = Utilities::getOrvaneProfilePath();
    for (const QString &path : paths) {
        if (!isInside(path, profiles)) {
            qCWarning(lcApp) << "Reset of the current device's data: not a profile folder, left alone:" << path;
            continue;
        }
        if (!Utilities::deleteFileOrFolder(QDir::toNativeSeparators(path)))
            qCCritical(lcApp) << deleteFailed;
    }
}

void RuntimeEnvironment::check()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const int language = Utilities::getLanguage(edition);
    const QString currentDevice = Utilities::getCurrentDevice();
    const QString serialNumber = Utilities::getCurrentSerialNumber();
    const QString appData = Utilities::getAppDataLocation();

    // A failed removal is only logged, and start-up goes on with whatever is left.
    const bool resetAll = Utilities::isResetData();
    if (resetAll && !QDir(appData).removeRecursively())
        qCCritical(lcApp) << deleteFailed;
    if (Utilities::isResetCurrentData())
        resetCurrentDeviceData(Utilities::getResetCurrentDataPluginName());

    QDir root(appData);
    for (const QString &folder : dataFolders())
        root.mkpath(folder);
    // Crash dumps go here from the start of the process on.
    root.mkpath("dumps");

    // Read before a reset: the device and its serial number stay together.
    const QString model = supportedCurrentDevice(currentDevice);
    if (resetAll) {
        Utilities::saveLanguage(language);
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber(serialNumber);
    }
    createTables(edition, model);

    // Compared before the record is rewritten on the next line, as isDue() needs the result.
    const bool versionChanged = Utilities::softwareVersionDifferent(3);
    Utilities::setSoftwareVersionRecord();
    if (DefaultPluginInstall::isDue(edition, versionChanged))
        DefaultPluginInstall::install(DataFolders::defaultData());
}
