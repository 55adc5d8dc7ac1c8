/*
 * Reads and writes user preferences in ConfigFile, some shared by the whole program and others
 * kept per device. A per-device entry is named by a group and the key from deviceKey, so getter
 * and setter have to build the same string. Getters supply a default for entries not yet stored,
 * and setters pass values on without checking their range.
 */
#include "configfile.h"
#include "devicedatasheet.h"
#include "settingsfoldervalue.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>


namespace {
// This string is part of the stored setting names. Changing how it is built would cut devices off
// from the values saved earlier.
QString deviceKey(const QString &deviceUUID, const QString &serialNumber)
{
    return deviceUUID + serialNumber;
}

// A dialog folder: the stored one or the fallback, always followed by "/".
QString dialogFolder(const char *key, const QString &fallback)
{
    QString folder = ConfigFile::value(key, QVariant()).toString();
    if (folder.isEmpty())
        folder = fallback;
    return QDir::toNativeSeparators(folder + "/");
}

void saveDialogFolder(const char *key, const QString &folder)
{
    // An empty folder is ignored, so the last stored one is kept.
    if (!folder.isEmpty())
        ConfigFile::setValue(key, folder);
}

// A file dialog given a folder that is not there opens in the working directory, which is the
// programs folder when a launcher starts the program: without a Desktop, the home folder.
QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

int defaultBrightness(const QString &edition, const QString &deviceUUID)
{
    static const QHash<QString, int> byEdition = {{"KELVORN_ru", 50}, {"VENDROSK_DECK", 100}};
    // An edition in the table overrides the device: "VENDROSK_DECK" gives 100 for any UUID. Other
    // editions get the datasheet's value for the device.
    return byEdition.value(edition, DeviceDatasheet::getDefaultBrightness(deviceUUID));
}
}

bool Utilities::useLargeIcon()
{
    // Asked on every key composition.
    static SettingsFolderValue large([] { return ConfigFile::value("OrvaneIconMode/LargeIcon", false); });
    return large.value().toBool();
}
void Utilities::saveUseLargeIconFlags(bool large) { ConfigFile::setValue("OrvaneIconMode/LargeIcon", large); }

int Utilities::getRotationAngle() { return ConfigFile::value("RotationAngle/angle", 0).toInt(); }
void Utilities::saveRotationAngle(int angle) { ConfigFile::setValue("RotationAngle/angle", angle); }

int Utilities::getRotationAngleDevice(const QString &deviceUUID, const QString &serialNumber)
{
    // This angle is separate from the shared "RotationAngle/angle" entry: a device without its own
    // value gets 0, not the shared angle.
    return ConfigFile::value("RotationAngle/" + deviceKey(deviceUUID, serialNumber), 0).toInt();
}

void Utilities::saveRotationAngleDevice(const QString &deviceUUID, const QString &serialNumber, qint64 angle)
{
    ConfigFile::setValue("RotationAngle/" + deviceKey(deviceUUID, serialNumber), angle);
}

QString Utilities::getSaveFilePath() { return dialogFolder("SaveFilePath/filePath", desktopFolder()); }
void Utilities::saveSaveFilePath(const QString &path) { saveDialogFolder("SaveFilePath/filePath", path); }

QString Utilities::getOpenFilePath() { return dialogFolder("OpenFilePath/filePath", desktopFolder()); }
void Utilities::saveOpenFilePath(const QString &path) { saveDialogFolder("OpenFilePath/filePath", path); }

// Audio files start from the program's own audio folder instead of the desktop.
QString Utilities::getSelectAudioFilePath() { return dialogFolder("SelectAudioFilePath/filePath", getOrvaneAudioPath()); }
void Utilities::saveSelectAudioFilePath(const QString &path) { saveDialogFolder("SelectAudioFilePath/filePath", path); }

qint64 Utilities::getScreenOffTime(const QString &deviceUUID, const QString &serialNumber)
{
    const QVariantMap times = ConfigFile::groupValues("ScreenOffTime");
    // -1 marks a device without its own entry, which then uses the shared "time" entry, or 0 if
    // that is missing too. A stored 0 counts as a real value: with 0 for the device and 600 in
    // "time", the result is 0.
    const qint64 time = times.value(deviceKey(deviceUUID, serialNumber), -1).toLongLong();
    if (time == -1)
        return times.value("time", 0).toLongLong();
    return time;
}

