#pragma once

#include "actiondata.h"
#include "profiledata.h"
#include "profileinformation.h"
#include "rememberedkeyvalue.h"
#include "settingsdata.h"
#include "statesdata.h"
#include "usedactionids.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ManifestWriter;

// The profile store: every loaded profile folder in one cache, the profile tree on disk, the
// per-model profile lists and the application bindings. The definitions are split by share over
// the ovprofilemanager*.cpp files.
class OVProfileManager : public QObject
{
    Q_OBJECT
public:
    static OVProfileManager *instance();
    static void release();

    // The cache (ovprofilemanager.cpp)
    ProfileData getProfileData(const QString &profileName, const QString &profilePath);
    bool saveProfileData(const ProfileData &data);
    void addTemporaryProfileData(const ProfileData &data);
    bool removeTemporaryProfileData(const ProfileData &data);
    bool removeTemporaryProfileData(const QString &profileName, const QString &profilePath);
    ProfileData getFolderProfileData(const QString &childFolderName, const QString &mainProfilePath);

    // Manifests, generated names, single keys (ovprofilemanagermanifest.cpp)
    QJsonDocument readProfile(const QString &manifestPath);
    bool saveProfile(const QString &manifestPath, const QJsonObject &manifest);
    bool saveProfile(const QString &manifestPath, const QJsonDocument &manifest);
    // Writes the manifest writes still waiting to be coalesced (one file, or all when empty), so
    // the files can be read as they are in memory.
    bool flushManifests(const QString &manifestPath = QString());
    QString getNewOVProfileName(const QString &mainProfileName);
    QString getCustomImagesName(const QString &profilePath, const QString &extension);
    // Whether the name has the form getCustomImagesName gives: a picture the program stored.
    static bool isCustomImagesName(const QString &name);
    // How many texts in the cached page's actions (states, items, settings) equal the picture name,
    // leaving out the action whose "ActionID" or coordinates ("x,y") are exceptAction when one is
    // named; -1 when the page is not cached.
    int countImageReferences(const QString &profileName, const QString &profilePath, const QString &name,
                             const QString &exceptAction = QString());
    QString getTheUniqueActionID();
    QJsonObject getJsonValue(const QString &key);
    bool setJsonValue(const QString &key, const QJsonObject &value);
    void saveThemeBackground(const QString &value, const QString &profileName, const QString &profilePath);
    void saveThemeBackgroundCover(const QString &value, const QString &profileName, const QString &profilePath);
    void saveThemeRotateAngle(int value, const QString &profileName, const QString &profilePath);

    // Creating and deleting (ovprofilemanagercreate.cpp)
    ProfileData createProfile(const QString &model, const QString &serialNumber);
    ProfileData createBtnProfile(const QString &model, const QString &serialNumber);
    static QJsonObject prepareActionJsonObject(const QString &name, const QList<SettingsData> &settings, int state,
                                               const StatesData &stateData, const QString &uuid);
    bool deleteProfile(const QString &profileName);
    void addSibrowProDefaultActionsToProfile(const QString &profileName, const QString &profilePath);
    // The plugin host registers how an action type's display name is found (empty when unknown).
    static void setActionNameLookup(const std::function<QString(const QString &)> &lookup);

    // Current profile and switching (ovprofilemanagercurrent.cpp)
    QJsonDocument loadCurrentProfileData();
    ProfileData loadCurrentPagesProfileData();
    // The page a main profile shows: the main profile itself (also when it has no pages) or its
    // current page; empty when the current page names no page folder.
    ProfileData getCurrentPageProfileData(const ProfileData &main);
    QStringList getAllMainOVProfileNames();
    QStringList getAllPageOVProfileNames();
    QStringList getAllPageOVProfilePaths();
    QString getCurrentMainOVProfileName();
    QString getCurrentMainOVProfilePath();
    ProfileData switchProfile(const QString &model, QString &profileName, QString &profilePath,
                              const QString &serialNumber);
    ProfileData switchProfile(const QString &model, QString &profileName, QString &profilePath,
                              const QString &serialNumber, int pageNumber);

