#include "datafolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString appDataFolder(const QString &name)
{
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/" + name);
}
}

QString DataFolders::appData()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString DataFolders::config() { return appDataFolder("config"); }
QString DataFolders::plugins() { return appDataFolder("plugins"); }
QString DataFolders::icons() { return appDataFolder("icons"); }
QString DataFolders::profiles() { return appDataFolder("profiles"); }
QString DataFolders::audio() { return appDataFolder("audio"); }
QString DataFolders::images() { return appDataFolder("images"); }
QString DataFolders::storeCache() { return appDataFolder("storecache"); }
QString DataFolders::update() { return appDataFolder("update"); }
QString DataFolders::numberKeypad() { return appDataFolder("keypad"); }
QString DataFolders::motionGraph() { return appDataFolder("motionGraphLib"); }

QString DataFolders::configFile()
{
    return QDir::toNativeSeparators(config() + "/" + "OrvaneConfig.plist");
}

QString DataFolders::defaultProfilesRoot()
{
    const QString overridden = qEnvironmentVariable("ORVANE_DEFAULT_PROFILES");
    if (!overridden.isEmpty())
        return QDir::toNativeSeparators(overridden + "/");
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/" + ".." + "/" + "Resources"
                                    + "/" + "defaultData" + "/" + "defaultProfiles" + "/");
}

QString DataFolders::testProfilesRoot()
{
    const QString overridden = qEnvironmentVariable("ORVANE_TEST_PROFILES");
    if (!overridden.isEmpty())
        return QDir::toNativeSeparators(overridden);
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/" + "TestProfiles");
}
