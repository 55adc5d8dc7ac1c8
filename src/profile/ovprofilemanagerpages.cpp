#include "ovprofilemanager.h"
#include "profilelog.h"

#include "manifestvalues.h"
#include "manifestwriter.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMultiHash>

namespace {
// The holder with the page of this name and folder, or none. A page is held once: the cache keeps
// a name and folder once.
const ProfileData *holderOf(const QMultiHash<QString, ProfileData> &holders, const QString &name, const QString &path)
{
    const QString nativePath = QDir::toNativeSeparators(path);
    for (auto it = holders.constFind(name); it != holders.cend() && it.key() == name; ++it) {
        if (QDir::toNativeSeparators(it->profilePath) == nativePath)
            return &*it;
    }
    return nullptr;
}

// Whether one of the page's actions is a page change, read without building the actions.
bool holdsPageChangeKey(const ProfileData &page)
{
    if (!page.manifest.isObject())
        return false;
    const QJsonObject actions = page.manifest.object().value(QLatin1String("Actions")).toObject();
    for (auto it = actions.constBegin(); it != actions.constEnd(); ++it) {
        if (it.value().toObject().value(QLatin1String("UUID")).toString() == ManifestValues::pageChangeKey)
            return true;
    }
    return false;
}

// The new page's folder and manifest path, after the checks common to creating and copying a page.
bool preparePageFolder(OVProfileManager *store, const QString &model, const QString &mainProfileName,
                       QString &name, QString &folder)
{
    if (mainProfileName.isEmpty() || !Utilities::isSoftwareSupportDevice(model))
        return false;
    if (!ProfilePaths::isProfileFolderName(mainProfileName)) {
        qCCritical(lcProfile) << "The main profile folder is empty!";
        return false;
    }
    const QString pages =
        QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + mainProfileName + "/" + "profiles");
    if (!QDir(pages).exists() && !QDir().mkdir(pages)) {
        qCCritical(lcProfile) << "cannot create the folder:" << pages;
        return false;
    }
    name = store->getNewOVProfileName(mainProfileName);
    if (name.isEmpty())
        return false;
    folder = QDir::toNativeSeparators(pages + "/" + name);
    return true;
}

QJsonObject pageManifest(const QString &model, const QJsonObject &actions)
{
    return QJsonObject{{"Actions", actions}, {"DeviceModel", "36KVN5502"}, {"DeviceUUID", model}, {"Name", QString()},
                       {"Version", "1.0"}};
}
}

ProfileData OVProfileManager::createPageProfile(const QString &model, const QString &mainProfileName,
                                                QJsonObject actions)
{
    QString name;
    QString folder;
    if (!preparePageFolder(this, model, mainProfileName, name, folder))
        return {};
    return writeNewPage(model, name, folder, actions);
}

ProfileData OVProfileManager::copyPageProfile(const QString &model, const QString &mainProfileName,
                                              QJsonObject actions)
{
    QString name;
    QString folder;
    if (!preparePageFolder(this, model, mainProfileName, name, folder))
        return {};
    const QString mainPath = Utilities::getOrvaneProfilePath() + "/" + mainProfileName;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (!it.value().isObject())
            continue; // "widgetCurrX" and the like are not records
        QJsonObject record = it.value().toObject();
        // Two live keys never share one identifier (and so one plugin context), nor two items.
        renewActionIds(record);
        QJsonObject settings = record.value(QLatin1String("Settings")).toObject();
        if (record.value(QLatin1String("UUID")).toString() == ManifestValues::folderKey) {
            const QString oldChild = settings.value(QLatin1String("ProfileUUID")).toString();
            if (!getFolderProfileData(oldChild, mainPath).manifest.isEmpty()) {
                const QString newChild = getNewOVProfileName(mainProfileName);
                settings.insert(QLatin1String("ProfileUUID"), newChild);
                pasteFolderActionOVProfile(mainPath, oldChild, mainPath, newChild);
            }
        }
        record.insert(QLatin1String("Settings"), settings);
        it.value() = record;
    }
    return writeNewPage(model, name, folder, actions);
}