    // Loading (ovprofilemanagerload.cpp)
    bool needToTranslateProfileName(ProfileData &profile);
    ProfileData loadProfile(const QString &profileName);
    ProfileData loadFolderActionProfile(const QString &mainProfileName, const QString &childProfileName);
    ProfileData loadPluginFolderActionProfile(const QString &profileName, const QString &profilePath);
    ProfileData loadImportedProfile(const QString &profileName);
    ProfileData loadImportedFolderActionProfile(const QString &mainProfileName, const QString &oldChildName,
                                                const QString &newChildName);

    // Pages (ovprofilemanagerpages.cpp)
    ProfileData createPageProfile(const QString &model, const QString &mainProfileName, QJsonObject actions);
    ProfileData copyPageProfile(const QString &model, const QString &mainProfileName, QJsonObject actions);
    bool deletePageProfile(const QString &pageProfileName, const QString &mainProfileName);
    static QJsonObject getProfilePages(const QString &profileName, const QString &profilePath);
    static ProfileData getProfilePages_ProfileData(const QString &profileName, const QString &profilePath);
    static void saveProfilePages(const QJsonObject &pages, const QString &profileName, const QString &profilePath);

    // Folder profiles and pasting them (ovprofilemanagerfolders.cpp)
    ProfileData createFolderActionProfile(const QString &model, const QString &mainProfileName,
                                          const QString &actionType);
    bool deleteFolderActionProfile(const QString &childProfileName, const QString &mainProfileName);
    bool pasteFolderActionOVProfile(const QString &sourceMainPath, const QString &sourceChildName,
                                    const QString &destinationMainPath, const QString &destinationChildName);
    bool pasteFolderActionOVProfile(const QString &sourceChildName, const QString &destinationChildName);

    // Per-model profile lists and application bindings (ovprofilemanagerlists.cpp)
    void insertManifestProfileName(const ProfileInformation &information);
    void renameManifestProfileName(const ProfileInformation &information);
    void saveProfileAppIdentifier(const ProfileInformation &information);
    void removeManifestProfileName(const ProfileInformation &information);
    ProfileInformationTable getManifestProfileNameList() const;
    void updateDeviceProfileData(const QString &model, const QList<ProfileInformation> &list);
    void updateOrderdeviceUUIDManifestProfileNameList(const QString &model, const QStringList &profileNames);
    QList<ProfileInformation> getProfileInformationList(const QString &model);
    QString getNewManifestProfileName(const QString &model);
    QString getNewManifestProfileCopyName(const QString &model, const QString &name, const QString &serialNumber);
    QList<ProfileInformation> getDeviceSerialNumberProfileNameList(const QString &model,
                                                                   const QString &serialNumber);
    bool existedProfileName(const ProfileInformation &information) const;

    // Backups and repair (ovprofilemanagerbackup.cpp)
    void restoreBackup(QString profileName);
    void backupProfile2(QString text);
    void restoreBackup2(QString manifestPath);
    void restoreBackup3(QString manifestPath);

