#include "utilities.h"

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

QString Utilities::getAppDataLocation()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Utilities::getOrvaneConfigPath() { return appDataFolder("config"); }
QString Utilities::getOrvanePluginsPath() { return appDataFolder("plugins"); }
QString Utilities::getOrvaneIconsPath() { return appDataFolder("icons"); }
QString Utilities::getOrvaneProfilePath() { return appDataFolder("profiles"); }
QString Utilities::getOrvaneAudioPath() { return appDataFolder("audio"); }
QString Utilities::getOrvaneImagesPath() { return appDataFolder("images"); }
QString Utilities::getOrvaneStoreCachePath() { return appDataFolder("storecache"); }
QString Utilities::getOrvaneUpdatePath() { return appDataFolder("update"); }
QString Utilities::getOrvaneNumberkeypadPath() { return appDataFolder("keypad"); }
QString Utilities::getOrvaneMotionGraphPath() { return appDataFolder("motionGraphLib"); }

QString Utilities::getOrvaneConfigFilePath()
{
    return QDir::toNativeSeparators(getOrvaneConfigPath() + "/" + "OrvaneConfig.plist");
}

QString Utilities::defaultProfilesRoot()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/" + ".." + "/" + "Resources"
                                    + "/" + "defaultData" + "/" + "defaultProfiles" + "/");
}
