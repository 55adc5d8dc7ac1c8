#include "profilearchiveimport.h"

#include "appbindings.h"
#include "archiveunpacker.h"
#include "importedprofile.h"
#include "ovprofilemanager.h"
#include "profilearchiveslog.h"
#include "reservedprofilefolder.h"
#include "utilities.h"
#include "zipmanager.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonObject>
#include <QTimer>

namespace {
// Loads, adapts and registers the unpacked profile; false when it could not be loaded.
bool finish(OVProfileManager *store, const ReservedProfileFolder &folder, const QString &path,
            ProfileArchiveImport::Source source, OVProfileManager::ArchiveOrigin origin)
{
    const auto failed = [&](const QString &reason) {
        folder.discard();
        emit store->sigImportProfileFailed(path, reason, origin);
        return false;
    };
    ProfileData profile = store->loadImportedProfile(folder.name);
    if (profile.isEmpty()) {
        qCWarning(lcProfileArchives) << "the imported profile cannot be loaded:" << path;
        return failed(QStringLiteral("it holds no scene that can be read"));
    }
    const QString currentModel = Utilities::getCurrentDevice();
    store->importOriginalProfile(profile);
    const bool ownName = source == ProfileArchiveImport::Source::CurrentDevice;
    ProfileInformation information =
        ownName ? ProfileInformation(profile.profileName, profile.profilePath, profile.DeviceUUID, profile.Name,
                                     QString(), profile.DeviceSerialNumber)
                : ImportedProfile::entryFor(store, profile);
    information.AppIdentifier.clear();
    information.DeviceSerialNumber = profile.DeviceSerialNumber;
    if (source == ProfileArchiveImport::Source::UserArchive) {
        information.NameTag = profile.manifest.object().value(QLatin1String("NameTag")).toString();
        information.Name = ImportedProfile::translatedName(information.NameTag, information.Name);
    }

    // Imported profiles bind no application.
    QJsonObject manifest = profile.manifest.object();
    manifest.insert(QLatin1String("AppIdentifier"), information.AppIdentifier);
    AppBindings::write(manifest, information.AppIdentifiers);
    manifest.insert(QLatin1String("Name"), information.Name);
    manifest.insert(QLatin1String("DeviceSerialNumber"), QString());
    profile.Name = information.Name;
    const bool current = profile.DeviceUUID == currentModel;
    if (current) {
        const QString serialNumber = Utilities::getCurrentSerialNumber();
        profile.DeviceSerialNumber = serialNumber;
        information.DeviceSerialNumber = serialNumber;
        manifest.insert(QLatin1String("DeviceSerialNumber"), serialNumber);
    }
    ImportedProfile::store(store, profile, manifest);
    if (!folder.settle())
        return failed(QStringLiteral("its folder could not be kept"));
    store->insertManifestProfileName(information);
    if (current && !ownName && origin == OVProfileManager::ArchiveOrigin::InProgram)
        emit store->sigImportProfile(profile.DeviceUUID, information);
    else if (current && !ownName)
        emit store->sigImportProfileListed(profile.DeviceUUID, information);
    emit store->sigProfileArchiveImported(path, information, origin);
    return true;
}
}

namespace ProfileArchiveImport {

bool isAcceptedArchiveName(const QString &path, Source source)
{
    const QString fileName = QFileInfo(path).fileName();
    const int dot = fileName.lastIndexOf('.');
    if (dot < 0)
        return false;
    const QString suffix = fileName.mid(dot + 1);
    const bool common = suffix == QLatin1String("orvaneProfile") || suffix.toLower() == QLatin1String("gruvelprofile")
                        || suffix == QLatin1String("vendroskdeckProfile");
    if (source == Source::CurrentDevice)
        return common;
    return common || suffix == QLatin1String("OVProfile") || suffix.toLower() == QLatin1String("ovprofile");
}

void registerCurrentDeviceImport()
{
    OVProfileManager::setCurrentDeviceImport(
        [](OVProfileManager *store, const QString &path) { return start(store, path, Source::CurrentDevice); });
}

bool start(OVProfileManager *store, const QString &path, Source source, OVProfileManager::ArchiveOrigin origin)
{
    if (path.isEmpty()) {
        qCCritical(lcProfileArchives) << "the path of the profile to import is empty";
        return false;
    }
    if (!QFileInfo(path).isFile() || !isAcceptedArchiveName(path, source))
        return false;
    // Larger than any archive may be: refused as its unpacking would refuse it, before it is copied.
    if (const QString tooLarge = ArchiveUnpacker::fileRefusal(QFileInfo(path).size()); !tooLarge.isEmpty()) {
        qCWarning(lcProfileArchives) << "importing the profile failed:" << path << tooLarge;
        QTimer::singleShot(0, store, [store, path, tooLarge, origin] { emit store->sigImportProfileFailed(path, tooLarge, origin); });
        return true;
    }
    const ReservedProfileFolder folder = ReservedProfileFolder::reserve(store, path);
    if (folder.isEmpty())
        return false;

    auto *unpacker = new ZipManager(ZipManager::UnPackage, store);
    QObject::connect(unpacker, &ZipManager::unPackageError, store,
                     [store, unpacker, folder, path, origin](const QString &, const QString &, const QString &reason) {
                         qCWarning(lcProfileArchives) << "importing the profile failed:" << path << reason;
                         folder.discard();
                         emit store->sigImportProfileFailed(path, reason, origin);
                         unpacker->deleteLater();
                     });
    QObject::connect(unpacker, &ZipManager::unPackageFinish, store, [store, unpacker, folder, path, source, origin] {
        folder.removeArchiveCopy();
        // A download is removed only once it became a profile.
        if (finish(store, folder, path, source, origin) && source == Source::StoreDownload)
            Utilities::deleteFile(path);
        unpacker->deleteLater();
    });
    unpacker->unPackage(folder.archiveCopy, folder.path, "utf-8", QString(), true);
    return true;
}
}
