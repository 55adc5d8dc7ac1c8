#pragma once

#include <QString>

// What Linux tells about this machine: its id, processor and board.
class MachineInfo
{
public:
    // /etc/machine-id (or the D-Bus copy), 32 hexadecimal characters; empty when unreadable.
    static QString machineId();
    // "model name" of /proc/cpuinfo (or "Hardware"/"Processor" on ARM); empty when unknown.
    static QString processorName();
    // Board vendor and name from /sys/class/dmi/id, joined by a blank; empty when unreadable.
    static QString boardName();

    // Test hook: read the files under this root instead of "/".
    static void setRootForTesting(const QString &root);
};
