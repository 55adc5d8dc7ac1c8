/*
 * Decides which profile a device shows. The remembered name and path come from Utilities; if they
 * no longer lead to a usable profile, a listed one or a newly created one takes their place and is
 * saved as the device's choice. A main manifest can hold a "Pages" object whose "Current" names
 * the page to show and whose inner "Pages" array lists the page folders, which are looked up
 * inside the main profile's folder. Page switches change that object through editManifest, while
 * listing the pages reads the file itself and therefore flushes the writer first.
 */
#include "ovprofilemanager.h"
#include "profilelog.h"

#include "manifestvalues.h"
#include "manifestwriter.h"
#include "ovcoreconfiguration.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace {

// The existence check, the root check and the final read in loadCurrentProfileData must agree on
// one file name, so each of them asks here.
QString manifestFileName(const QString &folder)
{
    return Utilities::isEncryptedPackage(folder) ? QStringLiteral("manifest.loadingPackage")
                                                 : QStringLiteral("manifest.json");
}

// Not every file system records a birth time. The metadata change time and then the modification
// time stand in for it, so the sort in getAllMainOVProfileNames has a value to compare.
QDateTime creationTime(const QFileInfo &info)
{
    const QDateTime birth = info.birthTime();
    if (birth.isValid())
        return birth;
    const QDateTime changed = info.metadataChangeTime();
    return changed.isValid() ? changed : info.lastModified();
}

// Whether the record belongs to the model and serial number (a test profile to every serial number).
bool belongsTo(const ProfileData &data, const QString &model, const QString &serialNumber)
{
    const QJsonObject manifest = data.manifest.object();
    if (data.isEmpty() || manifest.value(QLatin1String("DeviceUUID")).toString() != model)
        return false;
    // A missing key reads as an empty string, so with an empty serialNumber a manifest without
    // "DeviceSerialNumber" matches too.
    return manifest.value(QLatin1String("DeviceSerialNumber")).toString() == serialNumber
        || manifest.value(QLatin1String("sceneCategory")).toString() == ManifestValues::testCategory;
}
}

QJsonDocument OVProfileManager::loadCurrentProfileData()
{
    QString model = Utilities::getCurrentDevice();
    const QString serialNumber = Utilities::getCurrentSerialNumber();
    QString name;
    QString path;
    if (Utilities::isSoftwareSupportDevice(model)) {
        Utilities::getDeviceConfig(model, name, path, serialNumber);
    } else {
        // An unsupported device is replaced by the default one, and that choice is saved. name and
        // path stay empty on this branch, so the check below fails and a profile is looked up or
        // created.
        model = OVCoreConfiguration::getDeviceByDeviceInfoName(OVCoreConfiguration::getSupportedDefaultDevice());
        Utilities::saveCurrentDevice(model);
    }
    if (model.isEmpty())
        return {};
    // The folder and its manifest must both exist, and the manifest must lie inside the profile
    // root. The tests stop at the first failure, so an empty path never reaches the file system.
    const bool valid = !name.isEmpty() && !path.isEmpty() && QFileInfo::exists(path)
                       && QFileInfo::exists(path + "/" + manifestFileName(path))
                       && isInsideProfileRoot(path + "/" + manifestFileName(path));
    if (!valid) {
        // A stale folder stays on disk as it is; it is only no longer current.
        Utilities::saveDeviceConfig(model, QString(), QString(), serialNumber, QString());
        // This call also binds entries without a serial number to the given one, so a profile that
        // belonged to no device yet can become the current one here.
        const QList<ProfileInformation> profiles = getDeviceSerialNumberProfileNameList(model, serialNumber);
        if (profiles.isEmpty()) {
            const ProfileData created = createProfile(model, serialNumber);
            name = created.profileName;
            path = created.profilePath;
        } else {
            name = profiles.first().profileName;
            path = profiles.first().profilePath;
        }
        Utilities::saveDeviceConfig(model, name, path, serialNumber, QString());
    }
    // Without a path the read below would look for a manifest at the root of the file system.
    if (path.isEmpty())
        return {};
    return readProfile(path + "/" + manifestFileName(path));
}

