/*
 * Reads, upgrades and saves profile manifests as JSON, and hands out unused names for profile
 * folders, images and actions. A read flushes the writer, loads the file or its fallback, brings
 * older content up to the present form and saves it again if that changed it. Saves pass through
 * one function that checks the path, takes out the passwords and picks the plain or the packaged
 * format. Cached profiles share the cache and the set of used action ids under m_cacheLock. The
 * setters here hold m_editLock from their first look at the data until it is saved, so that one
 * edit cannot overwrite another made under that lock.
 */
#include "ovprofilemanager.h"
#include "profilelog.h"

#include "passwordsecrets.h"

#include "devicedatasheet.h"
#include "manifestfile.h"
#include "manifestwriter.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

namespace {
// At the top of a manifest this key holds an object of action records; inside a record the same
// word names an array of items, as in renewActionIds.
const QLatin1String actionsKey("Actions");

// Joins groups of 8, 4, 4, 4 and 12 random characters with hyphens, 36 characters in all. Folder
// names ask for upper case and action ids for lower case.
QString randomGroups(bool upperCase)
{
    const auto group = [upperCase](unsigned int length) {
        return Utilities::getRandomString(length, upperCase, !upperCase);
    };
    return QStringLiteral("%1-%2-%3-%4-%5").arg(group(8), group(4), group(4), group(4), group(12));
}

// Makes a new, uniquely named profile folder in the parent (the profile root or a main profile's
// "profiles" folder); the name is also unused in the profile root. Empty on failure.
QString createUniqueFolder(const QString &root, const QString &parent)
{
    // When parent is the root itself the two existence checks look at the same place. Otherwise a
    // name free in the parent but used by a main profile is drawn again.
    QString candidate;
    do {
        candidate = randomGroups(true) + ".ovProfile";
    } while (QFileInfo::exists(root + "/" + candidate) || QFileInfo::exists(parent + "/" + candidate));
    const QString folder = QDir::toNativeSeparators(parent + "/" + candidate);
    // mkdir makes only the last folder, so the parent must already exist. It also fails when the
    // folder has appeared since the check above, so a returned name belongs to a folder made by
    // this call.
    if (!QDir().mkdir(folder)) {
        qCCritical(lcProfile) << "cannot create the profile folder:" << folder;
        return {};
    }
    return candidate;
}

// The title keys of older manifests, in the order they are replaced.
bool migrateState(QJsonObject &state)
{
    bool changed = false;
    // Does nothing when the old key is absent, so a state that is already migrated passes
    // unchanged. When both keys are present, the value of the old one replaces that of the new
    // one.
    const auto move = [&](const char *oldKey, const char *newKey, const auto &convert) {
        const QString key = QLatin1String(oldKey);
        if (!state.contains(key))
            return;
        const QJsonValue value = state.value(key);
        state.insert(QLatin1String(newKey), convert(value));
        state.remove(key);
        changed = true;
    };
    // Only a real JSON true stays true; a string such as "true" or the number 1 becomes false.
    const auto boolean = [](const QJsonValue &value) { return QJsonValue(value.isBool() && value.toBool()); };
    const auto text = [](const QJsonValue &value) { return QJsonValue(value.toVariant().toString()); };
    // Accepts a size kept as text or as a number: "12" and 12 both give 12. Text that is no whole
    // number, an empty string, or a number with a fraction such as 12.5 gives 0.
    const auto whole = [](const QJsonValue &value) {
        const QString asText = value.toVariant().toString();
        if (!asText.isEmpty() && value.isString())
            return QJsonValue(asText.toInt());
        return QJsonValue(value.toInt(0));
    };
    move("TitleShow", "ShowTitle", boolean);
    move("FFamily", "FontFamily", text);
    move("FStyle", "FontStyle", text);
    move("FSize", "FontSize", whole);
    move("FUnderline", "FontUnderline", boolean);
    return changed;
}

// Rewrites the states of each action in place and tells the caller whether a save is needed. The
// check at the top spares manifests without older keys the walk over all actions.
bool migrateActions(QJsonObject &actions)
{
    if (!ManifestFile::holdsOlderTitleKeys(actions))
        return false;
    bool changed = false;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        QJsonObject record = it.value().toObject();
        const QJsonArray states = record.value(QLatin1String("States")).toArray();
        if (states.isEmpty())
            continue;
        QJsonArray migrated;
        bool recordChanged = false;
        for (const QJsonValue &value : states) {
            QJsonObject state = value.toObject();
            // migrateState stands on the left of the "or" so that it runs for each state. The
            // other way round, the first changed state would keep the later ones from being
            // migrated.
            recordChanged = migrateState(state) || recordChanged;
            migrated.append(state);
        }
        if (!recordChanged)
            continue;
        record.insert(QLatin1String("States"), migrated);
        // The iterator gives copies of the JSON values, so the changed record has to be assigned
        // back to reach the actions object.
        it.value() = record;
        changed = true;
    }
    return changed;
}

