#include "utilities.h"

#include <QSettings>

namespace {
// The maker's hosts are not known to the program; installations set the real addresses.
const char *const defaultPortalBaseUrl = "https://portal.orvane.invalid/interface";
const char *const defaultSoftwareServiceBaseUrl = "https://software.orvane.invalid/interface";
}

QString Utilities::getPortalBaseUrl()
{
    QSettings settings(getOrvaneConfigFilePath(), QSettings::IniFormat);
    return settings.value("Services/PortalBaseUrl", QString::fromLatin1(defaultPortalBaseUrl)).toString();
}

QString Utilities::getSoftwareServiceBaseUrl()
{
    QSettings settings(getOrvaneConfigFilePath(), QSettings::IniFormat);
    return settings.value("Services/SoftwareServiceBaseUrl", QString::fromLatin1(defaultSoftwareServiceBaseUrl))
        .toString();
}
