#pragma once

#include "actiondata.h"
#include "profilemanifest.h"

#include <QJsonDocument>
#include <QList>
#include <QString>

// One loaded profile folder (main profile, page, folder child or button profile) as the store caches it.
// An empty profileName or profilePath means "no such profile".
struct ProfileData
{
    ProfileData() = default;
    ProfileData(const QString &profileName, const QString &profilePath, const QString &manifestPath,
                const QJsonDocument &manifest, const QString &DeviceModel, const QString &DeviceUUID,
                const QString &DeviceSerialNumber, const QString &Name, const QString &Version,
                const QString &ThemeBackground, const QString &ThemeBackgroundCover, int ThemeBackgroundRotateAngle);

    // One action per non-empty object under "Actions", in key order, its coordinates the entry key.
    QList<ActionData> getActionDataList() const;
    bool isEmpty() const { return profileName.isEmpty() || profilePath.isEmpty(); }

    QString profileName;
    QString profilePath;
    QString manifestPath;
    ProfileManifest manifest;
    QString DeviceModel;
    QString DeviceUUID;
    QString DeviceSerialNumber;
    QString sceneCategory;
    QString Name;
    QString Version;
    QString ThemeBackground;
    QString ThemeBackgroundCover;
    int ThemeBackgroundRotateAngle = 0;
};
