#pragma once

#include <QJsonObject>
#include <QString>

// A value the property inspector last edited for the key at some coordinates, with the key it was
// edited on: grey keys take it over only when they are that key.
struct RememberedKeyValue
{
    QString profilePath;  // the page or folder profile the key belongs to
    QString serialNumber; // the key's device
    QString actionUUID;
    QJsonObject settings; // the remembered settings
    int pageIndex = 0;    // the remembered page number of a page-goto key

    bool isFor(const QString &path, const QString &serial, const QString &action) const
    {
        return profilePath == path && serialNumber == serial && actionUUID == action;
    }
};
