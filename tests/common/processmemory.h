#pragma once

#include <QtGlobal>

// The memory a process holds, from /proc/<pid>/status; -1 when it cannot be read.
namespace ProcessMemory {
// Resident now (VmRSS), in bytes; pid 0 is this process.
qint64 residentBytes(qint64 pid = 0);
// The most it held resident so far (VmHWM), in bytes.
qint64 peakResidentBytes(qint64 pid = 0);
// What AddressSanitizer keeps resident beyond what a program holds (freed memory in its quarantine,
// red zones, shadow), in a build with it; 0 in any other. Memory bounds of tests add it.
qint64 sanitizerSlackBytes();
}
