#pragma once

#include <QString>

// Static helpers shared by the whole program: data folders, the main settings file and its values.
// The definitions are split by family over the utilities*.cpp files.
class Utilities
{
public:
    Utilities() = default;
    ~Utilities() = default;

    // Data folders (utilitiespaths.cpp)
    static QString getAppDataLocation();
    static QString getOrvaneConfigPath();
    static QString getOrvaneConfigFilePath();
    static QString getOrvanePluginsPath();
    static QString getOrvaneIconsPath();
    static QString getOrvaneProfilePath();
    static QString getOrvaneAudioPath();
    static QString getOrvaneImagesPath();
    static QString getOrvaneStoreCachePath();
    static QString getOrvaneUpdatePath();
    static QString getOrvaneNumberkeypadPath();
    static QString getOrvaneMotionGraphPath();
    static QString defaultProfilesRoot();

    // Current device, serial numbers and display names (utilitiesdevice.cpp)
    static QString getCurrentDevice();
    static void saveCurrentDevice(const QString &deviceUUID);
    static QString getDeviceSerialNumber(const QString &deviceUUID);
    static QString getCurrentSerialNumber();
    static void saveCurrentSerialNumber(const QString &serialNumber);
    static QString getDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber,
                                        const QString &defaultName);
    static void setDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber,
                                     const QString &name);
    static QString deviceDisplayNameKey(const QString &deviceUUID, const QString &serialNumber);

    // Version and system (utilities.cpp)
    static QString getSoftwareVersion();
    static QString getSoftwareVersionRecord();
    static void setSoftwareVersionRecord();
    static QString getSysInfo();
};
