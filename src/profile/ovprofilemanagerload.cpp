/*
 * Brings profiles from disk into the cache: main profiles, the children in their "profiles"
 * folder, folders kept with plugins, and imported profiles. Each loader checks the name and
 * location, builds a record with its paths, reads the manifest and caches the result; refused
 * input gives an empty record. Main and imported profiles also have their page list and scene name
 * adjusted and saved, and their children are loaded after them. Importing gives keys new ids where
 * needed, and importing a folder profile also moves it to a new name and follows its folder keys
 * to the children they open.
 */
#include "ovprofilemanager.h"
#include "profilelog.h"

#include "childprofilereads.h"
#include "devicedatasheet.h"
#include "importedmanifests.h"
#include "manifestvalues.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

void logUnrecognised()
{
    qCCritical(lcProfile) << "cannot identify the current profile";
}

// The profile folders directly inside <folder>/profiles.
QStringList childProfileFolders(const QString &folder)
{
    const QDir children(QDir::toNativeSeparators(folder + "/" + "profiles"));
    QStringList names;
    if (!children.exists())
        return names;
    for (const QString &name : children.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (name.endsWith(QLatin1String(".ovProfile")))
            names.append(name);
    }
    return names;
}

// A missing key gives an empty string, or 0 for the angle. loadImportedProfile passes false, which
// leaves the serial number and the category out of the record; it clears the serial number in the
// manifest itself.
void fillFromManifest(ProfileData &data, const QJsonObject &manifest, bool withSerialNumber)
{
    const auto text = [&manifest](const char *key) { return manifest.value(QLatin1String(key)).toString(); };
    data.DeviceModel = text("DeviceModel");
    data.DeviceUUID = text("DeviceUUID");
    data.Name = text("Name");
    data.Version = text("Version");
    data.ThemeBackground = text("ThemeBackground");
    data.ThemeBackgroundCover = text("ThemeBackgroundCover");
    data.ThemeBackgroundRotateAngle = manifest.value(QLatin1String("ThemeBackgroundRotateAngle")).toInt(0);
    if (withSerialNumber) {
        data.DeviceSerialNumber = text("DeviceSerialNumber");
        data.sceneCategory = text("sceneCategory");
    }
}

struct SceneName
{
    const char *key;
    const char *defaultText;
};

// Each row pairs a translation key with the text handed to the lookup as default.
// needToTranslateProfileName tries the rows from top to bottom.
const SceneName sceneNames[] = {
    {"DefaultScene", "默认场景"},       {"MessageBoardScene", "信息看板"},
    {"PopularWebsiteScene", "常用网站"}, {"WindowsControlScene", "WINDOWS 控制"},
    {"MacControlScene", "Mac控制"},     {"TouchbarScene", "Touchbar"},
    {"MusicConsoleScene", "音乐控制台"}, {"LiveOBSControlScene", "直播 OBS 控制"},
};
}

// Brings a built-in scene name into the current language. A name that isSceneNameExist accepts for
// none of the keys stays as it is. On true, profile.Name has changed but the manifest has not; the
// caller must put the name in and save.
bool OVProfileManager::needToTranslateProfileName(ProfileData &profile)
{
    for (const SceneName &scene : sceneNames) {
        const QString key = QLatin1String(scene.key);
        if (!Utilities::isSceneNameExist(key, profile.Name))
            continue;
        const QString current = Utilities::getCurrentLanguageSceneName(key, QString::fromUtf8(scene.defaultText));
        // A name that is already right does not count as a change, which spares the caller a save
        // on each load.
        if (current != profile.Name) {
            profile.Name = current;
            return true;
        }
    }
    return false;
}

