/*
 * Keeps a list of profiles for each device model in m_profileLists, with the manifests and the
 * monitor of front applications in step. An entry is identified by folder name and path together,
 * while Name is the title that new and copied profiles must not repeat. A changed entry goes to
 * the list first, then to its manifest, through editManifest if the profile is cached and straight
 * to the file otherwise, and last to the monitor. Display order, free names and the profiles of
 * one serial number are worked out from the lists; the last of these lookups also binds entries
 * that have no serial number yet.
 */
#include "ovprofilemanager.h"

#include "appbindings.h"
#include "displayorder.h"
#include "profilelog.h"

#include "languageutilities.h"
#include "manifestvalues.h"
#include "monitordisplayfrontapplicationtool.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Name and identifiers do not count, so a record with a new name or new bindings still finds the
// entry it is meant to replace. The result is -1 if there is none.
int indexOfEntry(const QList<ProfileInformation> &list, const ProfileInformation &information)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).profileName == information.profileName && list.at(i).profilePath == information.profilePath)
            return i;
    }
    return -1;
}

bool nameTaken(const QList<ProfileInformation> &list, const QString &name)
{
    for (const ProfileInformation &entry : list) {
        if (entry.Name == name)
            return true;
    }
    return false;
}

// A set lets the numbering loops test one candidate after another without walking the list each
// time.
QSet<QString> namesOf(const QList<ProfileInformation> &list)
{
    QSet<QString> names;
    names.reserve(list.size());
    for (const ProfileInformation &entry : list)
        names.insert(entry.Name);
    return names;
}

// The entries of each folder name, in the list's order.
QHash<QString, QList<qsizetype>> entriesByFolder(const QList<ProfileInformation> &list)
{
    QHash<QString, QList<qsizetype>> entries;
    entries.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i)
        entries[list.at(i).profileName].append(i);
    return entries;
}

QString translation(const char *key, const char *defaultText)
{
    // The default texts contain Chinese characters and must be decoded as UTF-8; the keys are
    // plain ASCII, for which Latin-1 is enough.
    return LanguageUtilities::instance()->getTranslation(QLatin1String(key), QString::fromUtf8(defaultText));
}

// Calls the monitor once per registrable identifier of the record ("" and "*" are not).
void forEachBinding(const ProfileInformation &information,
                    void (MonitorDisplayFrontApplicationTool::*call)(const ProfileInformation &))
{
    MonitorDisplayFrontApplicationTool *monitor = MonitorDisplayFrontApplicationTool::instance();
    if (!monitor)
        return;
    // Each call gets a copy whose AppIdentifier is one entry of AppIdentifiers: for "a", "", "*"
    // and "b" the monitor is called twice, with "a" and with "b".
    ProfileInformation binding = information;
    for (const QString &identifier : information.AppIdentifiers) {
        binding.AppIdentifier = identifier;
        if (!identifier.isEmpty() && identifier != QLatin1String("*"))
            (monitor->*call)(binding);
    }
}
}

void OVProfileManager::registerBindings(const ProfileInformation &information)
{
    forEachBinding(information, &MonitorDisplayFrontApplicationTool::addMonitorApplication);
}

// Applies the same filter as registerBindings, so it takes back what was registered as long as the
// record still carries the same AppIdentifiers.
void OVProfileManager::unregisterBindings(const ProfileInformation &information)
{
    forEachBinding(information, &MonitorDisplayFrontApplicationTool::removeMonitorApplication);
}

void OVProfileManager::insertManifestProfileName(const ProfileInformation &information)
{
    // Appended in place: a copy of the list per profile would make loading n profiles cost n².
    QList<ProfileInformation> &list = m_profileLists[information.DeviceUUID];
    // A duplicate is logged and turned away here, before it could be listed or registered a second
    // time.
    if (indexOfEntry(list, information) >= 0) {
        qCCritical(lcProfile) << "insertManifestProfileName" << "a profile of the same name exists";
        return;
    }
    list.append(information);
    registerBindings(information);
}

