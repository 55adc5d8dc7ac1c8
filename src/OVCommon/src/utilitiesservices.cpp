#include "configfile.h"
#include "utilities.h"

namespace {
// The maker's hosts are not known to the program; installations set the real addresses.
const char *const defaultPortalBaseUrl = "https://portal.orvane.invalid/interface";
const char *const defaultSoftwareServiceBaseUrl = "https://software.orvane.invalid/interface";
}

QString Utilities::getPortalBaseUrl()
{
    return ConfigFile::value("Services/PortalBaseUrl", QString::fromLatin1(defaultPortalBaseUrl)).toString();
}

QString Utilities::getSoftwareServiceBaseUrl()
{
    return ConfigFile::value("Services/SoftwareServiceBaseUrl", QString::fromLatin1(defaultSoftwareServiceBaseUrl))
        .toString();
}