// The first manifest of a new page, cached once written; the page inherits the page-change key.
ProfileData OVProfileManager::writeNewPage(const QString &model, const QString &name, const QString &folder,
                                           const QJsonObject &actions)
{
    ProfileData page;
    page.profileName = name;
    page.profilePath = folder;
    page.manifestPath = folder + "/" + "manifest.json";
    page.manifest = QJsonDocument(pageManifest(model, actions));
    if (!saveProfile(page.manifestPath, page.manifest.object()))
        return {};
    addTemporaryProfileData(page);
    inheritPageChangeKey(model, page);
    return page;
}

// The page takes the page-change key of the last page of the model that has one: pages are looked
// at from the last, so a new page costs the same however many there are.
void OVProfileManager::inheritPageChangeKey(const QString &model, const ProfileData &page)
{
    // The cached pages of the model that hold a page-change key, by name: mostly none or few, so the
    // walk back over the page list is skipped or looks at them alone.
    QMultiHash<QString, ProfileData> holders;
    {
        QMutexLocker locker(&m_cacheLock);
        for (int i = 0; i < m_cache.size(); ++i) {
            if (m_cache.at(i).DeviceUUID != model)
                continue;
            std::optional<bool> &holds = m_holdsPageChange[i];
            if (!holds)
                holds = holdsPageChangeKey(m_cache.at(i));
            if (*holds)
                holders.insert(m_cache.at(i).profileName, m_cache.at(i));
        }
    }
    if (holders.isEmpty())
        return;
    const QStringList names = getAllPageOVProfileNames();
    const QStringList paths = pagePathsOf(names);
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const ProfileData *holder = holderOf(holders, names.at(i), paths.at(i));
        if (!holder)
            continue;
        for (const ActionData &action : holder->getActionDataList()) {
            if (action.UUID == ManifestValues::pageChangeKey) {
                if (action.coordinates != QLatin1String("-1,-1"))
                    onInsertAction(page.profileName, page.profilePath, action);
                return;
            }
        }
    }
}

bool OVProfileManager::deletePageProfile(const QString &pageProfileName, const QString &mainProfileName)
{
    if (!ProfilePaths::isProfileFolderName(pageProfileName) || !ProfilePaths::isProfileFolderName(mainProfileName))
        return false;
    const QString path =
        ProfilePaths::childFolderPath(Utilities::getOrvaneProfilePath() + "/" + mainProfileName, pageProfileName);
    if (!QFileInfo(path).isDir() || !isInsideProfileRoot(path))
        return false;
    ProfileData page = getProfileData(pageProfileName, path);
    if (page.manifest.isEmpty()) {
        // Not cached: its folder keys are read from the file, so their children go too.
        m_writer->flush(path + "/" + "manifest.json");
        QFile file(path + "/" + "manifest.json");
        if (file.open(QIODevice::ReadOnly))
            page.manifest = QJsonDocument::fromJson(file.readAll());
    }
    Utilities::deleteFolder(path);
    removeTemporaryProfileData(pageProfileName, path);
    QSet<QString> visited{pageProfileName};
    for (const ActionData &action : page.getActionDataList()) {
        const QString child = action.Settings.value(QLatin1String("ProfileUUID")).toString();
        if (action.UUID == ManifestValues::folderKey && !child.isEmpty())
            deleteFolderActionProfile(child, mainProfileName, visited);
    }
    return true;
}

QJsonObject OVProfileManager::getProfilePages(const QString &profileName, const QString &profilePath)
{
    return instance()
        ->getProfileData(profileName, profilePath)
        .manifest.object()
        .value(QLatin1String("Pages"))
        .toObject();
}

ProfileData OVProfileManager::getProfilePages_ProfileData(const QString &profileName, const QString &profilePath)
{
    return instance()->getProfileData(profileName, profilePath);
}

void OVProfileManager::saveProfilePages(const QJsonObject &pages, const QString &profileName,
                                        const QString &profilePath)
{
    instance()->editManifest(profileName, profilePath, QStringLiteral("saveProfilePages: the profile data is empty"),
                             [&pages](QJsonObject &manifest) {
                                 manifest.insert(QLatin1String("Pages"), pages);
                                 return true;
                             });
}