// Changes nothing that is saved: for an unsupported device name and path stay empty and go to
// getProfileData as they are, with no fallback to the default device as in loadCurrentProfileData.
ProfileData OVProfileManager::loadCurrentPagesProfileData()
{
    const QString model = Utilities::getCurrentDevice();
    QString name;
    QString path;
    if (Utilities::isSoftwareSupportDevice(model))
        Utilities::getDeviceConfig(model, name, path, Utilities::getCurrentSerialNumber());
    return getCurrentPageProfileData(getProfileData(name, path));
}

ProfileData OVProfileManager::getCurrentPageProfileData(const ProfileData &main)
{
    const QString current =
        main.manifest.object().value(QLatin1String("Pages")).toObject().value(QLatin1String("Current")).toString();
    // A profile without pages shows itself.
    if (current.isEmpty() || current == main.profileName)
        return main;
    // The name comes out of a manifest, so it has to pass as a profile folder name before it
    // becomes part of a path.
    if (!ProfilePaths::isProfileFolderName(current))
        return {};
    return getProfileData(current, ProfilePaths::childFolderPath(main.profilePath, current));
}

QStringList OVProfileManager::getAllMainOVProfileNames()
{
    const QDir root(Utilities::getOrvaneProfilePath());
    if (!root.exists())
        return {};
    QFileInfoList entries = root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The times are read once and kept in a list parallel to entries. Both lists are swapped
    // together, so an index means the same folder in each.
    QList<QDateTime> times;
    for (const QFileInfo &entry : entries)
        times.append(creationTime(entry));
    // Stable: equal times keep the listing's order.
    for (int pass = 1; pass < entries.size(); ++pass) {
        // Each pass carries the latest remaining time to the end, so n entries need at most n - 1
        // passes: times 3, 2, 1 become 2, 1, 3 and then 1, 2, 3, oldest first.
        for (int i = 0; i + 1 < entries.size(); ++i) {
            if (times.at(i + 1) < times.at(i)) {
                entries.swapItemsAt(i, i + 1);
                times.swapItemsAt(i, i + 1);
            }
        }
    }
    QStringList names;
    for (const QFileInfo &entry : entries) {
        if (entry.absoluteFilePath().endsWith(QLatin1String(".ovProfile")))
            names.append(entry.fileName());
    }
    return names;
}

QStringList OVProfileManager::getAllPageOVProfileNames()
{
    const QString manifestPath = getCurrentMainOVProfilePath() + "/" + "manifest.json";
    if (!isInsideProfileRoot(manifestPath))
        return {};
    // Edits may still be waiting in the writer; without the flush the file could show an older
    // page list.
    m_writer->flush(manifestPath);
    if (!QFileInfo::exists(manifestPath)) {
        qCCritical(lcProfile) << "file does not exist:" << manifestPath;
        return {};
    }
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(lcProfile) << "cannot open the file:" << manifestPath;
        return {};
    }
    // A parse error gives a null document and a missing key an empty value, so a damaged manifest
    // and one without pages both end as an empty list.
    const QJsonArray pages = QJsonDocument::fromJson(file.readAll())
                                 .object()
                                 .value(QLatin1String("Pages"))
                                 .toObject()
                                 .value(QLatin1String("Pages"))
                                 .toArray();
    QStringList names;
    for (const QJsonValue &page : pages) {
        // Dropped entries shift those after them, so a position in this result is not always the
        // position in the manifest's array, which is what pageNumber in switchProfile counts.
        if (page.isString() && ProfilePaths::isProfileFolderName(page.toString()))
            names.append(page.toString());
    }
    return names;
}

QStringList OVProfileManager::getAllPageOVProfilePaths() { return pagePathsOf(getAllPageOVProfileNames()); }

