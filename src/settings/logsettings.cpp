#include "logsettings.h"

#include "configfile.h"

namespace {
constexpr int defaultMegabytes = 100;
}

qint64 LogSettings::maxFolderSize()
{
    return qint64(ConfigFile::positiveValue(QStringLiteral("Logs/MaxFolderSizeMB"), defaultMegabytes)) * 1024 * 1024;
}
