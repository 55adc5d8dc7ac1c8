#pragma once

#include "profiledata.h"
#include "profileinformation.h"

class OVProfileManager;

// Steps every import applies to a freshly loaded profile before it is registered.
namespace ImportedProfile {
// Binds the profile to the model and serial number when the model is of the profile's hardware
// family; writes the manifest and the cache. Nothing happens for another family.
void retarget(OVProfileManager *store, ProfileData &profile, const QString &model, const QString &serialNumber);
// The profile's list entry: folder, model and the name free among the model's unbound profiles,
// after the keyboard-copy step.
ProfileInformation entryFor(OVProfileManager *store, ProfileData &profile);
// The name tag's text in the current language; name when the tag is empty or has none.
QString translatedName(const QString &nameTag, const QString &name);
// Writes the manifest object into the profile, its file and the cache.
void store(OVProfileManager *store, ProfileData &profile, const QJsonObject &manifest);
}
