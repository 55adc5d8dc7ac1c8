/*
 * Keeps plugin settings in one INI file in the user's config location. The object holds no state:
 * each call opens its own QSettings on storeFilePath, and the changing calls sync and check the
 * status before they report success.
 */
#include "ovglobalsettingsmanager.h"

#include "commonlog.h"
#include "owneronlyfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
// Linux has no bundle identifier to read; the program's fixed application id names the file.
const QString applicationId = QStringLiteral("com.verrow.orvane");
}

OVGlobalSettingsManager::OVGlobalSettingsManager(QObject *parent)
    : QObject(parent)
{
}

QString OVGlobalSettingsManager::storeFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + applicationId
           + ".GlobalSettings.plist";
}

QVariant OVGlobalSettingsManager::readData(QString key)
{
    // The format is named explicitly because the file's ".plist" ending says nothing of its INI
    // content.
    QSettings settings(storeFilePath(), QSettings::IniFormat);
    return settings.value(key);
}

bool OVGlobalSettingsManager::writeData(QString key, QVariant value)
{
    // Plugins keep their credentials here.
    QString error;
    // The folder has to exist before the file in it can be prepared.
    QDir().mkpath(QFileInfo(storeFilePath()).absolutePath());
    // Comes before QSettings opens the file, so no value is written when the preparation fails.
    if (!OwnerOnlyFile::prepare(storeFilePath(), &error)) {
        qCWarning(lcCommon) << "Could not write the plugins' global settings to" << storeFilePath() << error;
        return false;
    }
    QSettings settings(storeFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    // Without sync the write could wait until the destructor, and status would be read too early
    // to show a failure.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(lcCommon) << "Could not write the plugins' global settings to" << settings.fileName();
        return false;
    }
    return settings.contains(key);
}

bool OVGlobalSettingsManager::removeData(QString key)
{
    QSettings settings(storeFilePath(), QSettings::IniFormat);
    // An absent key already counts as removed, and the file is not written.
    if (!settings.contains(key))
        return true;
    // Also drops keys nested below this one: removing "a" takes "a/b" with it.
    settings.remove(key);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCWarning(lcCommon) << "Could not write the plugins' global settings to" << settings.fileName();
        return false;
    }
    return !settings.contains(key);
}

bool OVGlobalSettingsManager::needToReadDataFromOldVersions(QString key)
{
    QSettings settings(storeFilePath(), QSettings::IniFormat);
    // Only presence counts: a key stored with an empty value gives false.
    return !settings.contains(key);
}
