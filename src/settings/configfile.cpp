/*
 * Every function builds its own short-lived QSettings on the path DataFolders::configFile gives at
 * that moment, so nothing is kept between calls and a changed data folder is followed at once. The
 * writers end in a shared step that reports whether the file was stored.
 */
#include "configfile.h"

#include "datafolders.h"

#include <QSettings>

namespace {
bool stored(QSettings &settings)
{
    // The status tells about the file only after a sync; left to the destructor, a failed write
    // could not be returned.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
}

namespace ConfigFile {
QVariant value(const QString &key, const QVariant &defaultValue)
{
    const QSettings settings(DataFolders::configFile(), QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

// "12" gives 12, while "0", "-3" and "abc" give the fallback, which is returned unchecked.
int positiveValue(const QString &key, int fallback)
{
    bool ok = false;
    const int number = value(key, fallback).toInt(&ok);
    return ok && number > 0 ? number : fallback;
}

bool setValue(const QString &key, const QVariant &value)
{
    QSettings settings(DataFolders::configFile(), QSettings::IniFormat);
    settings.setValue(key, value);
    return stored(settings);
}

bool remove(const QString &key)
{
    QSettings settings(DataFolders::configFile(), QSettings::IniFormat);
    settings.remove(key);
    return stored(settings);
}

QVariantMap groupValues(const QString &group)
{
    QSettings settings(DataFolders::configFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    QVariantMap values;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        values.insert(key, settings.value(key));
    return values;
}

// Keys already in the group but not in values stay as they are.
bool setGroupValues(const QString &group, const QVariantMap &values)
{
    QSettings settings(DataFolders::configFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
    return stored(settings);
}
}
