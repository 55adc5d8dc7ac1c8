#pragma once

#include <QJsonValue>
#include <QString>

// One entry of an action's "Settings" object, as the store builds new records.
struct SettingsData
{
    QString key;
    QJsonValue value;
};
