#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// Identifies one main profile: in the per-device profile lists and in the application bindings the
// front-application monitor takes and hands back. The field order is binding.
struct ProfileInformation
{
    ProfileInformation() = default;
    ProfileInformation(const QString &profileName, const QString &profilePath, const QString &deviceUUID,
                       const QString &name, const QString &appIdentifier, const QString &deviceSerialNumber);

    bool operator==(const ProfileInformation &other) const;

    QString profileName; // folder name
    QString profilePath; // folder path
    QString DeviceUUID; // model identifier
    QString Name; // display name
    QString AppIdentifier; // the one application a monitor registration is for
    QStringList AppIdentifiers = QStringList(3); // bound applications; "" and "*" bind nothing
    QString DeviceSerialNumber;
    QString sceneCategory;
    QString NameTag; // translation key of the display name
};

using ProfileInformationTable = QHash<QString, QList<ProfileInformation>>;

Q_DECLARE_METATYPE(ProfileInformation)

// Registers ProfileInformation, its list and the per-model table with the meta-type system.
void registerProfileInformationTypes();
