#pragma once

#include <QByteArray>
#include <QtGlobal>

// Benchmarks run without a display: the offscreen platform unless QT_QPA_PLATFORM names another.
inline void useOffscreenPlatformByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
