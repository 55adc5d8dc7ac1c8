#include "obsrequestfield.h"

namespace OBSRequestField {
bool put(QJsonObject &data, const char *key, Rule rule, const QString &value)
{
    if (rule != NotEmpty || !value.isEmpty())
        data.insert(QLatin1String(key), value);
    return true;
}

bool put(QJsonObject &data, const char *key, Rule rule, int value)
{
    if ((rule == NotNegative && value < 0) || (rule == NotMinusOne && value == -1))
        return true;
    data.insert(QLatin1String(key), value);
    return true;
}

bool put(QJsonObject &data, const char *key, Rule rule, bool value)
{
    if (rule != OnlyTrue || value)
        data.insert(QLatin1String(key), value);
    return true;
}

bool put(QJsonObject &data, const char *key, Rule rule, double value)
{
    if (rule == UnitRange && !(value >= 0.0 && value <= 1.0))
        return false;
    data.insert(QLatin1String(key), value);
    return true;
}

bool put(QJsonObject &data, const char *key, Rule rule, const QJsonObject &value)
{
    if (rule == Whole)
        data = value;
    else if (rule != NotEmpty || !value.isEmpty())
        data.insert(QLatin1String(key), value);
    return true;
}
}
