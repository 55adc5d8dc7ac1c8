#pragma once

#include "deviceuuidtooriginalinfomap.h"
#include "vpidtouuid.h"

#include <QList>
#include <QPair>
#include <QSize>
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

    // The main key grid of the model's key layout (columns x rows); invalid for a model without a
    // layout or whose layout has no fixed grid (devicedatasheetcoordinates.cpp)
    static QSize getKeyGrid(const QString &uuid);

    // USB identification
    static QString getDeviceUUIDByVpid(unsigned int vid, unsigned int pid);
    static QPair<quint32, quint32> getDeviceVpidByUUID(const QString &uuid);
    static const QList<VpidEntry> &Vpid2UUID_Datasheet();
};
