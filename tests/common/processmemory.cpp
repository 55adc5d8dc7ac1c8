/*
 * Picks memory figures out of the text the kernel gives for a process under /proc, and estimates
 * what AddressSanitizer adds to them. Both readers share one parser and differ only in the line
 * label they pass.
 */
#include "processmemory.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
qint64 statusBytes(qint64 pid, const QByteArray &field)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS: 2048 kB" leaves "2048" once label and padding are cut, which
        // gives 2097152 bytes.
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

qint64 ProcessMemory::sanitizerSlackBytes()
{
#ifdef ORVANE_ADDRESS_SANITIZER
    // The runtime's quarantine holds 256 MB of freed memory unless ASAN_OPTIONS says otherwise;
    // as much again for red zones, shadow and the allocator's caches.
    const QRegularExpressionMatch set
        = QRegularExpression(QStringLiteral("quarantine_size_mb=(\\d+)")).match(qEnvironmentVariable("ASAN_OPTIONS"));
    const qint64 quarantine = (set.hasMatch() ? set.captured(1).toLongLong() : 256) * 1024 * 1024;
    // With no quarantine size set this is 2 * 256 MB, so 512 MB.
    return 2 * quarantine;
#else
    return 0;
#endif
}
