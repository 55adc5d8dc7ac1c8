#include "defaultprofileimport.h"

#include "appbindings.h"
#include "importedprofile.h"
#include "ovprofilemanager.h"
#include "profilearchiveslog.h"
#include "reservedprofilefolder.h"
#include "utilities.h"
#include "zipmanager.h"

#include <QDebug>
#include <QEventLoop>
#include <QJsonObject>
#include <QTimer>

#include <memory>

namespace {
// Unpacks the archive copy into the reserved folder; true when it finished within the wait.
bool unpack(OVProfileManager *store, const ReservedProfileFolder &folder)
{
    QEventLoop loop;
    QTimer timeout;
    timeout.setTimerType(Qt::PreciseTimer);
    timeout.setSingleShot(true);
    timeout.setInterval(DefaultProfileImport::waitMs);
    bool reported = false;
    bool finished = false;
    const auto end = [&](bool success) {
        reported = true;
        finished = success;
        if (loop.isRunning())
            loop.quit();
    };
    QObject::connect(&timeout, &QTimer::timeout, store, [&] { end(false); });
    auto unpacker = std::make_unique<ZipManager>(ZipManager::UnPackage);
    QObject::connect(unpacker.get(), &ZipManager::unPackageError, store, [&] { end(false); });
    QObject::connect(unpacker.get(), &ZipManager::unPackageFinish, store, [&] { end(true); });
    unpacker->unPackage(folder.archiveCopy, folder.path, "utf-8", QString(), false);
    if (!reported) {
        timeout.start();
        loop.exec();
    }
    timeout.stop();
    // Releasing the tool stops an extraction still running and waits for it.
    unpacker.reset();
    return finished;
}
}

namespace DefaultProfileImport {

bool importArchive(OVProfileManager *store, const QString &archive, const QString &model,
                   const QString &serialNumber)
{
    const ReservedProfileFolder folder = ReservedProfileFolder::reserve(store, archive);
    if (folder.isEmpty())
        return false;
    const bool unpacked = unpack(store, folder);
    folder.removeArchiveCopy();
    if (!unpacked) {
        qCWarning(lcProfileArchives) << "unpacking the default profile failed:" << archive;
        folder.discard();
        return false;
    }

    Utilities::updateLoadingErrorInfo(folder.name);
    ProfileData profile = store->loadImportedProfile(folder.name);
    if (profile.isEmpty()) {
        qCWarning(lcProfileArchives) << "the default profile cannot be loaded:" << archive;
        folder.discard();
        return false;
    }
    if (!model.isEmpty())
        ImportedProfile::retarget(store, profile, model, serialNumber);
    ProfileInformation information = ImportedProfile::entryFor(store, profile);
    const QJsonObject manifest = profile.manifest.object();
    const auto text = [&manifest](const QString &key) { return manifest.value(key).toString(); };
    information.DeviceSerialNumber = serialNumber;
    profile.DeviceSerialNumber = serialNumber;
    information.AppIdentifier = text(QStringLiteral("AppIdentifier"));
    information.NameTag = text(QStringLiteral("NameTag"));
    information.Name = ImportedProfile::translatedName(information.NameTag, information.Name);
    information.AppIdentifiers = AppBindings::read(manifest);

    QJsonObject changed = manifest;
    if (information.Name != profile.Name) {
        profile.Name = information.Name;
        changed.insert(QLatin1String("AppIdentifier"), information.AppIdentifier);
        AppBindings::write(changed, information.AppIdentifiers);
        changed.insert(QLatin1String("Name"), information.Name);
    }
    if (!serialNumber.isEmpty())
        changed.insert(QLatin1String("DeviceSerialNumber"), serialNumber);
    if (changed != manifest)
        ImportedProfile::store(store, profile, changed);
    else
        store->addTemporaryProfileData(profile);
    if (!folder.settle()) {
        folder.discard();
        return false;
    }
    store->insertManifestProfileName(information);
    return true;
}
}
