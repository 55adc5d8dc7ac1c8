#pragma once

#include <QJsonValue>

// A JSON number that is whole and fits an int; any other value gives 0.
int jsonWholeNumber(const QJsonValue &value);
