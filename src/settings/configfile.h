#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The one door to the main settings file: each call opens the file, reads or writes, and closes it.
// Writes return false when the file could not be stored.
namespace ConfigFile {
QVariant value(const QString &key, const QVariant &defaultValue);
// The key's value as a whole number above 0; fallback when it is not set or not one.
int positiveValue(const QString &key, int fallback);
bool setValue(const QString &key, const QVariant &value);
// Removes the key, or the whole group of that name.
bool remove(const QString &key);

// Every key under group with its value; keys are relative to the group ("sub/key" below a sub-group).
QVariantMap groupValues(const QString &group);
// Writes every key of values under group (the top level for an empty group) in one opening.
bool setGroupValues(const QString &group, const QVariantMap &values);
}
