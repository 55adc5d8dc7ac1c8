#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSize>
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
    // The build editions whose configuration the program carries, in table order.
    static QStringList buildEditions();
    // Milliseconds the build edition waits at start-up before the main window is made; 0 for most.
    static int getStartupPause();

    // Edition configuration file (ovcoreconfiguration.cpp)
    static QString getCoreConfigurationFilePath();
    static QString getSoftwareUUID();
    static QStringList getSupportDevice();
    // Every model of the catalogue counts as supported (a recording back end driving model views the
    // edition does not carry asks for it).
    static void admitEveryModel(bool admit);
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
    // The maker's forum and home page; empty when the edition names none.
    static QString getForumUrl();
    static QString getPoweredByUrl();

    // Device support decisions (ovcoreconfigurationsupport.cpp)
    static bool isSupportThisDevice(const QString &name);
    static QStringList getHiddenDevices();
    static QString getDeviceByVidPid(int vendorId, int productId);

    // Device display names and descriptions (ovcoreconfigurationnames.cpp)
    // The name to show: the listed name, else the model identifier for a model of the catalogue.
    static QString getDeviceInfoName(const QString &modelId);
    // The name the name tables give, empty where they give none: what support decisions compare.
    static QString getListedDeviceInfoName(const QString &modelId);
    static QString getDeviceByDeviceInfoName(const QString &name);
    static QString extractName(const QString &name);
    // The model of a device's base name (display name, "_" and the last four characters of the serial
    // number): the suffix of that serial number goes whatever its characters, a name without it
    // goes through extractName; empty for a name that leads to no model.
    static QString getDeviceByBaseName(const QString &baseName, const QString &serialNumber);
    static QString GetDevNameFromUpdateTool(const QString &modelId);
    static QJsonObject getDeviceInfo(const QString &modelId);
    static QSize getDeviceInfoSize(const QString &modelId);

    // Remembered display devices in DataCache.db (ovcoreconfigurationdisplaydevices.cpp)
    // Two lists of equal length: the remembered device names, then their serial numbers.
    static QList<QStringList> getDisplayDeviceList();
    static bool updateDisplayDeviceList(const QString &device, const QString &serialNumber);
    static bool removeDisplayDevice(const QString &device, const QString &serialNumber);
    static bool changeDisplayDevice(const QString &oldDevice, const QString &newDevice);
    // (model identifier, serial number) of the remembered devices, kept until a device is removed.
    static QList<QPair<QString, QString>> getDeviceUUIDandSerialNumber();
    static bool isSoftwareRunning();
};
