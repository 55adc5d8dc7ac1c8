#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Hardware family of a model: 1 to 15; 0 for a model the family table does not hold.
using DeviceOriginType = int;

// The family table: model identifier to hardware family.
class DeviceUUIDToOriginalInfoMap
{
public:
    static QHash<QString, DeviceOriginType> _datasheet();
    static DeviceOriginType getOriginType(const QString &uuid);
    // Every model of the family, each once, in no particular order.
    static QList<QString> getCustomUUIDsForType(DeviceOriginType type);
    static bool isMappedToType(const QString &uuid, DeviceOriginType type);
    static bool isSameOriginType(const QString &a, const QString &b);

private:
    static const QHash<QString, DeviceOriginType> &table();
};
