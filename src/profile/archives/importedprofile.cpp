#include "importedprofile.h"

#include "devicedatasheet.h"
#include "languageutilities.h"
#include "ovprofilemanager.h"

#include <QJsonObject>

namespace ImportedProfile {

void retarget(OVProfileManager *manager, ProfileData &profile, const QString &model, const QString &serialNumber)
{
    if (!DeviceDatasheet::isSameOriginType(model, profile.DeviceUUID))
        return;
    profile.DeviceUUID = model;
    profile.DeviceSerialNumber = serialNumber;
    QJsonObject manifest = profile.manifest.object();
    manifest.insert(QLatin1String("DeviceUUID"), model);
    manifest.insert(QLatin1String("DeviceSerialNumber"), serialNumber);
    store(manager, profile, manifest);
}

ProfileInformation entryFor(OVProfileManager *manager, ProfileData &profile)
{
    ProfileInformation information;
    information.profileName = profile.profileName;
    information.profilePath = profile.profilePath;
    information.DeviceUUID = profile.DeviceUUID;
    // Free among the scenes of the device it now belongs to, not only among unbound ones.
    information.Name = manager->getNewManifestProfileCopyName(profile.DeviceUUID, profile.Name, profile.DeviceSerialNumber);
    manager->importSibrowMultiKeyboradProfile(profile, information);
    return information;
}

QString translatedName(const QString &nameTag, const QString &name)
{
    if (nameTag.isEmpty())
        return name;
    return LanguageUtilities::instance()->getTranslation(nameTag, name);
}

void store(OVProfileManager *manager, ProfileData &profile, const QJsonObject &manifest)
{
    profile.manifest = QJsonDocument(manifest);
    manager->addTemporaryProfileData(profile);
    manager->saveProfile(profile.manifestPath, profile.manifest);
}
}
