#pragma once

#include <QList>
#include <QPair>
#include <QString>

// One row of the USB identification table.
struct VpidEntry
{
    QString uuid;
    quint32 vid;
    quint32 pid;
};

// USB vendor and product identifiers to model identifiers and back, filtered by the edition's support.
class VpidToUUID
{
public:
    // The table, in its fixed order.
    static const QList<VpidEntry> &datasheet();
    // The first model of the pair that the edition supports, then the special pairs; empty otherwise.
    static QString getDeviceUUIDByVpid(unsigned int vid, unsigned int pid);
    static QString specialVpidProcess(unsigned int vid, unsigned int pid);
    // The pairs specialVpidProcess answers for, which the table does not hold.
    static QList<QPair<quint32, quint32>> specialPairs();
    // The first row of the model as (vid, pid); (0, 0) when the model has none.
    static QPair<quint32, quint32> getDeviceVpidByUUID(const QString &uuid);
};
