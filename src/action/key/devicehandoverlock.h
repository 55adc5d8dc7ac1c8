#pragma once

#include <QRecursiveMutex>

// The one lock under which key pictures and command packets of every key are handed to a device,
// so that records of different keys never interleave.
inline QRecursiveMutex &deviceHandOverLock()
{
    static QRecursiveMutex lock;
    return lock;
}
