#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A main profile's identity in the per-model profile lists and in the front-application binding.
// The field order is shared with the front-application monitor.
struct ProfileInformation
{
    ProfileInformation() = default;
    ProfileInformation(const QString &profileName, const QString &profilePath, const QString &DeviceUUID,
                       const QString &Name, const QString &AppIdentifier, const QString &DeviceSerialNumber);

    bool operator==(const ProfileInformation &other) const;

    QString profileName;
    QString profilePath;
    QString DeviceUUID;
    QString Name;
    QString AppIdentifier;
    QStringList AppIdentifiers = QStringList(3); // manifest keys "AppIdentifier0" and up
    QString DeviceSerialNumber;
    QString sceneCategory;                       // "OrvaneProfileTest": listed for every serial number
    QString NameTag;
};

using ProfileInformationTable = QHash<QString, QList<ProfileInformation>>;

Q_DECLARE_METATYPE(ProfileInformation)

// Registers ProfileInformation, its list and the per-model table with the meta-type system.
void registerProfileInformationTypes();
