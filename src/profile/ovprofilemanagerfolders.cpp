/*
 * Creates, deletes and copies the child profiles that folder keys open. The children lie side by
 * side in the main profile's "profiles" folder; nesting exists just in the data, where a folder
 * key's "Settings" names its child under "ProfileUUID". Deleting and pasting therefore follow
 * these names recursively, each with a set of folders already met, so that keys pointing in a
 * circle come to an end. Disk and cache change together: a new record is added to the temporary
 * profile data, and a deleted one is removed from it.
 */
#include "ovprofilemanager.h"
#include "profilelog.h"

#include "folderbackkeyposition.h"
#include "manifestvalues.h"
#include "profilepaths.h"
#include "programfolders.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {

QString backKeyImagePath()
{
    return ProgramFolders::beside() + "/" + "plugins" + "/"
         + "com.verrow.orvane.profile.backtoparent.ovPlugin" + "/" + "Images" + "/" + "btn_back@2x.png";
}
}

ProfileData OVProfileManager::createFolderActionProfile(const QString &model, const QString &mainProfileName,
                                                        const QString &actionType)
{
    if (!ProfilePaths::isProfileFolderName(mainProfileName)) {
        qCCritical(lcProfile) << "the profile folder path is empty!";
        return {};
    }
    const QString mainPath = Utilities::getOrvaneProfilePath() + "/" + mainProfileName;
    const QString children = QDir::toNativeSeparators(mainPath + "/" + "profiles");
    // mkdir makes a single level, so the main profile's folder must exist already; if it does not,
    // the call fails and no child is made.
    if (!QDir(children).exists() && !QDir().mkdir(children)) {
        qCCritical(lcProfile) << "cannot create the folder:" << children;
        return {};
    }
    const QString name = getNewOVProfileName(mainProfileName);
    if (name.isEmpty())
        return {};
    ProfileData data;
    data.profileName = name;
    data.profilePath = QDir::toNativeSeparators(children + "/" + name);
    data.manifestPath = data.profilePath + "/" + "manifest.json";

    StatesData state;
    state.ShowTitle = true;
    state.FontSize = QStringLiteral("8");
    state.FontUnderline = false;
    // The name is settled before the copy because the manifest's state and the file in "Images"
    // must use the same one.
    state.Image = getCustomImagesName(data.profilePath, QStringLiteral("png"));
    const QString images = QDir::toNativeSeparators(data.profilePath + "/" + "Images");
    // mkpath also makes the missing parents, and so the child's own folder.
    QDir().mkpath(images);
    Utilities::copyFileToPath(backKeyImagePath(), images + "/" + state.Image, true);

    QJsonObject actions;
    // For this action type the manifest starts with an empty "Actions" object, without a back key.
    if (actionType != QLatin1String("com.verrow.orvane.actionRing")) {
        const QJsonObject backKey =
            prepareActionJsonObject(QStringLiteral("Open Folder"), {{QStringLiteral("ProfileUUID"), QString()}}, 0,
                                    state, QStringLiteral("com.verrow.orvane.profile.backtoparent"));
        // Keys of "Actions" are positions on the device, so where the back key sits depends on the
        // model.
        actions.insert(folderBackKeyCoordinates(model), backKey);
    }
    const QJsonObject manifest{{"Actions", actions}, {"DeviceModel", "36KVN5502"}, {"DeviceUUID", model},
                               {"Name", QString()}, {"Version", "1.0"}};
    // The record enters the cache after a successful save; on failure the caller gets an empty
    // record and nothing is cached.
    if (!saveProfile(data.manifestPath, manifest))
        return {};
    data.manifest = QJsonDocument(manifest);
    addTemporaryProfileData(data);
    return data;
}

bool OVProfileManager::deleteFolderActionProfile(const QString &childProfileName, const QString &mainProfileName)
{
    QSet<QString> visited;
    return deleteFolderActionProfile(childProfileName, mainProfileName, visited);
}

// The result speaks for this child alone. Nested results are dropped, so a grandchild that is
// already gone does not turn it into false.
bool OVProfileManager::deleteFolderActionProfile(const QString &childProfileName, const QString &mainProfileName,
                                                 QSet<QString> &visited)
{
    if (!ProfilePaths::isProfileFolderName(childProfileName) || !ProfilePaths::isProfileFolderName(mainProfileName)
        || visited.contains(childProfileName))
        return false;
    // Entered before the recursion: if A opens B and B opens A, deleting A goes on to B, whose
    // call for A returns false at the check above.
    visited.insert(childProfileName);
    const QString path =
        ProfilePaths::childFolderPath(Utilities::getOrvaneProfilePath() + "/" + mainProfileName, childProfileName);
    if (!QFileInfo::exists(path) || !isInsideProfileRoot(path))
        return false;
    // Must be read before the folder is deleted, since its keys name the nested folders still to
    // be removed.
    const ProfileData child = getProfileData(childProfileName, path);
    Utilities::deleteFolder(path);
    removeTemporaryProfileData(childProfileName, path);
    for (const ActionData &action : child.getActionDataList()) {
        // A grandchild lies beside the child, not inside it, so deleting the child's folder does
        // not take it along. That is also why mainProfileName stays the same at every depth.
        const QString grandChild = action.Settings.value(QLatin1String("ProfileUUID")).toString();
        if (action.UUID == ManifestValues::folderKey && !grandChild.isEmpty())
            deleteFolderActionProfile(grandChild, mainProfileName, visited);
    }
    return true;
}

