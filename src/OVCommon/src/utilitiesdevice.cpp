#include "configfile.h"
#include "utilities.h"

#include <QCryptographicHash>
#include <QSettings>

namespace {
const QString unknownDevice = QStringLiteral("UnknownDevice");

QString serialNumberKey(const QString &deviceUUID)
{
    return "OrvaneCurrentDevice/" + deviceUUID + "/SerialNumber";
}
}

QString Utilities::getCurrentDevice()
{
    return ConfigFile::value("OrvaneCurrentDevice/Device", unknownDevice).toString();
}

void Utilities::saveCurrentDevice(const QString &deviceUUID)
{
    ConfigFile::setValue("OrvaneCurrentDevice/Device", deviceUUID);
}

QString Utilities::getDeviceSerialNumber(const QString &deviceUUID)
{
    return ConfigFile::value(serialNumberKey(deviceUUID), QString()).toString();
}

QString Utilities::getCurrentSerialNumber()
{
    return getDeviceSerialNumber(getCurrentDevice());
}

void Utilities::saveCurrentSerialNumber(const QString &serialNumber)
{
    const QString key = serialNumberKey(getCurrentDevice());
    ConfigFile::setValue(key, serialNumber);
}

QString Utilities::deviceDisplayNameKey(const QString &deviceUUID, const QString &serialNumber)
{
    const QString joined = deviceUUID + QChar(u'\0') + serialNumber;
    const QByteArray digest = QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha256);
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
    QSettings settings(getOrvaneConfigFilePath(), QSettings::IniFormat);
    if (trimmed.isEmpty())
        settings.remove(key);
    else
        settings.setValue(key, trimmed);
}