// Fills in the name and the paths without reading anything. Callers recognise a refused name or
// location by the empty manifestPath.
ProfileData OVProfileManager::mainProfileRecord(const QString &profileName)
{
    if (!ProfilePaths::isProfileFolderName(profileName)) {
        logUnrecognised();
        return {};
    }
    ProfileData data;
    data.profileName = profileName;
    data.profilePath = QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + profileName);
    data.manifestPath = ProfilePaths::manifestPathOf(data.profilePath);
    // A manifest that is a link out of the root is refused like a folder that is one.
    if (!isInsideProfileRoot(data.profilePath) || !isInsideProfileRoot(data.manifestPath))
        return {};
    return data;
}

ProfileData OVProfileManager::loadProfile(const QString &profileName)
{
    ProfileData data = mainProfileRecord(profileName);
    if (data.manifestPath.isEmpty())
        return {};
    // The first test gives a backup the chance to bring the manifest back; the second gives up if
    // the file is still missing.
    if (!QFileInfo::exists(data.manifestPath))
        restoreBackup3(data.manifestPath);
    if (!QFileInfo::exists(data.manifestPath))
        return {};
    data.manifest = readCheckedProfile(data.manifestPath);
    // With an empty manifest the adjustments are skipped, yet the record is still cached and the
    // children are still loaded.
    if (!data.manifest.isEmpty()) {
        QJsonObject manifest = data.manifest.object();
        fillFromManifest(data, manifest, true);

        QJsonObject pages = manifest.value(QLatin1String("Pages")).toObject();
        if (!pages.isEmpty()) {
            const QString current = pages.value(QLatin1String("Current")).toString();
            QJsonArray list = pages.value(QLatin1String("Pages")).toArray();
            // "Current" must name a listed page. If it does not, the main profile takes the first
            // place and becomes current: for profile A with "Current" X and pages B, C the result
            // is "Current" A and pages A, C.
            if (current.isEmpty() || !list.contains(current)) {
                pages.insert(QLatin1String("Current"), profileName);
                if (list.isEmpty())
                    list.append(profileName);
                else
                    list.replace(0, profileName);
                pages.insert(QLatin1String("Pages"), list);
                manifest.insert(QLatin1String("Pages"), pages);
                data.manifest = QJsonDocument(manifest);
                addTemporaryProfileData(data);
                saveProfile(data.manifestPath, data.manifest);
            }
        }
        // This step and the next go on with the same manifest object, so their saves keep the page
        // list set above.
        if (needToTranslateProfileName(data)) {
            manifest.insert(QLatin1String("Name"), data.Name);
            data.manifest = QJsonDocument(manifest);
            saveProfile(data.manifestPath, data.manifest);
        }
        const int family = DeviceDatasheet::getOriginType(Utilities::getCurrentDevice());
        // Compares the name after translation, so a name changed just above is the one that
        // counts.
        if ((family == 9 || family == 14) && data.Name == QLatin1String("Keyboard")) {
            manifest.insert(QLatin1String("IsKeyBoard"), true);
            data.manifest = QJsonDocument(manifest);
            saveProfile(data.manifestPath, data.manifest);
        }
    }
    // Comes after the last change to data, so the cache holds the same manifest that was saved.
    addTemporaryProfileData(data);
    loadFolderActionProfiles(profileName, childProfileFolders(data.profilePath));
    return data;
}

void OVProfileManager::loadFolderActionProfiles(const QString &mainProfileName, const QStringList &children)
{
    // What is read must be what was last written.
    m_writer->flush();
    // The loop below relies on one result per child in the order of children, an empty manifest
    // marking a child that has to be loaded again.
    const QList<ProfileData> reads =
        ChildProfileReads::read(Utilities::getOrvaneProfilePath(), mainProfileName, children);
    // Child by child in their order: a child read as it is goes to the cache; any other is loaded
    // again here, with the repairs its read makes on disk.
    for (qsizetype i = 0; i < children.size(); ++i) {
        if (reads.at(i).manifest.isEmpty())
            loadFolderActionProfile(mainProfileName, children.at(i));
        else
            addTemporaryProfileData(reads.at(i));
    }
}

