#pragma once

#include <QString>
#include <QStringList>

// The edition this program is built as, and the answers of its configuration.
class OVCoreConfiguration
{
public:
    OVCoreConfiguration() = default;

    // Fixed once by main before anything else; tests set it per case.
    static void setBuildEdition(const QString &buildEdition);
    static QString getBuildEdition();

    // Edition configuration file (ovcoreconfiguration.cpp)
    static QString getCoreConfigurationFilePath();
    static QString getSoftwareUUID();
    static QStringList getSupportDevice();
    static QString getSupportedDefaultDevice();
    static QString getSoftwareName();
    static QString getCategory();
    static QString getSoftwareIcon();
    static QString getSoftwareIcon_Mac();
    static QString getSoftwareIcon_Windows();
    static QString getSplashImage_Mac();
    static QString getSplashImage_Windows();
    static bool getSplashDrawTextEnableFlags();
    static QString getSplashCentreText();
    static QString getStoreDiscoverCustomParameter();
    static QString getUpdateInformationUrl_Mac();
    static QString getUpdateInformationUrl_Windows();
    static QString getFirmwareInformationUrl();
    static QString getSoftwareUrl();
};
