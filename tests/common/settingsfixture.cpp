/*
 * Reads the settings file as plain text and writes it through QSettings.
 */
#include "settingsfixture.h"

#include "testenvironment.h"
#include "testfiles.h"

#include <QSettings>

QString SettingsFixture::configFilePath()
{
    return TestEnvironment::instance().appData() + "/config/OrvaneConfig.plist";
}

QString SettingsFixture::iniText()
{
    return QString::fromUtf8(readFile(configFilePath()));
}

void SettingsFixture::writeRaw(const QString &key, const QVariant &value)
{
    // The INI format is named outright, whatever the file's ending; the value is written out at
    // the latest when this object goes.
    QSettings settings(configFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
}
