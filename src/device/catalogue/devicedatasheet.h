#pragma once

#include "deviceuuidtooriginalinfomap.h"
#include "vpidtouuid.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// The preferences that turn a key image before it is encoded; the caller reads them.
struct KeyImagePreferences
{
    int rotationAngle = 0;          // the global rotation, for the models turned by preference
    int deviceAngle = 0;            // the device's own rotation
    bool direction = false;         // the "Direction" flag, for the models it turns upside down
    bool newVizezoFirmware = false; // the firmware flag of the Vizezo models

    bool operator==(const KeyImagePreferences &other) const
    {
        return rotationAngle == other.rotationAngle && deviceAngle == other.deviceAngle && direction == other.direction
               && newVizezoFirmware == other.newVizezoFirmware;
    }
};

// The device model catalogue: every per-model table of the program, reached through static look-ups.
// Preferences are arguments; nothing here reads the settings file except the current-profile entries.
class DeviceDatasheet
{
public:
    // Model identifiers and hardware families
    static DeviceOriginType getOriginType(const QString &uuid);
    static QList<QString> getCustomUUIDsForType(DeviceOriginType type);
    static bool isMappedToType(const QString &uuid, DeviceOriginType type);
    static bool isSameOriginType(const QString &a, const QString &b);

    // The main key grid of the model's key layout (columns x rows); invalid for a model without a
    // layout or whose layout has no fixed grid (devicedatasheetcoordinates.cpp)
    static QSize getKeyGrid(const QString &uuid);

    // USB identification
    static QString getDeviceUUIDByVpid(unsigned int vid, unsigned int pid);
    static QPair<quint32, quint32> getDeviceVpidByUUID(const QString &uuid);
    static const QList<VpidEntry> &Vpid2UUID_Datasheet();

    // Models the application drives, and models any table of the catalogue may name
    // (devicedatasheetdrivenmodels.cpp)
    static bool isDrivenModel(const QString &model);
    static bool isKnownModel(const QString &model);
    // The catalogue's identifier for a model text: an older text other lists once named a catalogue
    // model by (stored files may hold it) reads as that model; any other text comes back unchanged.
    static QString catalogueModel(const QString &text);
    // Every table of the catalogue by name, with the model identifiers it holds.
    static QList<QPair<QString, QStringList>> modelTables();

    // The key grid plugins are told, columns by rows; 1 x 1 for models of no group
    // (devicedatasheetplugingrid.cpp)
    static QSize getPluginGridSize(const QString &model);

    // HID usage and packet size (devicedatasheettransport.cpp); false leaves the outputs untouched
    static bool get_usagePage_usage_reportId(int &usagePage, int &usage, int &reportId, const QString &uuid);
    static bool getDevicePacketSize(const QString &uuid, int &packetSize, int &packetSizePlusOne);

    // Key locations (devicedatasheetkeymap.cpp)
    static int mapToDeviceLocation(const QString &uuid, int index);
    static int mapToSoftwareLocation(const QString &uuid, int code);

    // Key coordinates, column and row (devicedatasheetcoordinates.cpp); -1 or (-1, -1) for no key
    static int getLocationByCoordinates(const QString &uuid, int c, int r);
    static int getLocationByCoordinates(const QString &uuid, QPoint &coordinates);
    static int getLocationByCoordinates(const QString &uuid, const QString &coordinates);
    static QPoint getCoordinatesByLocation(const QString &uuid, int n);

    // Key image size and encoding (devicedatasheetimagesize.cpp, devicedatasheetimageencoding.cpp)
    static QSize getDeviceSize(const QString &uuid, const QString &controller, QSize size, int flag, bool largeIcon,
                               bool newVizezoFirmware);
    static QByteArray getImageByteArrayData(const QString &uuid, const QImage &image, qint32 limit,
                                            const KeyImagePreferences &preferences);
    static QByteArray getImageByteArrayDataFormat(const QString &uuid, QImage &image, int rotate, int limit);
    // Whether the application-wide rotation turns the model's pictures (the mirrored group).
    static bool followsRotationPreference(const QString &uuid);

    // Capabilities (devicedatasheetcapabilities.cpp)
    static bool isSupportDisplayLogoAfterUpload(const QString &model);
    static QStringList getSupportAdjustLED();
    static QStringList getSupportAdjustBrightnessDevices();
    static QStringList getSupportGetDeviceVersionDevices();
    static QStringList getSupportPagesDevices();
    static QStringList getUnsupportedPagesDevices();
    static bool isSupportMotionGraphDevices(const QString &model, const QString &firmwareVersion,
                                            bool newVizezoFirmware);
    static bool isDeviceSupportCard(const QString &model, const QJsonObject &action);
    // Screen and light-strip brightness before the user sets one
    static int getDefaultBrightness(const QString &model);
    static int getDefaultLightBrightness(const QString &model);

    // Firmware update tool (devicedatasheetfirmwareupdate.cpp)
    static bool GetDevUpdateToolCanUpdate_dev(QString model);
    static QString GetDevNameFromUpdateTool(QString model);

    // Each device's current profile in the main settings file (devicedatasheetdeviceconfig.cpp)
    static bool getDeviceConfig(const QString &uuid, QString &profileName, QString &profilePath,
                                QString serialNumber);
    static bool saveDeviceConfig(const QString &uuid, const QString &profileName, const QString &profilePath,
                                 QString serialNumber, QString profileMarker);
};
