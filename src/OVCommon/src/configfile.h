#pragma once

#include "utilities.h"

#include <QSettings>
#include <QVariant>

// One read or write of the main settings file, each through its own settings object.
namespace ConfigFile {
inline QVariant value(const QString &key, const QVariant &defaultValue)
{
    QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

inline void setValue(const QString &key, const QVariant &value)
{
    QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
}
}