// The main profile can be listed among its own pages. With main profile A and the names A and B, A
// gives the main folder itself and B gives "profiles/B" below it.
QStringList OVProfileManager::pagePathsOf(const QStringList &pageNames)
{
    const QString mainName = getCurrentMainOVProfileName();
    const QString mainPath = getCurrentMainOVProfilePath();
    QStringList paths;
    for (const QString &name : pageNames)
        paths.append(name == mainName ? mainPath : mainPath + "/" + "profiles" + "/" + name);
    return paths;
}

QString OVProfileManager::getCurrentMainOVProfileName()
{
    QString name;
    QString path;
    Utilities::getDeviceConfig(Utilities::getCurrentDevice(), name, path, Utilities::getCurrentSerialNumber());
    return name;
}

QString OVProfileManager::getCurrentMainOVProfilePath()
{
    QString name;
    QString path;
    Utilities::getDeviceConfig(Utilities::getCurrentDevice(), name, path, Utilities::getCurrentSerialNumber());
    return path;
}

ProfileData OVProfileManager::switchProfile(const QString &model, QString &profileName, QString &profilePath,
                                            const QString &serialNumber)
{
    // A path equal to this text never reaches profileForDevice, so this case neither creates a
    // profile nor changes the saved device configuration.
    if (profilePath == QLatin1String("PIN_Spec_Path"))
        return !profileName.isEmpty() && QFileInfo::exists(profilePath) ? getProfileData(profileName, profilePath)
                                                                           : ProfileData();
    return profileForDevice(model, profileName, profilePath, serialNumber);
}

// Keeps the requested profile if it exists and belongs to the device, and then leaves the saved
// configuration untouched. Otherwise it creates a profile and writes its name and path to the
// configuration and to both reference parameters, so callers must go on with the values they get
// back.
ProfileData OVProfileManager::profileForDevice(const QString &model, QString &profileName, QString &profilePath,
                                               const QString &serialNumber)
{
    ProfileData data;
    if (!profileName.isEmpty() && !profilePath.isEmpty() && QFileInfo::exists(profilePath))
        data = getProfileData(profileName, profilePath);
    // data is still empty if the name, path or folder was missing. belongsTo turns an empty record
    // down, so that case and a profile of another device both lead to the creation below.
    if (belongsTo(data, model, serialNumber)) {
        qCDebug(lcProfile) << "Device" << serialNumber << "shows profile" << profilePath;
        return data;
    }
    Utilities::saveDeviceConfig(model, QString(), QString(), serialNumber, QString());
    const ProfileData created = createProfile(model, serialNumber);
    qCDebug(lcProfile) << "Device" << serialNumber << "of model" << model << "gets the new profile" << created.profilePath;
    profileName = created.profileName;
    profilePath = created.profilePath;
    Utilities::saveDeviceConfig(model, profileName, profilePath, serialNumber, QString());
    return created;
}

ProfileData OVProfileManager::switchProfile(const QString &model, QString &profileName, QString &profilePath,
                                            const QString &serialNumber, int pageNumber)
{
    if (!profileName.isEmpty() && !profilePath.isEmpty() && QFileInfo::exists(profilePath)) {
        // An out-of-range page number leaves the current page as it is.
        editManifest(profileName, profilePath, QStringLiteral("switchProfile: the profile data is empty"),
                     [pageNumber](QJsonObject &manifest) {
                         QJsonObject pages = manifest.value(QLatin1String("Pages")).toObject();
                         const QJsonArray list = pages.value(QLatin1String("Pages")).toArray();
                         // pageNumber counts from 1: with three pages, 3 picks index 2, while 0
                         // and 4 change nothing.
                         if (pageNumber < 1 || pageNumber > list.size() || !list.at(pageNumber - 1).isString())
                             return false;
                         const QJsonValue page = list.at(pageNumber - 1);
                         pages.insert(QLatin1String("Current"), page.toString());
                         // pages is a copy of the nested object, so the new "Current" takes effect
                         // once the copy is put back.
                         manifest.insert(QLatin1String("Pages"), pages);
                         return true;
                     });
    }
    // Fetched after the edit, so the returned record is not one read before the page changed.
    return profileForDevice(model, profileName, profilePath, serialNumber);
}
