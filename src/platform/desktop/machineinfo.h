#pragma once

#include <QString>

// What Linux tells about this machine: its id, processor, board and how busy its processors are.
class MachineInfo
{
public:
    // /etc/machine-id (or the D-Bus copy), 32 hexadecimal characters; empty when unreadable.
    static QString machineId();
    // "model name" of /proc/cpuinfo (or "Hardware"/"Processor" on ARM); empty when unknown.
    static QString processorName();
    // Board vendor and name from /sys/class/dmi/id, joined by a blank; empty when unreadable.
    static QString boardName();
    // The processors this process may run on less the tasks the kernel counts runnable at this
    // moment (the calling thread among them, /proc/loadavg); 0 when that count is unreadable.
    static int idleProcessors();

    // Test hook: read the files under this root instead of "/".
    static void setRootForTesting(const QString &root);
};
