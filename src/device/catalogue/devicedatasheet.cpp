#include "devicedatasheet.h"

#include "modeltables.h"

DeviceOriginType DeviceDatasheet::getOriginType(const QString &uuid)
{
    return DeviceUUIDToOriginalInfoMap::getOriginType(uuid);
}

QList<QString> DeviceDatasheet::getCustomUUIDsForType(DeviceOriginType type)
{
    return DeviceUUIDToOriginalInfoMap::getCustomUUIDsForType(type);
}

bool DeviceDatasheet::isMappedToType(const QString &uuid, DeviceOriginType type)
{
    return DeviceUUIDToOriginalInfoMap::isMappedToType(uuid, type);
}

bool DeviceDatasheet::isSameOriginType(const QString &a, const QString &b)
{
    return DeviceUUIDToOriginalInfoMap::isSameOriginType(a, b);
}

QString DeviceDatasheet::getDeviceUUIDByVpid(unsigned int vid, unsigned int pid)
{
    return VpidToUUID::getDeviceUUIDByVpid(vid, pid);
}

QPair<quint32, quint32> DeviceDatasheet::getDeviceVpidByUUID(const QString &uuid)
{
    return VpidToUUID::getDeviceVpidByUUID(uuid);
}

const QList<VpidEntry> &DeviceDatasheet::Vpid2UUID_Datasheet()
{
    return VpidToUUID::datasheet();
}

QList<QPair<QString, QStringList>> DeviceDatasheet::modelTables()
{
    QStringList usbModels;
    for (const VpidEntry &row : VpidToUUID::datasheet())
        usbModels.append(row.uuid);
    return ModelTables{{QStringLiteral("hardware families"), DeviceUUIDToOriginalInfoMap::_datasheet().keys()},
                       {QStringLiteral("USB identifiers"), usbModels}}
           + capabilityModelTables() + coordinateModelTables() + deviceConfigModelTables() + drivenModelTables()
           + firmwareUpdateModelTables() + imageEncodingModelTables() + imageSizeModelTables() + keyMapModelTables()
           + lightStripModelTables() + pluginGridModelTables() + transportModelTables();
}