// Whether the manifest file is there but cannot be used as it is: a plain file that does not parse,
// or an enciphered package that does not decipher. Such a file is never overwritten.
bool isUnreadable(const QString &manifestPath)
{
    // A missing file counts as readable, which lets the caller go on and start a manifest for it.
    const QFileInfo info(manifestPath);
    if (!info.isFile())
        return false;
    // The caller asks only after its own attempts to read gave nothing, so a package that is
    // present has already failed to decipher and needs no second try.
    if (manifestPath.endsWith(QLatin1String(".loadingPackage")))
        return true;
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A file holding just {} parses to an object and so is not unreadable, although its manifest
    // is empty.
    return error.error != QJsonParseError::NoError || !document.isObject();
}

}

// An empty document means the path was refused. A path that passes yields a document with at least
// an "Actions" object, even when the file could not be read.
QJsonDocument OVProfileManager::readProfile(const QString &manifestPath)
{
    if (!isProfileDataPath(manifestPath))
        return {};
    return readCheckedProfile(manifestPath);
}

// Does not check the path before reading, so callers must have done so, as readProfile does. The
// returned manifest may differ from the file, since some results are kept in memory only.
QJsonDocument OVProfileManager::readCheckedProfile(const QString &manifestPath)
{
    // Comes before the read so that a write the writer still holds is not missed.
    m_writer->flush(manifestPath);
    qCDebug(lcProfile) << "Reading profile" << manifestPath;
    const QString folder = QFileInfo(manifestPath).absolutePath();
    QJsonObject manifest = ManifestFile::validPlainObject(manifestPath);
    if (manifest.isEmpty()) {
        // The backup is restored before the second attempt, so that attempt can find the restored
        // file.
        restoreBackup2(manifestPath);
        manifest = Utilities::getManifestJsonData(folder);
    }
    if (manifest.isEmpty() && isUnreadable(manifestPath)) {
        // Keep what is there: a plain manifest moves aside, an enciphered one stays; the profile is empty
        // in memory.
        if (!manifestPath.endsWith(QLatin1String(".loadingPackage")))
            ManifestFile::moveAside(manifestPath);
        else
            qCCritical(lcProfile) << "cannot read the profile file:" << manifestPath;
        manifest.insert(actionsKey, QJsonObject());
        return QJsonDocument(manifest);
    }
    // A model named by an older text reads as the catalogue's model.
    const QString storedModel = manifest.value(QLatin1String("DeviceUUID")).toString();
    // This replacement alone causes no save; it reaches the file only if a later step here, or a
    // later edit, saves the manifest.
    if (const QString model = DeviceDatasheet::catalogueModel(storedModel); model != storedModel)
        manifest.insert(QLatin1String("DeviceUUID"), model);
    const QJsonValue storedActions = manifest.value(actionsKey);
    if (!storedActions.isObject()) {
        // Added when missing; anything else in its place is kept in a copy before it is replaced.
        if (!storedActions.isUndefined() && ManifestFile::moveAside(manifestPath).isEmpty()) {
            // No copy could be made, so the empty actions are returned without saving and the odd
            // value stays in the file.
            manifest.insert(actionsKey, QJsonObject());
            return QJsonDocument(manifest);
        }
        manifest.insert(actionsKey, QJsonObject());
        saveProfile(manifestPath, manifest);
    }
    QJsonObject actions = manifest.value(actionsKey).toObject();
    if (migrateActions(actions)) {
        manifest.insert(actionsKey, actions);
        saveProfile(manifestPath, manifest);
    }
    return QJsonDocument(manifest);
}

