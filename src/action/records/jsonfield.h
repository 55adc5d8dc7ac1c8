#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Sets the field from the object's value under key; a key that is absent leaves the field as it is.
void readField(const QJsonObject &object, const char *key, QString &field);
void readField(const QJsonObject &object, const char *key, bool &field); // false when not a boolean
void readField(const QJsonObject &object, const char *key, QJsonArray &field);
void readField(const QJsonObject &object, const char *key, QJsonObject &field);
