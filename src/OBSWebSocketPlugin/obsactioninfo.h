#pragma once

#include <QJsonObject>
#include <QString>

// An OBS key that has appeared and not yet disappeared, known only by action, context and settings.
struct OBSActionInfo
{
    QString actionUUID;
    QString context;
    QJsonObject settings;
};
