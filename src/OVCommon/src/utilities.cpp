#include "configfile.h"
#include "utilities.h"

#include <QSysInfo>

#include <mutex>

QString Utilities::getSoftwareVersion()
{
    return QStringLiteral("3.10.204.0814");
}

QString Utilities::getSoftwareVersionRecord()
{
    return ConfigFile::value("Record/SoftVersion", QString()).toString();
}

void Utilities::setSoftwareVersionRecord()
{
    static std::once_flag written;
    std::call_once(written, [] {
        ConfigFile::setValue("Record/SoftVersion", getSoftwareVersion());
    });
}

QString Utilities::getSysInfo()
{
    return QSysInfo::productType() + " " + QSysInfo::productVersion();
}
