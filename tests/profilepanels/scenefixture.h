#pragma once

#include "ovprofilemanager.h"
#include "utilities.h"

// A new profile of the model in the store, named as the scene lists show it, with its manifest
// "NameTag" when one is given. The model becomes the current device.
inline ProfileInformation makeScene(const QString &deviceModel, const QString &name, const QString &serialNumber,
                                    const QString &nameTag = {})
{
    OVProfileManager *store = OVProfileManager::instance();
    // The store renames in the lists of the shown model.
    Utilities::saveCurrentDevice(deviceModel);
    const ProfileData created = store->createProfile(deviceModel, serialNumber);
    for (ProfileInformation profile : store->getManifestProfileNameList().value(deviceModel)) {
        if (profile.profileName == created.profileName) {
            profile.Name = name;
            if (!nameTag.isEmpty())
                profile.NameTag = nameTag;
            store->renameManifestProfileName(profile);
            return profile;
        }
    }
    return {};
}
