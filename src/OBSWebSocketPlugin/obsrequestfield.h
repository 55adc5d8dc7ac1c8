#pragma once

#include <QJsonObject>
#include <QString>

// Writes one argument of a request call into its request data, by the rule of its table row.
namespace OBSRequestField {
enum Rule {
    Always,      // always written
    NotNegative, // left out when below 0
    NotMinusOne, // left out when exactly -1
    NotEmpty,    // left out when the text or object is empty
    OnlyTrue,    // written as true, left out when false
    Whole,       // the object itself becomes the request data
    UnitRange,   // written; a value outside [0, 1] cancels the request
};

// Each returns false when the request must not be sent.
bool put(QJsonObject &data, const char *key, Rule rule, const QString &value);
bool put(QJsonObject &data, const char *key, Rule rule, int value);
bool put(QJsonObject &data, const char *key, Rule rule, bool value);
bool put(QJsonObject &data, const char *key, Rule rule, double value);
bool put(QJsonObject &data, const char *key, Rule rule, const QJsonObject &value);
}