// The list entry is replaced as a whole, while change sets just the manifest keys concerned. If
// the entry is not listed, neither the manifest nor the bindings are touched.
void OVProfileManager::replaceManifestProfileEntry(const ProfileInformation &information,
                                                   const std::function<void(QJsonObject &)> &change)
{
    QList<ProfileInformation> list = m_profileLists.value(Utilities::getCurrentDevice());
    const int index = indexOfEntry(list, information);
    if (index < 0)
        return;
    // Kept for the end of the method: unregistering needs the old identifiers, which the list no
    // longer has by then.
    const ProfileInformation old = list.at(index);
    list.replace(index, information);
    m_profileLists.insert(information.DeviceUUID, list);

    // Held from the cache lookup to the end of the write, so the choice between the two branches
    // and the write belong to one edit. m_cacheLock covers just the lookup and is free again
    // before editManifest runs.
    QMutexLocker editLocker(&m_editLock);
    bool cached = false;
    {
        QMutexLocker locker(&m_cacheLock);
        cached = indexOfLocked(information.profileName, information.profilePath) >= 0;
    }
    // Changing just the file of a cached profile would leave the cached manifest with the old
    // values.
    if (cached) {
        editManifest(information.profileName, information.profilePath, QString(), [&change](QJsonObject &manifest) {
            change(manifest);
            return true;
        });
    } else {
        const QString manifestPath = ProfilePaths::manifestPathOf(information.profilePath);
        QJsonObject manifest = readProfile(manifestPath).object();
        change(manifest);
        saveProfile(manifestPath, manifest);
    }
    // The old bindings go first. With old identifiers a, b and new ones b, c, the reverse order
    // would add b and then remove it again.
    unregisterBindings(old);
    registerBindings(information);
}

void OVProfileManager::renameManifestProfileName(const ProfileInformation &information)
{
    replaceManifestProfileEntry(information, [&information](QJsonObject &manifest) {
        manifest.insert(QLatin1String("Name"), information.Name);
    });
}

void OVProfileManager::saveProfileAppIdentifier(const ProfileInformation &information)
{
    replaceManifestProfileEntry(information, [&information](QJsonObject &manifest) {
        AppBindings::write(manifest, information.AppIdentifiers);
        // Set after AppBindings::write, so the single identifier in the manifest is the one given
        // in the record.
        manifest.insert(QLatin1String("AppIdentifier"), information.AppIdentifier);
    });
}

// Takes the profile out of the list and the monitor; its folder and manifest stay on disk.
void OVProfileManager::removeManifestProfileName(const ProfileInformation &information)
{
    QList<ProfileInformation> list = m_profileLists.value(information.DeviceUUID);
    const int index = indexOfEntry(list, information);
    if (index < 0)
        return;
    list.removeAt(index);
    m_profileLists.insert(information.DeviceUUID, list);
    // Uses the identifiers of the record passed in, not those of the listed entry, so the caller
    // must hand over the current ones.
    unregisterBindings(information);
}

ProfileInformationTable OVProfileManager::getManifestProfileNameList() const
{
    return m_profileLists;
}

// Replaces the list alone; manifests and monitor bindings are not adjusted to it.
void OVProfileManager::updateDeviceProfileData(const QString &model, const QList<ProfileInformation> &list)
{
    m_profileLists.insert(model, list);
}

// Rebuilds the list from the given folder names: entries A, B, C with the names C, A become C, A,
// so an entry that is not named leaves the list. Entries that share a folder name stay together in
// their old order.
void OVProfileManager::updateOrderdeviceUUIDManifestProfileNameList(const QString &model,
                                                                   const QStringList &profileNames)
{
    const QList<ProfileInformation> current = m_profileLists.value(model);
    const QHash<QString, QList<qsizetype>> entries = entriesByFolder(current);
    QList<ProfileInformation> ordered;
    for (const QString &name : profileNames) {
        for (const qsizetype entry : entries.value(name))
            ordered.append(current.at(entry));
    }
    m_profileLists.insert(model, ordered);
}

QList<ProfileInformation> OVProfileManager::getProfileInformationList(const QString &model)
{
    const QList<ProfileInformation> list = instance()->m_profileLists.value(model);
    const QStringList order = DisplayOrder::completed(model, list);
    const QHash<QString, QList<qsizetype>> entries = entriesByFolder(list);
    QList<ProfileInformation> result;
    for (const QString &name : std::as_const(order)) {
        // A name in the order without a listed entry is skipped. If several entries share a folder
        // name, the first one stands for them.
        if (const auto found = entries.constFind(name); found != entries.cend())
            result.append(list.at(found->first()));
    }
    return result;
}

