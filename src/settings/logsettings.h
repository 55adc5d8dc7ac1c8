#pragma once

#include <QString>
#include <QtGlobal>

// How much the log folder may hold and which areas log in detail, in the main settings file.
class LogSettings
{
public:
    // "Logs/MaxFolderSizeMB" (100 when not set or not a positive number), in bytes.
    static qint64 maxFolderSize();
    // "Logs/Rules": logging rules as QT_LOGGING_RULES writes them ("orvane.plugin.debug=true"),
    // separated by ";", one rule a line in the result; empty when not set.
    static QString filterRules();
};