// Loads one child into the cache. Unlike loadProfile it copies no manifest values such as Name
// into the record's fields; readers find them in the manifest.
ProfileData OVProfileManager::loadFolderActionProfile(const QString &mainProfileName,
                                                      const QString &childProfileName)
{
    if (!ProfilePaths::isProfileFolderName(mainProfileName) || !ProfilePaths::isProfileFolderName(childProfileName)) {
        logUnrecognised();
        return {};
    }
    ProfileData data;
    data.profileName = childProfileName;
    data.profilePath =
        ProfilePaths::childFolderPath(Utilities::getOrvaneProfilePath() + "/" + mainProfileName, childProfileName);
    data.manifestPath = ProfilePaths::manifestPathOf(data.profilePath);
    if (!isInsideProfileRoot(data.profilePath) || !isInsideProfileRoot(data.manifestPath))
        return {};
    // Pages keep backups; a missing page manifest is restored from them like a main one.
    if (!QFileInfo::exists(data.manifestPath) && QFileInfo(data.profilePath).isDir())
        restoreBackup3(data.manifestPath);
    if (!QFileInfo::exists(data.manifestPath))
        return {};
    data.manifest = readCheckedProfile(data.manifestPath);
    // Cached even if the manifest came back empty, so the record's paths are known either way.
    addTemporaryProfileData(data);
    return data;
}

// profileName is used as the record's name without a check; the rules apply to the last part of
// profilePath, which must be a profile folder ending in ".ovProfile". Page list and scene name are
// left as they are.
ProfileData OVProfileManager::loadPluginFolderActionProfile(const QString &profileName, const QString &profilePath)
{
    const QString folderName = QFileInfo(profilePath).fileName();
    if (profilePath.isEmpty() || !profilePath.endsWith(QLatin1String(".ovProfile"))
        || !ProfilePaths::isProfileFolderName(folderName)) {
        logUnrecognised();
        return {};
    }
    // Plugins may keep such folders among their own files, so a second root is accepted here
    // beside the profile root.
    if (!ProfilePaths::isInside(Utilities::getOrvaneProfilePath(), profilePath)
        && !ProfilePaths::isInside(Utilities::getOrvanePluginsPath(), profilePath)) {
        qCCritical(lcProfile) << "the profile folder is not in the profile folder:" << profilePath;
        return {};
    }
    ProfileData data;
    data.profileName = profileName;
    data.profilePath = profilePath;
    data.manifestPath = ProfilePaths::manifestPathOf(profilePath);
    // No backup is tried for these folders: without a manifest the load ends here.
    if (!QFileInfo::exists(data.manifestPath))
        return {};
    data.manifest = readProfile(data.manifestPath);
    addTemporaryProfileData(data);
    return data;
}