void Utilities::saveScreenOffTime(const QString &deviceUUID, qint64 time, const QString &serialNumber)
{
    ConfigFile::setValue("ScreenOffTime/" + deviceKey(deviceUUID, serialNumber), time);
}

int Utilities::getDeviceBrightness(const QString &edition, const QString &deviceUUID, const QString &serialNumber)
{
    // The fallback is computed on each call and not saved, so a device whose brightness was never
    // set keeps following the edition and datasheet defaults.
    const int fallback = defaultBrightness(edition, deviceUUID);
    return ConfigFile::value("DeviceBrightness/" + deviceKey(deviceUUID, serialNumber), fallback).toInt();
}

void Utilities::saveDeviceBrightness(const QString &deviceUUID, int value, const QString &serialNumber)
{
    ConfigFile::setValue("DeviceBrightness/" + deviceKey(deviceUUID, serialNumber), value);
}

int Utilities::getDeviceRotaSensitivity(const QString &deviceUUID, const QString &serialNumber, int knob)
{
    // Each knob has its own group: knob 2 reads "DeviceRotaSensitivity_2/" followed by the device
    // key. The setter must use the same pattern.
    const QString key = QString("DeviceRotaSensitivity_%1/%2").arg(QString::number(knob), deviceKey(deviceUUID, serialNumber));
    return ConfigFile::value(key, 24).toInt();
}

void Utilities::saveDeviceRotaSensitivity(const QString &deviceUUID, int value, const QString &serialNumber, int knob)
{
    const QString key = QString("DeviceRotaSensitivity_%1/%2").arg(QString::number(knob), deviceKey(deviceUUID, serialNumber));
    ConfigFile::setValue(key, value);
}

QPoint Utilities::getDevicePoint(const QString &deviceUUID, const QString &serialNumber)
{
    // A device without a stored position gives (0, 0), which a caller cannot tell apart from a
    // saved (0, 0).
    return ConfigFile::value("ActionRingShowPoint/" + deviceKey(deviceUUID, serialNumber), QPoint(0, 0)).toPoint();
}

void Utilities::saveDevicePoint(const QString &deviceUUID, const QString &serialNumber, QPoint point)
{
    ConfigFile::setValue("ActionRingShowPoint/" + deviceKey(deviceUUID, serialNumber), point);
}

// The first parameter is ignored: unlike getDeviceBrightness, the default here depends on the
// device alone.
int Utilities::getDeviceLightBrightness(const QString &, const QString &deviceUUID, const QString &serialNumber)
{
    const int fallback = DeviceDatasheet::getDefaultLightBrightness(deviceUUID);
    return ConfigFile::value("DeviceLightBrightness/" + deviceKey(deviceUUID, serialNumber), fallback).toInt();
}

void Utilities::saveDeviceLightBrightness(const QString &deviceUUID, int value, const QString &serialNumber)
{
    ConfigFile::setValue("DeviceLightBrightness/" + deviceKey(deviceUUID, serialNumber), value);
}

QString Utilities::getLightColor(const QString &deviceUUID, const QString &serialNumber, int index)
{
    // Colours sit one level below the entry that holds the light brightness of the same device,
    // separated by index. Passing both values to one arg call substitutes them in a single pass,
    // so a "%2" inside the device key would stay as it is.
    const QString key = QString("DeviceLightBrightness/%1/%2").arg(deviceKey(deviceUUID, serialNumber), QString::number(index));
    // A light without a stored colour is reported as black.
    return ConfigFile::value(key, "#000000").toString();
}

void Utilities::setLightColor(const QString &deviceUUID, const QString &serialNumber, QString color, int index)
{
    const QString key = QString("DeviceLightBrightness/%1/%2").arg(deviceKey(deviceUUID, serialNumber), QString::number(index));
    ConfigFile::setValue(key, color);
}

// -1 stands for no stored value, so it should not be saved as a real one.
qint64 Utilities::getIpid() { return ConfigFile::value("ipId", -1).toLongLong(); }
void Utilities::saveIpid(qint64 ipId) { ConfigFile::setValue("ipId", ipId); }
