/*
 * Gives callers of Utilities one entrance to the device facts held by DeviceDatasheet. Most
 * methods here forward their arguments unchanged. The exceptions add user settings or the firmware
 * flag that the datasheet takes as parameters: the size query, the motion graph query and the
 * encoding of key images.
 */
#include "utilities.h"

#include "configfile.h"
#include "devicedatasheet.h"
#include "firmwareflag.h"

bool Utilities::get_usagePage_usage_reportId(int &usagePage, int &usage, int &reportId, const QString &uuid)
{
    return DeviceDatasheet::get_usagePage_usage_reportId(usagePage, usage, reportId, uuid);
}

bool Utilities::getDevicePacketSize(const QString &uuid, int &packetSize, int &packetSizePlusOne)
{
    return DeviceDatasheet::getDevicePacketSize(uuid, packetSize, packetSizePlusOne);
}

int Utilities::mapToDeviceLocation(const QString &uuid, int index)
{
    return DeviceDatasheet::mapToDeviceLocation(uuid, index);
}

int Utilities::mapToSoftwareLocation(const QString &uuid, int code)
{
    return DeviceDatasheet::mapToSoftwareLocation(uuid, code);
}

int Utilities::getLocationByCoordinates(const QString &uuid, int c, int r)
{
    return DeviceDatasheet::getLocationByCoordinates(uuid, c, r);
}

int Utilities::getLocationByCoordinates(const QString &uuid, QPoint &coordinates)
{
    return DeviceDatasheet::getLocationByCoordinates(uuid, coordinates);
}

int Utilities::getLocationByCoordinates(const QString &uuid, const QString &coordinates)
{
    return DeviceDatasheet::getLocationByCoordinates(uuid, coordinates);
}

QPoint Utilities::getCoordinatesByLocation(const QString &uuid, int n)
{
    return DeviceDatasheet::getCoordinatesByLocation(uuid, n);
}

// The large icon setting and the firmware flag are read anew on each call, so the size for the
// same device can change while the program runs. A caller that keeps the result has to ask again
// after either one changes.
QSize Utilities::getDeviceSize(const QString &uuid, const QString &controller, QSize size, int flag)
{
    return DeviceDatasheet::getDeviceSize(uuid, controller, size, flag, useLargeIcon(), hasNewVizezoFirmware());
}

// Gathers what getImageByteArrayData needs beyond the image itself. Two separate angles are handed
// over: one shared by all devices and one stored for this model and serial number. They are not
// added together here.
KeyImagePreferences Utilities::keyImagePreferences(const QString &uuid, const QString &serialNumber)
{
    KeyImagePreferences preferences;
    preferences.rotationAngle = getRotationAngle();
    preferences.deviceAngle = getRotationAngleDevice(uuid, serialNumber);
    // The setting is stored as a number; zero or a missing entry gives false, and any other
    // integer gives true.
    preferences.direction = ConfigFile::value(QStringLiteral("Direction"), 0).toInt() != 0;
    preferences.newVizezoFirmware = hasNewVizezoFirmware();
    return preferences;
}

// The image is passed by non-const reference down to the datasheet, so a caller that needs its
// original pixels afterwards should pass a copy. The serial number serves just to look up the
// rotation of this device.
QByteArray Utilities::getImageByteArrayData(const QString &uuid, const QString &serialNumber, QImage &image,
                                            qint32 limit)
{
    return DeviceDatasheet::getImageByteArrayData(uuid, image, limit, keyImagePreferences(uuid, serialNumber));
}

// Unlike getImageByteArrayData, this one reads no stored preferences: the rotation is whatever the
// caller passes in.
QByteArray Utilities::getImageByteArrayDataFormat(const QString &uuid, QImage &image, int rotate, int limit)
{
    return DeviceDatasheet::getImageByteArrayDataFormat(uuid, image, rotate, limit);
}

bool Utilities::isSupportDisplayLogoAfterUpload(const QString &model)
{
    return DeviceDatasheet::isSupportDisplayLogoAfterUpload(model);
}

QStringList Utilities::getSupportAdjustLED() { return DeviceDatasheet::getSupportAdjustLED(); }
QStringList Utilities::getSupportAdjustBrightnessDevices() { return DeviceDatasheet::getSupportAdjustBrightnessDevices(); }
QStringList Utilities::getSupportGetDeviceVersionDevices() { return DeviceDatasheet::getSupportGetDeviceVersionDevices(); }
QStringList Utilities::getSupportPagesDevices() { return DeviceDatasheet::getSupportPagesDevices(); }
QStringList Utilities::getUnsupportedPagesDevices() { return DeviceDatasheet::getUnsupportedPagesDevices(); }

// The answer depends on the global firmware flag as well as on the model and version given.
bool Utilities::isSupportMotionGraphDevices(const QString &model, const QString &firmwareVersion)
{
    return DeviceDatasheet::isSupportMotionGraphDevices(model, firmwareVersion, hasNewVizezoFirmware());
}

bool Utilities::isDeviceSupportCard(const QString &model, const QJsonObject &action)
{
    return DeviceDatasheet::isDeviceSupportCard(model, action);
}

bool Utilities::GetDevUpdateToolCanUpdate_dev(QString model)
{
    return DeviceDatasheet::GetDevUpdateToolCanUpdate_dev(model);
}

QString Utilities::GetDevNameFromUpdateTool(QString model)
{
    return DeviceDatasheet::GetDevNameFromUpdateTool(model);
}

bool Utilities::getDeviceConfig(const QString &uuid, QString &profileName, QString &profilePath,
                                QString serialNumber)
{
    return DeviceDatasheet::getDeviceConfig(uuid, profileName, profilePath, serialNumber);
}

bool Utilities::saveDeviceConfig(const QString &uuid, const QString &profileName, const QString &profilePath,
                                 QString serialNumber, QString profileMarker)
{
    return DeviceDatasheet::saveDeviceConfig(uuid, profileName, profilePath, serialNumber, profileMarker);
}