// Checks all the manifests it collected first, then changes them in memory, and saves, caches and
// loads the children at the end. A refusal therefore leaves none of them half converted.
ProfileData OVProfileManager::loadImportedProfile(const QString &profileName)
{
    ProfileData data = mainProfileRecord(profileName);
    if (data.manifestPath.isEmpty() || !QFileInfo::exists(data.manifestPath))
        return {};
    // The pages and folder profiles beside it.
    const QStringList children = childProfileFolders(data.profilePath);
    QStringList childManifests;
    for (const QString &child : children) {
        const QString childManifest = ProfilePaths::manifestPathOf(ProfilePaths::childFolderPath(data.profilePath, child));
        // A child that fails this test takes no part in the checks and the new ids. It stays in
        // children, though, and is judged again by loadFolderActionProfiles.
        if (QFileInfo::exists(childManifest) && isInsideProfileRoot(childManifest))
            childManifests.append(childManifest);
    }
    // Refused before anything of it is written: a manifest that neither it nor a backup beside it can
    // give, which would come in as an empty scene or page, and a folder key that opens a folder
    // other than one of the profile's own "profiles" folder, named plainly.
    for (const QString &path : QStringList{data.manifestPath} + childManifests) {
        // The backup gets its turn before the read, so a damaged manifest that can be restored
        // does not cause a refusal.
        restoreBackup2(path);
        const QJsonObject read = Utilities::getManifestJsonData(QFileInfo(path).absolutePath());
        if (read.isEmpty()) {
            qCCritical(lcProfile).noquote() << "Imported profile refused, a manifest cannot be read:" << path;
            return {};
        }
        const QString foreign = ImportedManifests::foreignChildFolder(read);
        if (!foreign.isEmpty()) {
            qCCritical(lcProfile).noquote() << "Imported profile refused, a folder key names no folder of its own:"
                                            << profileName << foreign;
            return {};
        }
    }
    QJsonObject manifest = readProfile(data.manifestPath).object();
    fillFromManifest(data, manifest, false);

    QJsonObject pages = manifest.value(QLatin1String("Pages")).toObject();
    if (!pages.isEmpty()) {
        QString current = pages.value(QLatin1String("Current")).toString();
        QJsonArray list = pages.value(QLatin1String("Pages")).toArray();
        if (!list.isEmpty()) {
            const QStringList folders =
                QDir(data.profilePath + "/" + "profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            // The main profile's own entry may still carry a different folder name. It is
            // recognised as the first entry without a folder in "profiles", and it gets the
            // present name.
            for (int i = 0; i < list.size(); ++i) {
                const QString entry = list.at(i).toString();
                if (folders.contains(entry))
                    continue;
                // Imported as N with pages Old, P and a folder P, the list becomes N, P. "Current"
                // turns into N if it was Old, empty or not in the list; if it was P it stays P.
                if (current.isEmpty() || !list.contains(current) || current == entry)
                    pages.insert(QLatin1String("Current"), profileName);
                list.replace(i, profileName);
                break;
            }
        }
        pages.insert(QLatin1String("Pages"), list);
        manifest.insert(QLatin1String("Pages"), pages);
    }
    if (needToTranslateProfileName(data))
        manifest.insert(QLatin1String("Name"), data.Name);
    // An import belongs to no device at first. getDeviceSerialNumberProfileNameList later binds it
    // to the serial number it is called with.
    manifest.insert(QLatin1String("DeviceSerialNumber"), QString());

    // The pages and folder profiles, read before anything is written.
    QList<QJsonObject> manifests{manifest};
    // The main manifest stands at index 0 and child i at i + 1. They are collected in one list
    // because an id must be unique across the whole profile.
    for (const QString &childManifest : std::as_const(childManifests))
        manifests.append(readProfile(childManifest).object());
    // Every key gets an identity of its own, within the profile and beside the cached ones (a copied
    // scene, an archive imported twice), so a plugin or an assistant addresses one key by its context.
    const QList<bool> renewed = ImportedManifests::renewActionIds(
        manifests, [this](const QString &id) { return isActionIdTaken(id); }, [this] { return getTheUniqueActionID(); });
    manifest = manifests.takeFirst();
    for (qsizetype i = 0; i < childManifests.size(); ++i) {
        // takeFirst moved the children down by one, while renewed still counts the main manifest:
        // child 0 has its manifest at 0 and its flag at 1. Children without a new id are not
        // written.
        if (renewed.at(i + 1))
            saveProfile(childManifests.at(i), manifests.at(i));
    }
    data.manifest = QJsonDocument(manifest);
    // Saved whether or not its ids were renewed, because the serial number, and perhaps the name
    // and pages, changed above.
    saveProfile(data.manifestPath, data.manifest);
    addTemporaryProfileData(data);
    // Comes after the children's saves. The loader flushes the writer before it reads, so the
    // cache receives the renewed ids.
    loadFolderActionProfiles(profileName, children);
    return data;
}

ProfileData OVProfileManager::loadImportedFolderActionProfile(const QString &mainProfileName,
                                                              const QString &oldChildName,
                                                              const QString &newChildName)
{
    QSet<QString> moved;
    return loadImportedFolderActionProfile(mainProfileName, oldChildName, newChildName, moved);
}

// Moves one child to its new name, renews the ids of its keys and gives new names to the children
// its folder keys open, which are then moved by recursive calls. The returned record is the one
// for this child; what the nested calls return is not looked at.
ProfileData OVProfileManager::loadImportedFolderActionProfile(const QString &mainProfileName,
                                                              const QString &oldChildName,
                                                              const QString &newChildName, QSet<QString> &moved)
{
    if (!ProfilePaths::isProfileFolderName(mainProfileName) || !ProfilePaths::isProfileFolderName(oldChildName)
        || !ProfilePaths::isProfileFolderName(newChildName)) {
        logUnrecognised();
        return {};
    }
    // Moving a folder onto itself would delete it; a child met twice is a cycle in the data.
    if (oldChildName == newChildName || moved.contains(oldChildName)) {
        qCCritical(lcProfile) << "the profile folder need not move:" << oldChildName << newChildName;
        return {};
    }
    // The set is shared by the whole recursion and nothing is taken out of it, so each old name is
    // moved at most once.
    moved.insert(oldChildName);
    const QString mainPath = Utilities::getOrvaneProfilePath() + "/" + mainProfileName;
    const QString oldPath = ProfilePaths::childFolderPath(mainPath, oldChildName);
    const QString newPath = ProfilePaths::childFolderPath(mainPath, newChildName);
    if (!isInsideProfileRoot(oldPath) || !isInsideProfileRoot(newPath))
        return {};
    // The old folder is deleted only after the copy reports success, so a failed copy does not
    // cost the source.
    if (Utilities::copyDirectoryFiles(oldPath, newPath, true))
        Utilities::deleteDir(oldPath);

    ProfileData data;
    data.profileName = newChildName;
    data.profilePath = newPath;
    data.manifestPath = ProfilePaths::manifestPathOf(newPath);
    if (!QFileInfo::exists(data.manifestPath))
        return {};
    QJsonObject manifest = readProfile(data.manifestPath).object();
    QJsonObject actions = manifest.value(QLatin1String("Actions")).toObject();
    // Maps the old child names to the new ones. The folders are moved after this manifest, which
    // already uses the new names, has been saved.
    QHash<QString, QString> renamed;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (!it.value().isObject())
            continue; // "widgetCurrX" and the like are not records
        QJsonObject record = it.value().toObject();
        renewActionIds(record);
        if (record.value(QLatin1String("UUID")).toString() == ManifestValues::folderKey) {
            QJsonObject settings = record.value(QLatin1String("Settings")).toObject();
            const QString oldName = settings.value(QLatin1String("ProfileUUID")).toString();
            const QString newName = getNewOVProfileName(mainProfileName);
            settings.insert(QLatin1String("ProfileUUID"), newName);
            record.insert(QLatin1String("Settings"), settings);
            renamed.insert(oldName, newName);
        }
        // record is a copy, so the new ids and the new child name have to be stored back.
        it.value() = record;
    }
    manifest.insert(QLatin1String("Actions"), actions);
    data.manifest = QJsonDocument(manifest);
    saveProfile(data.manifestPath, data.manifest);
    addTemporaryProfileData(data);
    // Children of every depth lie side by side here, so the whole folder is searched for those
    // this manifest names. If C opens D and D opens E, the call for C moves D, and the call for D
    // moves E. The listing is taken once, so folders that the nested calls create do not enter
    // this loop, and a named child without a folder is passed over.
    for (const QString &child : childProfileFolders(mainPath)) {
        if (renamed.contains(child))
            loadImportedFolderActionProfile(mainProfileName, child, renamed.value(child), moved);
    }
    return data;
}
