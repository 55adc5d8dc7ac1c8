/*
 * Keeps the loaded profiles in memory and hands their changes on to be saved. The records, the
 * index from name and path to slot, the used action identifiers and the page-change answers
 * describe the same slots, so they change together under m_cacheLock. An edit takes m_editLock
 * first, works on a copy of the record, puts it back in the cache and then saves its manifest.
 * Look-ups return copies too, so a change counts only once it is added back.
 */
#include "ovprofilemanager.h"

#include "manifestwriter.h"
#include "profilelog.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

OVProfileManager *OVProfileManager::m_instance = nullptr;

namespace {
// Names and paths whose failed look-up was logged; kept for the whole process.
QSet<QString> &reportedMisses()
{
    static QSet<QString> misses;
    return misses;
}

// The null character keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would
// share a key. Native separators let both spellings of a path find one slot.
QString slotKey(const QString &profileName, const QString &profilePath)
{
    return profileName + QChar(0) + QDir::toNativeSeparators(profilePath);
}
}

OVProfileManager *OVProfileManager::instance()
{
    if (!m_instance) {
        registerProfileInformationTypes();
        m_instance = new OVProfileManager;
    }
    return m_instance;
}

void OVProfileManager::release()
{
    delete m_instance;
    m_instance = nullptr;
}

OVProfileManager::OVProfileManager()
    : m_writer(std::make_unique<ManifestWriter>())
{
    // The signal returns a bool: emitted on the store's own thread, it hands its emitter the
    // slot's answer.
    connect(this, &OVProfileManager::sigImportProfile_CurrentDev, this, &OVProfileManager::onImportProfile_CurrentDev);
    connect(m_writer.get(), &ManifestWriter::writeFailed, this,
            [this](const QString &manifestPath) { emit sigSceneNotSaved(sceneNameOf(manifestPath)); });
}

OVProfileManager::~OVProfileManager()
{
    m_writer->flush();
    // What the writer finds from here on, its own last flush included, is only logged.
    m_writer->disconnect(this);
    if (!clipboardProfilePath.isEmpty())
        QFile::remove(clipboardProfilePath);
}

// Call with m_cacheLock held; the slot returned holds only until the lock is released, since a
// removal shifts later slots. -1 means not cached.
int OVProfileManager::indexOfLocked(const QString &profileName, const QString &profilePath) const
{
    return m_cacheSlots.value(slotKey(profileName, profilePath), -1);
}

ProfileData OVProfileManager::getProfileData(const QString &profileName, const QString &profilePath)
{
    QMutexLocker locker(&m_cacheLock);
    const int index = indexOfLocked(profileName, profilePath);
    if (index >= 0)
        return m_cache.at(index);
    // Each missing pair is logged once per process, however often it is asked for; m_cacheLock
    // also guards this set.
    const QString miss = profileName + "|" + profilePath;
    if (!reportedMisses().contains(miss)) {
        reportedMisses().insert(miss);
        qCCritical(lcProfile) << "Can not find profile" << profileName << profilePath << "pathExists:"
                    << (QFileInfo(profilePath).isDir() ? "true" : "false");
    }
    return {};
}

bool OVProfileManager::saveProfileData(const ProfileData &data)
{
    QMutexLocker editLocker(&m_editLock);
    addTemporaryProfileData(data);
    // A false answer still leaves the new data in the cache.
    return saveProfile(data.manifestPath, data.manifest);
}

void OVProfileManager::addTemporaryProfileData(const ProfileData &data)
{
    QMutexLocker locker(&m_cacheLock);
    const int index = indexOfLocked(data.profileName, data.profilePath);
    if (index >= 0) {
        m_cache[index] = data;
        m_usedActionIds.set(index, data.manifest);
        // The manifest may have gained or lost its page-change key, so the remembered answer is
        // dropped.
        m_holdsPageChange[index] = std::nullopt;
    } else {
        // The new slot is the size before the append: with three profiles cached it is 3, so these
        // two lines must come before the record is added.
        m_usedActionIds.set(m_cache.size(), data.manifest);
        m_cacheSlots.insert(slotKey(data.profileName, data.profilePath), int(m_cache.size()));
        m_cache.append(data);
        m_holdsPageChange.append(std::nullopt);
    }
}

