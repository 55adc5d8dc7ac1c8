// The profile store's default and test profiles: the first-start import, the defaults of a newly
// connected model and the test profiles beside the executable.
#include "ovprofilemanager.h"

#include "configfile.h"
#include "datafolders.h"
#include "defaultbackgroundvideo.h"
#include "defaultprofilefolders.h"
#include "defaultprofilelists.h"
#include "defaultprofileimport.h"
#include "devicedatasheet.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString luntraFlag = QStringLiteral("DefaultLuntraProfileCopyState/copyState");

QString languageFolderPath(const QString &folder, const QString &language)
{
    return QDir::toNativeSeparators(DataFolders::defaultProfilesRoot() + folder + "/" + language + "/");
}

// The language folder of a newly connected model's defaults.
QString newModelLanguage(const QString &edition)
{
    QString code = LanguageUtilities::instance()->languageString;
    if (edition == QLatin1String("Zorbel-ONE") || edition == QLatin1String("YENTRODeck")
        || edition == QLatin1String("skarnol") || edition == QLatin1String("Nuvarek"))
        code = QStringLiteral("en");
    if (code == QLatin1String("zh_CN"))
        code = QStringLiteral("zh");
    return code.isEmpty() ? QStringLiteral("en") : code;
}

// Imports every name found in every folder, in list order; marks the Luntra folders when asked.
void importLists(OVProfileManager *store, const QList<DefaultProfileLists::Folder> &folders,
                 const QStringList &names, bool markLuntra)
{
    for (const DefaultProfileLists::Folder &folder : folders) {
        const QString path = languageFolderPath(folder.folder, folder.language);
        if (markLuntra && path.contains(QDir::toNativeSeparators("/Luntra/")))
            ConfigFile::setValue(luntraFlag, true);
        for (const QString &name : names) {
            if (QFileInfo::exists(path + name))
                DefaultProfileImport::importArchive(store, path + name, QString(), QString());
        }
    }
}
}

QString OVProfileManager::DeviceNameToDevicePathName(const QString &modelIdentifier)
{
    return DefaultProfileFolders::folderOf(modelIdentifier, OVCoreConfiguration::getSoftwareUUID());
}

QString OVProfileManager::getDefaultMapDeviceName(const QString &modelIdentifier, const QString &folder)
{
    return DefaultProfileFolders::familyFolderOf(modelIdentifier, folder);
}

void OVProfileManager::importCurrentDefaultProfile(QString modelIdentifier, QString serialNumber, bool force)
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    QString language = newModelLanguage(edition);
    // The start after "Reset current device" names no device: the selected one is meant, and its
    // background video goes to it, serial number included.
    QString videoSerialNumber = serialNumber;
    if (modelIdentifier.isEmpty()) {
        modelIdentifier = Utilities::getCurrentDevice();
        if (videoSerialNumber.isEmpty())
            videoSerialNumber = Utilities::getCurrentSerialNumber();
    }
    QString folder = DeviceNameToDevicePathName(modelIdentifier);
    if (!force && !Utilities::isResetCurrentData())
        return;
    QString path = languageFolderPath(folder, language);
    if (!QFileInfo(path).isDir()) {
        folder = getDefaultMapDeviceName(modelIdentifier, folder);
        if (language != QLatin1String("zh"))
            language = QStringLiteral("en");
        path = languageFolderPath(folder, language);
    }
    for (const QString &name : DefaultProfileLists::newModelNames(edition)) {
        if (QFileInfo::exists(path + name))
            DefaultProfileImport::importArchive(this, path + name, modelIdentifier, serialNumber);
    }
    Utilities::updateResetCurrentDataState(false);
    Utilities::setTouchSlide(true);
    Utilities::setTouchClick(true);
    Utilities::setEnableVibration(true);
    if (DeviceDatasheet::getOriginType(modelIdentifier) == 8) {
        DefaultBackgroundVideo::apply(QDir::toNativeSeparators(DataFolders::defaultProfilesRoot() + folder + "/"
                                                               + "default.mp4"),
                                      modelIdentifier, videoSerialNumber);
    }
}

void OVProfileManager::importDefaultProfile()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    const int languageIndex = Utilities::getLanguage(edition);
    if (!Utilities::isCopyDefaultProfile()) {
        importLists(this, DefaultProfileLists::mainPassFolders(edition, languageIndex),
                    DefaultProfileLists::mainPassNames(edition), true);
        Utilities::alreadyCopyDefaultProfile();
        return;
    }
    if (ConfigFile::value(luntraFlag, false).toBool())
        return;
    importLists(this, DefaultProfileLists::catchUpFolders(edition, languageIndex),
                DefaultProfileLists::catchUpNames(edition), false);
    ConfigFile::setValue(luntraFlag, true);
}

void OVProfileManager::importTestProfile(const QString &modelIdentifier)
{
    const QString root = DataFolders::testProfilesRoot();
    if (!QFileInfo(root).isDir())
        return;
    const QString folder = QDir::toNativeSeparators(root + "/" + DeviceNameToDevicePathName(modelIdentifier) + "/");
    if (!QFileInfo(folder).isDir())
        return;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::NoSort))
        importProfile(folder + name);
}
