#pragma once

#include "deviceuuidtooriginalinfomap.h"
#include "vpidtouuid.h"

#include <QList>
#include <QPair>
#include <QString>

// The device model catalogue: every per-model table of the program, reached through static look-ups.
class DeviceDatasheet
{
public:
    // Model identifiers and hardware families
    static DeviceOriginType getOriginType(const QString &uuid);
    static QList<QString> getCustomUUIDsForType(DeviceOriginType type);
    static bool isMappedToType(const QString &uuid, DeviceOriginType type);
    static bool isSameOriginType(const QString &a, const QString &b);

    // USB identification
    static QString getDeviceUUIDByVpid(unsigned int vid, unsigned int pid);
    static QPair<quint32, quint32> getDeviceVpidByUUID(const QString &uuid);
    static const QList<VpidEntry> &Vpid2UUID_Datasheet();
};
