#include "processmemory.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace {
qint64 statusBytes(qint64 pid, const QByteArray &field)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}
}

qint64 ProcessMemory::residentBytes(qint64 pid)
{
    return statusBytes(pid, "VmRSS:");
}

qint64 ProcessMemory::peakResidentBytes(qint64 pid)
{
    return statusBytes(pid, "VmHWM:");
}
