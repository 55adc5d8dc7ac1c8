/*
 * Gives the running version, its record in the settings and the system's name.
 */
#include "configfile.h"
#include "utilities.h"

#include <QSysInfo>

#include <mutex>

QString Utilities::getSoftwareVersion()
{
    return QStringLiteral(ORVANE_VERSION_TEXT);
}

QString Utilities::getSoftwareVersionRecord()
{
    // Empty when no version has been recorded.
    return ConfigFile::value("Record/SoftVersion", QString()).toString();
}

void Utilities::setSoftwareVersionRecord()
{
    // Only the first call in a process writes; later ones do nothing.
    static std::once_flag written;
    std::call_once(written, [] {
        ConfigFile::setValue("Record/SoftVersion", getSoftwareVersion());
    });
}

QString Utilities::getSysInfo()
{
    return QSysInfo::productType() + " " + QSysInfo::productVersion();
}