QString OVProfileManager::getNewManifestProfileName(const QString &model)
{
    const QSet<QString> taken = namesOf(m_profileLists.value(model));
    const bool theme = model == QLatin1String("Orvane[Drunel]") || model == QLatin1String("Falbrin_HOME");
    // The first theme gets the default name without a number; once that is taken, themes are
    // numbered like scenes.
    if (theme) {
        const QString first = translation("DefaultTheme", "默认主题");
        if (!taken.contains(first))
            return first;
    }
    const char *const key = theme ? "Theme" : "Scene";
    const QString fallback = theme ? QStringLiteral("主题") : QStringLiteral("场景");
    // A number the list already gives a scene under another language's word is taken too: "Scene 1"
    // made in English and "Szene 1" made later in German would name two scenes alike.
    const LanguageUtilities *language = LanguageUtilities::instance();
    QStringList bases{language->getTranslation(key, fallback)};
    for (const QString &code : language->languageList())
        bases.append(language->getTranslation(key, fallback, code));
    // Languages that share a word need one test. The first occurrence is kept, so bases.first()
    // remains the word of the language in use, from which the result is built.
    bases.removeDuplicates();
    for (int n = 1;; ++n) {
        // A number is used as soon as one language's form of it is taken. With "Scene 1" and
        // "Scene 3" in the list the result is "Scene 2": the lowest free number wins and gaps are
        // filled.
        const bool used = std::any_of(bases.begin(), bases.end(), [&](const QString &base) {
            return taken.contains(QStringLiteral("%1 %2").arg(base).arg(n));
        });
        if (!used)
            return QStringLiteral("%1 %2").arg(bases.first()).arg(n);
    }
}

QString OVProfileManager::getNewManifestProfileCopyName(const QString &model, const QString &name,
                                                        const QString &serialNumber)
{
    // The names the device's scene list shows beside each other: its own scenes, those bound to no
    // device yet (the list binds them to it) and the test scenes.
    QSet<QString> taken;
    for (const ProfileInformation &entry : m_profileLists.value(model)) {
        if (entry.DeviceSerialNumber == serialNumber || entry.DeviceSerialNumber.isEmpty()
            || entry.sceneCategory == ManifestValues::testCategory)
            taken.insert(entry.Name);
    }
    // A name that is free on this device is kept unchanged, as when a scene is copied to another
    // device.
    if (!taken.contains(name))
        return name;
    const QString copyOf = translation("ACopyOf", " 的副本");
    if (!taken.contains(name + copyOf))
        return name + copyOf;
    // With the default text, a second copy of "Work" follows "Work 的副本" and becomes "Work 的副本 1";
    // the number rises until the name is free.
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1%2 %3").arg(name, copyOf).arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// Returns the model's profiles for one serial number together with the test profiles. As a side
// effect, a non-empty serialNumber is given to each entry of the model that has none, in the list
// and in its manifest.
QList<ProfileInformation> OVProfileManager::getDeviceSerialNumberProfileNameList(const QString &model,
                                                                                 const QString &serialNumber)
{
    QList<ProfileInformation> list = m_profileLists.value(model);
    QList<ProfileInformation> result;
    for (ProfileInformation &entry : list) {
        if (!serialNumber.isEmpty() && entry.DeviceSerialNumber.isEmpty()) {
            entry.DeviceSerialNumber = serialNumber;
            // Taken before the cache lookup and held until this entry's manifest is written, as in
            // replaceManifestProfileEntry.
            QMutexLocker editLocker(&m_editLock);
            bool cached = false;
            {
                QMutexLocker locker(&m_cacheLock);
                cached = indexOfLocked(entry.profileName, entry.profilePath) >= 0;
            }
            const auto bind = [&serialNumber](QJsonObject &manifest) {
                manifest.insert(QLatin1String("DeviceSerialNumber"), serialNumber);
                return true;
            };
            if (cached) {
                // The record has a field of its own for the serial number, which the callback
                // cannot reach because it sees just the JSON; so the record is updated first and
                // the manifest after it.
                ProfileData data = getProfileData(entry.profileName, entry.profilePath);
                data.DeviceSerialNumber = serialNumber;
                addTemporaryProfileData(data);
                editManifest(entry.profileName, entry.profilePath, QString(), bind);
            } else if (!entry.profilePath.isEmpty()) {
                // Not cached: the manifest at the entry's own path is bound.
                const QString manifestPath = ProfilePaths::manifestPathOf(entry.profilePath);
                QJsonObject manifest = readProfile(manifestPath).object();
                bind(manifest);
                saveProfile(manifestPath, manifest);
            }
        }
        // Tested after the binding, so an entry bound a moment ago is part of the result.
        if (entry.DeviceSerialNumber == serialNumber || entry.sceneCategory == ManifestValues::testCategory)
            result.append(entry);
    }
    // The loop worked on a copy. Without storing it the entries would still look unbound, and the
    // next call would write their manifests again.
    m_profileLists.insert(model, list);
    return result;
}

// An empty name never counts as taken.
bool OVProfileManager::existedProfileName(const ProfileInformation &information) const
{
    return !information.Name.isEmpty() && nameTaken(m_profileLists.value(information.DeviceUUID), information.Name);
}