bool OVProfileManager::pasteFolderActionOVProfile(const QString &sourceMainPath, const QString &sourceChildName,
                                                  const QString &destinationMainPath,
                                                  const QString &destinationChildName)
{
    QSet<QString> visiting;
    return pasteFolder(sourceMainPath, sourceChildName, destinationMainPath, destinationChildName, visiting);
}

// Copies within the current main profile, which serves as both source and destination.
bool OVProfileManager::pasteFolderActionOVProfile(const QString &sourceChildName,
                                                  const QString &destinationChildName)
{
    if (sourceChildName.isEmpty() || destinationChildName.isEmpty())
        return false;
    const QString mainPath = getCurrentMainOVProfilePath();
    if (mainPath.isEmpty())
        return false;
    QSet<QString> visiting;
    return pasteFolder(mainPath, sourceChildName, mainPath, destinationChildName, visiting);
}

// Works depth first: nested folders are pasted under new names before this folder's manifest is
// cached and saved, so the manifest names children that have been copied. If one nested paste
// fails, the call returns false before anything is written for this folder.
bool OVProfileManager::pasteFolder(const QString &sourceMainPath, const QString &sourceChild,
                                   const QString &destinationMainPath, const QString &destinationChild,
                                   QSet<QString> &visiting)
{
    if (sourceMainPath.isEmpty() || destinationMainPath.isEmpty()
        || !ProfilePaths::isProfileFolderName(sourceChild) || !ProfilePaths::isProfileFolderName(destinationChild))
        return false;
    const QString sourcePath = ProfilePaths::childFolderPath(sourceMainPath, sourceChild);
    const QString destinationPath = ProfilePaths::childFolderPath(destinationMainPath, destinationChild);
    if (!QFileInfo(sourcePath).isDir() || !QFileInfo::exists(sourcePath + "/" + "manifest.json"))
        return false;
    if (!isInsideProfileRoot(sourcePath) || !isInsideProfileRoot(destinationPath))
        return false;
    // A folder key that leads back to a folder being copied would recurse without end.
    const QString sourceKey = QDir::toNativeSeparators(sourcePath);
    if (visiting.contains(sourceKey)) {
        qCCritical(lcProfile) << "folder action refers to itself:" << sourcePath;
        return false;
    }
    ProfileData record = getProfileData(sourceChild, sourcePath);
    QJsonObject manifest = record.manifest.object();
    if (manifest.isEmpty())
        return false;
    // Holds just the folders on the way down to this one, and the key is removed again on each way
    // out. Two keys that open the same folder therefore each get a copy of it, while A opening B
    // opening A is refused.
    visiting.insert(sourceKey);
    QJsonObject actions = manifest.value(QLatin1String("Actions")).toObject();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (!it.value().isObject())
            continue; // "widgetCurrX" and the like are not records
        QJsonObject action = it.value().toObject();
        // The source's keys stay in use beside the copies, so the copies must not share their ids.
        renewActionIds(action);
        const QString uuid = action.value(QLatin1String("UUID")).toString();
        if (uuid == ManifestValues::folderKey) {
            QJsonObject settings = action.value(QLatin1String("Settings")).toObject();
            // A name that is no profile folder name makes the nested call return false, and the
            // whole paste with it.
            const QString oldChild = settings.value(QLatin1String("ProfileUUID")).toString();
            // Reserved where the copy goes, so nothing is left behind elsewhere.
            const QString newChild = reserveChildFolder(destinationMainPath);
            if (!pasteFolder(sourceMainPath, oldChild, destinationMainPath, newChild, visiting)) {
                visiting.remove(sourceKey);
                return false;
            }
            settings.insert(QLatin1String("ProfileUUID"), newChild);
            action.insert(QLatin1String("Settings"), settings);
        }
        // action is a copy of the value, so the new ids and the new child name have to be stored
        // back.
        it.value() = action;
    }
    visiting.remove(sourceKey);
    manifest.insert(QLatin1String("Actions"), actions);
    record.manifest = QJsonDocument(manifest);
    // The source's record is reused for the copy. Its name and both paths must all be changed
    // before it is cached, or it would still stand for the source.
    record.profileName = destinationChild;
    record.profilePath = destinationPath;
    record.manifestPath = destinationPath + "/" + "manifest.json";
    addTemporaryProfileData(record);
    Utilities::copyDirectoryFiles(sourcePath, destinationPath, false);
    // Saved after the file copy, so that the manifest with the new ids and child names, and not
    // the source's, is the one that stays in the destination.
    saveProfile(record.manifestPath, record.manifest);
    return true;
}
