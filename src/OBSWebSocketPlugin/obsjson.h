#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// Typed reads of obs-websocket JSON members, each with its fixed default for a missing or mistyped member.
namespace OBSJson {
QString text(const QJsonObject &object, const QString &key);
bool boolean(const QJsonObject &object, const QString &key);
// 0 unless a whole number within the signed 32-bit range.
int integer(const QJsonObject &object, const QString &key);
double real(const QJsonObject &object, const QString &key);
QJsonObject object(const QJsonObject &object, const QString &key);
QJsonArray array(const QJsonObject &object, const QString &key);
// One text per element; an element that is not a string gives an empty text.
QStringList textList(const QJsonObject &object, const QString &key);
// The "d" object of a message text; empty when the text is not a JSON object.
QJsonObject messageBody(const QString &message);
// "d"."responseData" of a response message text; empty when either is missing.
QJsonObject responseData(const QString &message);
}
