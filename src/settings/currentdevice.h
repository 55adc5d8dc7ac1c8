#pragma once

#include <QString>

// The device the program shows, and each model's last serial number, in the main settings file.
class CurrentDevice
{
public:
    // The model identifier, "UnknownDevice" before one was saved.
    static QString device();
    static void saveDevice(const QString &deviceUUID);
    static QString serialNumber(const QString &deviceUUID);
    static QString currentSerialNumber();
    static void saveCurrentSerialNumber(const QString &serialNumber);
};
