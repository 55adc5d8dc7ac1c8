#include "settingsfixture.h"

#include "testenvironment.h"

#include <QFile>
#include <QSettings>

QString SettingsFixture::configFilePath()
{
    return TestEnvironment::instance().appData() + "/config/OrvaneConfig.plist";
}

QString SettingsFixture::iniText()
{
    QFile file(configFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void SettingsFixture::writeRaw(const QString &key, const QVariant &value)
{
    QSettings settings(configFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
}
