/*
 * Keeps the shown model under one key and a serial number under a key per model, so the current
 * serial number takes two reads: the model first, then its serial.
 */
#include "currentdevice.h"

#include "configfile.h"

namespace {
QString serialNumberKey(const QString &deviceUUID)
{
    return "OrvaneCurrentDevice/" + deviceUUID + "/SerialNumber";
}
}

QString CurrentDevice::device()
{
    return ConfigFile::value("OrvaneCurrentDevice/Device", QStringLiteral("UnknownDevice")).toString();
}

void CurrentDevice::saveDevice(const QString &deviceUUID)
{
    ConfigFile::setValue("OrvaneCurrentDevice/Device", deviceUUID);
}

QString CurrentDevice::serialNumber(const QString &deviceUUID)
{
    return ConfigFile::value(serialNumberKey(deviceUUID), QString()).toString();
}

QString CurrentDevice::currentSerialNumber()
{
    return serialNumber(device());
}

// Files the number under the model saved last, so saveDevice has to come first when the model
// changes too.
void CurrentDevice::saveCurrentSerialNumber(const QString &serialNumber)
{
    ConfigFile::setValue(serialNumberKey(device()), serialNumber);
}