    // Import, export, the profile clipboard and the default profiles; defined in the profilearchives
    // target (src/profile/archives), which its callers link.
    // Where an imported archive came from: the user's act in the program, whose scene for the current
    // device is announced to become current (sigImportProfile), or outside it (a second start, a
    // link), whose scene is announced to be listed only (sigImportProfileListed); a part of a bundle
    // from outside is listed the same way, and the bundle tells the user once for all its parts.
    enum class ArchiveOrigin { InProgram, FromOutside, FromBundle };
    Q_ENUM(ArchiveOrigin)
    bool importProfile(const QString &path, ArchiveOrigin origin = ArchiveOrigin::InProgram);
    // A store download: refused when flag is false; the download is removed once imported.
    bool importProfile(const QString &path, bool flag, ArchiveOrigin origin = ArchiveOrigin::InProgram);
    // Imports an archive for the current device under the profile's own name, announcing nothing;
    // true once unpacking started. Reached through sigImportProfile_CurrentDev; the archive code
    // registers the import at start-up (setCurrentDeviceImport), false until then.
    bool onImportProfile_CurrentDev(const QString &path);
    static void setCurrentDeviceImport(const std::function<bool(OVProfileManager *, const QString &)> &import);
    void importOriginalProfile(ProfileData &profile);
    void importSibrowMultiKeyboradProfile(ProfileData &profile, ProfileInformation &information);
    bool exportProfile(const QString &folderPath, const QString &targetPath);
    bool copyProfileToClipboard(const ProfileInformation &information);
    bool canPasteProfileFromClipboard(const QString &model, const QString &serialNumber) const;
    bool pasteProfileFromClipboard(const QString &model, const QString &serialNumber);
    void importCurrentDefaultProfile(QString modelIdentifier, QString serialNumber, bool force);
    void importDefaultProfile();
    void importTestProfile(const QString &modelIdentifier);
    static QString DeviceNameToDevicePathName(const QString &modelIdentifier);
    static QString getDefaultMapDeviceName(const QString &modelIdentifier, const QString &folder);

    // Filled and read by the property inspector and the device view; the store never touches them.
    // By key coordinates ("column,row"); each remembers the key it was edited on.
    QMap<QString, RememberedKeyValue> inspectorSettingsByKey;
    QMap<QString, RememberedKeyValue> inspectorPageIndexByKey;
    // The profile clipboard: its archive, and the device current when it was copied.
    QString clipboardProfilePath;
    QString clipboardDeviceModel;
    QString clipboardSerialNumber;
    QJsonObject openAppsSettings;
    bool hasClipboardProfile = false;
    // How many scenes the scene panels list for the shown device; they keep it up to date.
    int shownSceneCount = 0;

signals:
    // An import the user started in the program brought a profile of the current model.
    void sigImportProfile(const QString &deviceUUID, const ProfileInformation &information);
    // An import from outside the program brought a profile of the current model.
    void sigImportProfileListed(const QString &deviceUUID, const ProfileInformation &information);
    // An import that had started ended without a new profile, for the reason given (a text to end
    // "… was not imported: ").
    void sigImportProfileFailed(const QString &archivePath, const QString &reason,
                                OVProfileManager::ArchiveOrigin origin);
    // An import that had started ended with the archive's profile registered, for any model.
    void sigProfileArchiveImported(const QString &archivePath, const ProfileInformation &information,
                                   OVProfileManager::ArchiveOrigin origin);
    // An export ended; the target holds the archive only when it succeeded.
    void sigExportProfileFinished(const QString &targetPath, bool succeeded);
    bool sigImportProfile_CurrentDev(QString path);
    // The secret store refused the password texts of these actions: they stay in their manifests.
    void sigPasswordNotStored(const QStringList &actionIDs);
    // Changes of the scene could not be written to its files, which keep what they held; the store
    // keeps the changes and writes them again with the scene's next change and at its flushes.
    void sigSceneNotSaved(const QString &sceneName);

public slots:
    // Action records (ovprofilemanageractions.cpp)
    bool onUpdateActionTmpData(const QString &profileName, const QString &profilePath, const ActionData &action);
    bool onInsertProfile(const QString &profileName, const QString &profilePath, const QJsonObject &manifest);
    bool onInsertActions(const QString &profileName, const QString &profilePath, const QJsonObject &actions);
    bool onInsertAction(const QString &profileName, const QString &profilePath, const ActionData &action);
    bool onRemoveAction(const QString &profileName, const QString &profilePath, int column, int row);
    bool onRemoveActionByCoordinates(const QString &profileName, const QString &profilePath,
                                     const QString &coordinates);
    ActionData onGetAction(const QString &profileName, const QString &profilePath, int column, int row);
    void backupProfile(const ProfileInformationTable &table);

private:
    OVProfileManager();
    ~OVProfileManager() override;

