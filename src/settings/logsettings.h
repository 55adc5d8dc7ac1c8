#pragma once

#include <QtGlobal>

// How much the log folder may hold, in the main settings file.
class LogSettings
{
public:
    // "Logs/MaxFolderSizeMB" (100 when not set or not a positive number), in bytes.
    static qint64 maxFolderSize();
};
