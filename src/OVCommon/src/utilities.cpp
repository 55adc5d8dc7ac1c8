#include "utilities.h"

#include <QSettings>
#include <QSysInfo>

#include <mutex>

QString Utilities::getSoftwareVersion()
{
    return QStringLiteral("3.10.204.0814");
}

QString Utilities::getSoftwareVersionRecord()
{
    QSettings settings(getOrvaneConfigFilePath(), QSettings::IniFormat);
    return settings.value("Record/SoftVersion", QString()).toString();
}

void Utilities::setSoftwareVersionRecord()
{
    static std::once_flag written;
    std::call_once(written, [] {
        QSettings settings(getOrvaneConfigFilePath(), QSettings::IniFormat);
        settings.setValue("Record/SoftVersion", getSoftwareVersion());
    });
}

QString Utilities::getSysInfo()
{
    return QSysInfo::productType() + " " + QSysInfo::productVersion();
}
