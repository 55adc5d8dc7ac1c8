#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <limits>

// Typed reads of one Settings key: a missing key or a value of another JSON type gives the default;
// an int must be an integral number in the int range.
namespace ActionSettingValue {
inline int intValue(const QJsonObject &settings, const QString &key, int fallback)
{
    const QJsonValue value = settings.value(key);
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    if (number != double(qint64(number)) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return fallback;
    return int(number);
}

inline bool boolValue(const QJsonObject &settings, const QString &key, bool fallback)
{
    return settings.value(key).toBool(fallback);
}

inline QString stringValue(const QJsonObject &settings, const QString &key)
{
    return settings.value(key).toString();
}
}