bool OVProfileManager::saveProfile(const QString &manifestPath, const QJsonObject &manifest)
{
    return saveProfile(manifestPath, QJsonDocument(manifest));
}

// The common way to disk for both overloads. It returns false for a path that is not profile data,
// and otherwise the result of the write.
bool OVProfileManager::saveProfile(const QString &manifestPath, const QJsonDocument &manifest)
{
    if (!isProfileDataPath(manifestPath))
        return false;
    // Password texts go to the secret store, never into a manifest; one it refuses stays, and the
    // user is told.
    QStringList refused;
    // The result is a separate document: the caller's manifest still holds the password texts,
    // while the one written lacks those that the store accepted.
    const QJsonDocument written =
        PasswordSecrets::takeOutOfManifest(PasswordSecrets::folderOfManifest(manifestPath), manifest, &refused);
    // A refusal does not stop the save; the signal is sent first and the manifest is written all
    // the same.
    if (!refused.isEmpty())
        emit sigPasswordNotStored(refused);
    qCDebug(lcProfile) << "Saving profile" << manifestPath;
    if (manifestPath.endsWith(QLatin1String(".loadingPackage")))
        return Utilities::createLoadingPackageFile(written, manifestPath);
    return m_writer->write(manifestPath, written);
}

bool OVProfileManager::flushManifests(const QString &manifestPath)
{
    return m_writer->flush(manifestPath);
}

// Reserves the name by creating its folder, so callers must not create it again. With an empty
// main profile name the folder goes in the root, otherwise in that profile's "profiles" folder. An
// empty result means that nothing was created.
QString OVProfileManager::getNewOVProfileName(const QString &mainProfileName)
{
    const QString root = Utilities::getOrvaneProfilePath();
    if (mainProfileName.isEmpty())
        return createUniqueFolder(root, root);
    if (!ProfilePaths::isProfileFolderName(mainProfileName)) {
        qCCritical(lcProfile) << "cannot identify the current profile" << mainProfileName;
        return {};
    }
    return reserveChildFolder(root + "/" + mainProfileName);
}

// The "profiles" folder must exist beforehand, since it is not made here; without it the creation
// fails and the result is empty.
QString OVProfileManager::reserveChildFolder(const QString &mainPath)
{
    const QString root = Utilities::getOrvaneProfilePath();
    const QString children = QDir::toNativeSeparators(mainPath + "/" + "profiles");
    if (!isInsideProfileRoot(children))
        return {};
    return createUniqueFolder(root, children);
}

// Draws a 27-character name until the Images folder has no entry like it. No file is created, so
// the name is not reserved until the caller writes one. A missing folder lists nothing, and the
// first name drawn is used.
QString OVProfileManager::getCustomImagesName(const QString &profilePath, const QString &extension)
{
    const QStringList taken = QDir(profilePath + "/" + "Images").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QString name;
    do {
        name = Utilities::getRandomString(27, true, false) + "." + extension;
    } while (taken.contains(name));
    return name;
}

// Tells names of the generated form from others: exactly 27 capitals or digits, one dot, then an
// extension of letters and digits.
bool OVProfileManager::isCustomImagesName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^[A-Z0-9]{27}\\.[A-Za-z0-9]+$"));
    return form.match(name).hasMatch();
}

