/*
 * Keeps track of the device in use and of the names users give their devices. The current device
 * and serial numbers are handled by CurrentDevice, while display names are kept in ConfigFile
 * under a key derived from UUID and serial number. Reading and writing a name share that key
 * function, so changing it would orphan the names already stored.
 */
#include "utilities.h"

#include "configfile.h"
#include "currentdevice.h"
#include "settingsfoldervalue.h"

#include <QCryptographicHash>

QString Utilities::getCurrentDevice()
{
    // Asked on every key picture sent.
    static SettingsFolderValue device([] { return CurrentDevice::device(); });
    return device.value().toString();
}
void Utilities::saveCurrentDevice(const QString &deviceUUID) { CurrentDevice::saveDevice(deviceUUID); }
QString Utilities::getDeviceSerialNumber(const QString &deviceUUID) { return CurrentDevice::serialNumber(deviceUUID); }
QString Utilities::getCurrentSerialNumber() { return CurrentDevice::currentSerialNumber(); }
void Utilities::saveCurrentSerialNumber(const QString &serialNumber)
{
    CurrentDevice::saveCurrentSerialNumber(serialNumber);
}

QString Utilities::deviceDisplayNameKey(const QString &deviceUUID, const QString &serialNumber)
{
    // The NUL keeps the two parts distinct: without it, "AB" with "C" and "A" with "BC" would
    // produce the same key.
    const QString joined = deviceUUID + QChar(u'\0') + serialNumber;
    const QByteArray digest = QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha256);
    // The hexadecimal digest holds only 0-9 and a-f, so no slash in a UUID or serial number can
    // add a level to the settings key.
    return "DeviceDisplayName/" + QString::fromLatin1(digest.toHex());
}

QString Utilities::getDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber,
                                        const QString &defaultName)
{
    if (deviceUUID.isEmpty())
        return defaultName;
    const QString key = deviceDisplayNameKey(deviceUUID, serialNumber);
    const QString name = ConfigFile::value(key, QVariant()).toString().trimmed();
    return name.isEmpty() ? defaultName : name;
}

void Utilities::setDeviceDisplayName(const QString &deviceUUID, const QString &serialNumber,
                                     const QString &name)
{
    if (deviceUUID.isEmpty())
        return;
    const QString key = deviceDisplayNameKey(deviceUUID, serialNumber);
    const QString trimmed = name.trimmed();
    // A blank name deletes the entry, so getDeviceDisplayName returns to the caller's default
    // name.
    if (trimmed.isEmpty())
        ConfigFile::remove(key);
    else
        ConfigFile::setValue(key, trimmed);
}
