#include "configfile.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

namespace {
// The maker's hosts are not known to the program; installations set the real addresses.
const char *const defaultPortalBaseUrl = "https://portal.orvane.invalid/interface";
const char *const defaultSoftwareServiceBaseUrl = "https://software.orvane.invalid/interface";
// The links service of the navigation window answers over plain HTTP on port 8088.
const char *const defaultLinksServiceBaseUrl = "http://links.orvane.invalid:8088";
const char *const defaultAIServiceBaseUrl = "https://ai.orvane.invalid";
const char *const defaultAIServiceFallbackBaseUrl = "https://ai-fallback.orvane.invalid";
const char *const defaultStoreContentBaseUrl = "https://content.orvane.invalid/";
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

QString Utilities::getLinksServiceBaseUrl()
{
    return ConfigFile::value("Services/LinksServiceBaseUrl", QString::fromLatin1(defaultLinksServiceBaseUrl)).toString();
}

QString Utilities::getAIServiceBaseUrl()
{
    return ConfigFile::value("Services/AIServiceBaseUrl", QString::fromLatin1(defaultAIServiceBaseUrl)).toString();
}

QString Utilities::getAIServiceFallbackBaseUrl()
{
    return ConfigFile::value("Services/AIServiceFallbackBaseUrl", QString::fromLatin1(defaultAIServiceFallbackBaseUrl))
        .toString();
}

QString Utilities::getUpdateInformationUrl()
{
    return ConfigFile::value("Services/UpdateInformationUrl", OVCoreConfiguration::getUpdateInformationUrl_Mac()).toString();
}

QString Utilities::getFirmwareInformationUrl()
{
    return ConfigFile::value("Services/FirmwareInformationUrl", OVCoreConfiguration::getFirmwareInformationUrl())
        .toString();
}

QString Utilities::getStoreContentBaseUrl()
{
    return ConfigFile::value("Services/StoreContentBaseUrl", QString::fromLatin1(defaultStoreContentBaseUrl)).toString();
}