// Counts how often the image name occurs in the cached actions of one profile, at any depth. The
// result -1 means the profile is not cached, which callers must keep apart from 0, no use found.
// If an action names the image in two states and another names it once, the result is 3, or 1 with
// the first action excepted.
int OVProfileManager::countImageReferences(const QString &profileName, const QString &profilePath,
                                           const QString &name, const QString &exceptAction)
{
    // A std::function, because the lambda calls itself for nested objects and arrays. Only string
    // values that match in full are counted, not keys or parts of longer text.
    const std::function<int(const QJsonValue &)> count = [&](const QJsonValue &value) {
        int found = value.isString() && value.toString() == name ? 1 : 0;
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                found += count(it.value());
        } else if (value.isArray()) {
            for (const QJsonValue &element : value.toArray())
                found += count(element);
        }
        return found;
    };
    QMutexLocker locker(&m_cacheLock);
    const int index = indexOfLocked(profileName, profilePath);
    if (index < 0)
        return -1;
    const QJsonObject actions = m_cache.at(index).manifest.object().value(actionsKey).toObject();
    int found = 0;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        // The excepted action may be given by its key in the object or by its ActionID.
        const bool excepted = !exceptAction.isEmpty()
                              && (it.key() == exceptAction
                                  || it.value().toObject().value(QLatin1String("ActionID")).toString() == exceptAction);
        if (!excepted)
            found += count(it.value());
    }
    return found;
}

// Compares with the ids in use but does not add the new one to the set, so the id is not marked as
// taken by this call.
QString OVProfileManager::getTheUniqueActionID()
{
    QMutexLocker locker(&m_cacheLock);
    QString candidate;
    do {
        candidate = randomGroups(false);
    } while (m_usedActionIds.contains(candidate));
    return candidate;
}

// Gives the record a new id and, if its type holds items, each of the items too. Callers need it
// when they copy a record, since the copy would otherwise share its ids with the source.
void OVProfileManager::renewActionIds(QJsonObject &record)
{
    record.insert(QLatin1String("ActionID"), getTheUniqueActionID());
    // Kept in a named variable because the string view passed on refers to its bytes and does not
    // own them.
    const QByteArray type = record.value(QLatin1String("UUID")).toString().toUtf8();
    if (!UsedActionIds::holdsItems(std::string_view(type.constData(), size_t(type.size()))))
        return;
    QJsonArray items = record.value(QLatin1String("Actions")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject())
            continue;
        QJsonObject item = items.at(i).toObject();
        item.insert(QLatin1String("ActionID"), getTheUniqueActionID());
        items.replace(i, item);
    }
    // The items were changed in a copy of the array, so it must be put back into the record.
    record.insert(QLatin1String("Actions"), items);
}

bool OVProfileManager::isActionIdTaken(const QString &id)
{
    QMutexLocker locker(&m_cacheLock);
    return m_usedActionIds.contains(id);
}

// Gives the display name of the main profile a manifest belongs to, or its folder name when the
// profile is not cached or has no name.
QString OVProfileManager::sceneNameOf(const QString &manifestPath) const
{
    const QString root = QDir::cleanPath(Utilities::getOrvaneProfilePath());
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(manifestPath));
    // The first folder under the profile root is the main profile, whichever page or folder it is.
    const QString main = path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1).section(QLatin1Char('/'), 0, 0)
                                                                  : QFileInfo(path).dir().dirName();
    QMutexLocker locker(&m_cacheLock);
    const int index = indexOfLocked(main, QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + main));
    if (index >= 0 && !m_cache.at(index).Name.isEmpty())
        return m_cache.at(index).Name;
    return main;
}

// Reads one object from the manifest of the current device's profile. An unsupported device, an
// unreadable file, a missing key and a value that is not an object all give an empty object, so
// callers cannot tell these cases apart.
QJsonObject OVProfileManager::getJsonValue(const QString &key)
{
    const QString model = Utilities::getCurrentDevice();
    QString name;
    QString path;
    if (Utilities::isSoftwareSupportDevice(model))
        Utilities::getDeviceConfig(model, name, path, Utilities::getCurrentSerialNumber());
    if (path.isEmpty())
        return {};
    QJsonObject manifest;
    {
        QMutexLocker locker(&m_cacheLock);
        const int index = indexOfLocked(name, path);
        if (index >= 0)
            manifest = m_cache.at(index).manifest.object();
    }
    // Reached for a profile that is not cached and also for a cached one with an empty manifest;
    // both fall back to the file.
    if (manifest.isEmpty()) {
        const QString manifestPath = path + "/" + "manifest.json";
        if (!isProfileDataPath(manifestPath))
            return {};
        m_writer->flush(manifestPath);
        QFile file(manifestPath);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        manifest = QJsonDocument::fromJson(file.readAll()).object();
    }
    if (!manifest.contains(key)) {
        qCWarning(lcProfile) << "Key" << key << "not found!";
        return {};
    }
    return manifest.value(key).toObject();
}