    // Edits the cached profile's manifest object and writes it, all in one critical section, so
    // concurrent writers lose nothing and the file gets the latest cached document. The edit returns
    // whether there is something to write; empty manifest: logs "<operation> 配置文件数据为空的".
    // Returns false for an empty manifest or a failed write.
    bool editManifest(const QString &profileName, const QString &profilePath, const QString &emptyMessage,
                      const std::function<bool(QJsonObject &)> &edit);
    // loadFolderActionProfile for each child of the main profile, in order, the reads side by side.
    void loadFolderActionProfiles(const QString &mainProfileName, const QStringList &children);
    // readProfile for a manifest path the caller has checked.
    QJsonDocument readCheckedProfile(const QString &manifestPath);
    int indexOfLocked(const QString &profileName, const QString &profilePath) const;
    // A profile folder path given by the caller or by data may be used only inside the profile root.
    static bool isInsideProfileRoot(const QString &path);
    // Profile data is read and written only inside the profile root, or inside the plugin folder
    // for a plugin's folder profiles; links are resolved first. Logs a refusal.
    static bool isProfileDataPath(const QString &path);
    // Creates a fresh folder name in <main path>/profiles (unique in the profile root too).
    QString reserveChildFolder(const QString &mainPath);
    // Gives a copied action record a new ActionID, and its multi-action items new ones too.
    void renewActionIds(QJsonObject &record);
    bool isActionIdTaken(const QString &id);
    // The scene a manifest belongs to as its main profile names it; the folder's name when that
    // profile is not cached or has no name.
    QString sceneNameOf(const QString &manifestPath) const;
    bool pasteFolder(const QString &sourceMainPath, const QString &sourceChild, const QString &destinationMainPath,
                     const QString &destinationChild, QSet<QString> &visiting);
    bool deleteFolderActionProfile(const QString &childProfileName, const QString &mainProfileName,
                                   QSet<QString> &visited);
    ProfileData loadImportedFolderActionProfile(const QString &mainProfileName, const QString &oldChildName,
                                                const QString &newChildName, QSet<QString> &moved);
    void registerBindings(const ProfileInformation &information);
    void unregisterBindings(const ProfileInformation &information);
    // Rename and identifier change: replace the entry, write the manifest, move the bindings.
    void replaceManifestProfileEntry(const ProfileInformation &information,
                                     const std::function<void(QJsonObject &)> &change);
    // The profile when it belongs to the device and serial number, else a new one stored as current.
    ProfileData profileForDevice(const QString &model, QString &profileName, QString &profilePath,
                                 const QString &serialNumber);
    void inheritPageChangeKey(const QString &model, const ProfileData &page);
    // The folders of the current main profile's pages of these names, in their order.
    QStringList pagePathsOf(const QStringList &pageNames);
    ProfileData writeNewPage(const QString &model, const QString &name, const QString &folder,
                             const QJsonObject &actions);
    // Name, path and manifest path of a main profile folder; empty when the name is not a folder
    // name or the path leaves the profile root.
    static ProfileData mainProfileRecord(const QString &profileName);

    static OVProfileManager *m_instance;

    QList<ProfileData> m_cache;
    // The slot of each cached profile by its folder name and native path, so a look-up costs the same
    // whatever the number of profiles.
    QHash<QString, int> m_cacheSlots;
    UsedActionIds m_usedActionIds; // slot by slot with m_cache
    // Whether each cached manifest holds a page-change key, slot by slot with m_cache; read when first
    // asked after the slot changed.
    QList<std::optional<bool>> m_holdsPageChange;
    mutable QRecursiveMutex m_cacheLock;
    QRecursiveMutex m_editLock;
    ProfileInformationTable m_profileLists;
    std::unique_ptr<ManifestWriter> m_writer;
};
