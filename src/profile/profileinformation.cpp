#include "profileinformation.h"

ProfileInformation::ProfileInformation(const QString &profileName, const QString &profilePath,
                                       const QString &DeviceUUID, const QString &Name,
                                       const QString &AppIdentifier, const QString &DeviceSerialNumber)
    : profileName(profileName)
    , profilePath(profilePath)
    , DeviceUUID(DeviceUUID)
    , Name(Name)
    , AppIdentifier(AppIdentifier)
    , DeviceSerialNumber(DeviceSerialNumber)
{
}

bool ProfileInformation::operator==(const ProfileInformation &other) const
{
    return profileName == other.profileName && profilePath == other.profilePath && DeviceUUID == other.DeviceUUID
        && Name == other.Name && AppIdentifier == other.AppIdentifier && AppIdentifiers == other.AppIdentifiers
        && DeviceSerialNumber == other.DeviceSerialNumber && sceneCategory == other.sceneCategory
        && NameTag == other.NameTag;
}

void registerProfileInformationTypes()
{
    qRegisterMetaType<ProfileInformation>("ProfileInformation");
    qRegisterMetaType<QList<ProfileInformation>>("QList<ProfileInformation>");
    qRegisterMetaType<ProfileInformationTable>("QHash<QString,QList<ProfileInformation>>");
}
