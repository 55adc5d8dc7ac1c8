// The profile store's archive operations: import, export and the profile clipboard.
#include "ovprofilemanager.h"

#include "datafolders.h"
#include "devicedatasheet.h"
#include "importedprofile.h"
#include "ovcoreconfiguration.h"
#include "profilearchiveexport.h"
#include "profilearchiveimport.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QUuid>

namespace {
// The clipboard archive lives in the data folder's cache: private to the user, and not in the runtime
// folder, which is memory on a desktop.
QString newClipboardArchivePath()
{
    const QString extension = OVCoreConfiguration::getSoftwareUUID() == QLatin1String("VENDROSK_DECK")
                                  ? QStringLiteral(".vendroskdeckProfile")
                                  : QStringLiteral(".OVProfile");
    const QString folder = DataFolders::cache();
    QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder + "/" + "OrvaneSceneClipboard_"
                                    + QUuid::createUuid().toString(QUuid::WithoutBraces) + extension);
}
}

bool OVProfileManager::importProfile(const QString &path, ArchiveOrigin origin)
{
    return ProfileArchiveImport::start(this, path, ProfileArchiveImport::Source::UserArchive, origin);
}

bool OVProfileManager::importProfile(const QString &path, bool flag, ArchiveOrigin origin)
{
    return flag && ProfileArchiveImport::start(this, path, ProfileArchiveImport::Source::StoreDownload, origin);
}


void OVProfileManager::importOriginalProfile(ProfileData &profile)
{
    ImportedProfile::retarget(this, profile, Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber());
}

void OVProfileManager::importSibrowMultiKeyboradProfile(ProfileData &profile, ProfileInformation &information)
{
    if (profile.Name == information.Name || profile.Name != QLatin1String("Keyboard"))
        return;
    const int family = DeviceDatasheet::getOriginType(profile.DeviceUUID);
    if (family != 9 && family != 14)
        return;
    const QString name = QStringLiteral("Keyboard_");
    information.Name = name;
    profile.Name = name;
    QJsonObject manifest = profile.manifest.object();
    manifest.remove(QLatin1String("IsKeyBoard"));
    manifest.insert(QLatin1String("Name"), name);
    ImportedProfile::store(this, profile, manifest);
}

bool OVProfileManager::exportProfile(const QString &folderPath, const QString &targetPath)
{
    return ProfileArchiveExport::start(this, folderPath, targetPath, [this, targetPath](bool succeeded) {
        emit sigExportProfileFinished(targetPath, succeeded);
    });
}

bool OVProfileManager::copyProfileToClipboard(const ProfileInformation &information)
{
    const QString path = newClipboardArchivePath();
    const QString model = Utilities::getCurrentDevice();
    const QString serialNumber = Utilities::getCurrentSerialNumber();
    // The clipboard changes only once the new archive is complete.
    return ProfileArchiveExport::start(this, information.profilePath, path,
                                       [this, path, model, serialNumber](bool succeeded) {
                                           if (!succeeded)
                                               return;
                                           if (!clipboardProfilePath.isEmpty() && clipboardProfilePath != path)
                                               QFile::remove(clipboardProfilePath);
                                           clipboardProfilePath = path;
                                           clipboardDeviceModel = model;
                                           clipboardSerialNumber = serialNumber;
                                           hasClipboardProfile = true;
                                       });
}

bool OVProfileManager::canPasteProfileFromClipboard(const QString &model, const QString &serialNumber) const
{
    return hasClipboardProfile && !clipboardProfilePath.isEmpty() && QFileInfo(clipboardProfilePath).isFile()
           && model == clipboardDeviceModel && serialNumber == clipboardSerialNumber;
}

bool OVProfileManager::pasteProfileFromClipboard(const QString &model, const QString &serialNumber)
{
    return canPasteProfileFromClipboard(model, serialNumber) && importProfile(clipboardProfilePath);
}