bool OVProfileManager::removeTemporaryProfileData(const ProfileData &data)
{
    return removeTemporaryProfileData(data.profileName, data.profilePath);
}

bool OVProfileManager::removeTemporaryProfileData(const QString &profileName, const QString &profilePath)
{
    QMutexLocker locker(&m_cacheLock);
    const int index = indexOfLocked(profileName, profilePath);
    if (index < 0)
        return false;
    m_cacheSlots.remove(slotKey(profileName, profilePath));
    m_cache.removeAt(index);
    m_usedActionIds.remove(index);
    m_holdsPageChange.removeAt(index);
    // Later records moved down by one: removing slot 1 of four leaves old slots 2 and 3 at 1 and
    // 2, and their index entries are rewritten to match.
    for (int slot = index; slot < m_cache.size(); ++slot)
        m_cacheSlots.insert(slotKey(m_cache.at(slot).profileName, m_cache.at(slot).profilePath), slot);
    return true;
}

ProfileData OVProfileManager::getFolderProfileData(const QString &childFolderName, const QString &mainProfilePath)
{
    QMutexLocker locker(&m_cacheLock);
    // An action without "ProfileUUID" reads as an empty string, so an empty name would match it.
    // The result is the profile holding the folder key, not the child it opens.
    if (!childFolderName.isEmpty()) {
        const QString nativeMain = QDir::toNativeSeparators(mainProfilePath);
        for (const ProfileData &data : std::as_const(m_cache)) {
            if (!QDir::toNativeSeparators(data.profilePath).contains(nativeMain))
                continue;
            for (const ActionData &action : data.getActionDataList()) {
                if (action.Settings.value(QLatin1String("ProfileUUID")).toString() == childFolderName)
                    return data;
            }
        }
    }
    qCCritical(lcProfile) << "Can not find profile";
    return {};
}

bool OVProfileManager::editManifest(const QString &profileName, const QString &profilePath,
                                    const QString &emptyMessage, const std::function<bool(QJsonObject &)> &edit)
{
    // Held from the read to the save, so two edits cannot start from the same copy and lose one
    // another's change. The lock is recursive, so an edit may call back into the store.
    QMutexLocker editLocker(&m_editLock);
    ProfileData data = getProfileData(profileName, profilePath);
    if (data.manifest.isEmpty()) {
        qCCritical(lcProfile).noquote() << emptyMessage;
        return false;
    }
    QJsonObject manifest = data.manifest.object();
    // Nothing to write counts as success, and the cache stays as it was.
    if (!edit(manifest))
        return true;
    data.manifest = QJsonDocument(manifest);
    // The cache keeps the change even when the write fails, so the next write persists it.
    addTemporaryProfileData(data);
    return saveProfile(data.manifestPath, data.manifest);
}

bool OVProfileManager::isProfileDataPath(const QString &path)
{
    if (ProfilePaths::isInside(Utilities::getOrvaneProfilePath(), path)
        || ProfilePaths::isInside(Utilities::getOrvanePluginsPath(), path))
        return true;
    qCCritical(lcProfile) << "the profile is not in the profile folder:" << path;
    return false;
}

bool OVProfileManager::isInsideProfileRoot(const QString &path)
{
    if (ProfilePaths::isInside(Utilities::getOrvaneProfilePath(), path))
        return true;
    qCCritical(lcProfile) << "the profile folder is not in the profile folder:" << path;
    return false;
}

namespace {
std::function<bool(OVProfileManager *, const QString &)> &currentDeviceImport()
{
    static std::function<bool(OVProfileManager *, const QString &)> import;
    return import;
}
}

void OVProfileManager::setCurrentDeviceImport(const std::function<bool(OVProfileManager *, const QString &)> &import)
{
    currentDeviceImport() = import;
}

bool OVProfileManager::onImportProfile_CurrentDev(const QString &path)
{
    // Calling an empty std::function would throw, so the answer is false until an import is
    // registered.
    return currentDeviceImport() && currentDeviceImport()(this, path);
}
