/*
 * Copies a JSON value into a typed field, testing for the key first so that the caller's default
 * survives its absence.
 */
#include "jsonfield.h"

// A present value that is not a string, null included, empties the field.
void readField(const QJsonObject &object, const char *key, QString &field)
{
    if (object.contains(QLatin1String(key)))
        field = object.value(QLatin1String(key)).toString();
}

void readField(const QJsonObject &object, const char *key, bool &field)
{
    if (object.contains(QLatin1String(key)))
        field = object.value(QLatin1String(key)).toBool(false);
}

void readField(const QJsonObject &object, const char *key, QJsonArray &field)
{
    if (object.contains(QLatin1String(key)))
        field = object.value(QLatin1String(key)).toArray();
}

void readField(const QJsonObject &object, const char *key, QJsonObject &field)
{
    if (object.contains(QLatin1String(key)))
        field = object.value(QLatin1String(key)).toObject();
}