bool OVProfileManager::setJsonValue(const QString &key, const QJsonObject &value)
{
    // An empty value is refused, so this method cannot be used to clear a key.
    if (value.isEmpty())
        return false;
    const QString model = Utilities::getCurrentDevice();
    QString name;
    QString path;
    if (Utilities::isSoftwareSupportDevice(model))
        Utilities::getDeviceConfig(model, name, path, Utilities::getCurrentSerialNumber());
    if (path.isEmpty())
        return false;
    // Taken before the cache is looked at and held to the end, so the choice between cache and
    // file and the edit that follows belong to one step. The cache lock covers only the lookup.
    QMutexLocker editLocker(&m_editLock);
    bool cached = false;
    {
        QMutexLocker locker(&m_cacheLock);
        cached = indexOfLocked(name, path) >= 0;
    }
    if (cached) {
        return editManifest(name, path, QStringLiteral("JSON 数据未加载！"), [&](QJsonObject &manifest) {
            manifest.insert(key, value);
            return true;
        });
    }
    const QString manifestPath = path + "/" + "manifest.json";
    if (!isProfileDataPath(manifestPath))
        return false;
    m_writer->flush(manifestPath);
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // Stops here instead of saving a manifest that would hold nothing but the new key.
    if (manifest.isEmpty()) {
        qCWarning(lcProfile) << "JSON data not loaded!";
        return false;
    }
    manifest.insert(key, value);
    return saveProfile(manifestPath, manifest);
}

namespace {
// Sets one theme key: through the cache when the profile is cached, else in the file only.
void saveThemeValue(OVProfileManager *store, const QString &key, const QJsonValue &value, const QString &name,
                    const QString &path, const std::function<void(ProfileData &)> &setField)
{
    // The callers already hold m_editLock, which covers this read and the save that ends either
    // branch.
    ProfileData data = store->getProfileData(name, path);
    if (data.isEmpty()) {
        const QString manifestPath = path + "/" + "manifest.json";
        QJsonObject manifest = store->readProfile(manifestPath).object();
        manifest.insert(key, value);
        store->saveProfile(manifestPath, manifest);
        return;
    }
    QJsonObject manifest = data.manifest.object();
    manifest.insert(key, value);
    data.manifest = QJsonDocument(manifest);
    // A cached profile keeps the value twice, in its manifest and in a field of its own; both must
    // change together or readers of the field would see the old one.
    setField(data);
    store->saveProfileData(data);
}
}

void OVProfileManager::saveThemeBackground(const QString &value, const QString &profileName,
                                           const QString &profilePath)
{
    QMutexLocker editLocker(&m_editLock);
    saveThemeValue(this, QStringLiteral("ThemeBackground"), value, profileName, profilePath,
                   [&](ProfileData &data) { data.ThemeBackground = value; });
}

void OVProfileManager::saveThemeBackgroundCover(const QString &value, const QString &profileName,
                                                const QString &profilePath)
{
    QMutexLocker editLocker(&m_editLock);
    saveThemeValue(this, QStringLiteral("ThemeBackgroundCover"), value, profileName, profilePath,
                   [&](ProfileData &data) { data.ThemeBackgroundCover = value; });
}

void OVProfileManager::saveThemeRotateAngle(int value, const QString &profileName, const QString &profilePath)
{
    QMutexLocker editLocker(&m_editLock);
    saveThemeValue(this, QStringLiteral("ThemeBackgroundRotateAngle"), value, profileName, profilePath,
                   [&](ProfileData &data) { data.ThemeBackgroundRotateAngle = value; });
}
