#include "ovprofilemanager.h"
#include "profilelog.h"

#include "devicedatasheet.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {
const QLatin1String storeModel("36KVN5502");

bool isThemeModel(const QString &model)
{
    return model == QLatin1String("Orvane[Drunel]") || model == QLatin1String("Falbrin_HOME");
}

bool ensureFolder(const QString &path)
{
    if (QDir(path).exists() || QDir().mkdir(path))
        return true;
    qCCritical(lcProfile) << "cannot create the folder:" << path;
    return false;
}

std::function<QString(const QString &)> &actionNameLookup()
{
    static std::function<QString(const QString &)> lookup;
    return lookup;
}
}

void OVProfileManager::setActionNameLookup(const std::function<QString(const QString &)> &lookup)
{
    actionNameLookup() = lookup;
}

ProfileData OVProfileManager::createProfile(const QString &model, const QString &serialNumber)
{
    if (!Utilities::isSoftwareSupportDevice(model))
        return {};
    const QString root = Utilities::getOrvaneProfilePath();
    if (!QDir().mkpath(root)) {
        qCCritical(lcProfile) << "cannot create the folder:" << root;
        return {};
    }
    const QString name = getNewOVProfileName(QString());
    if (name.isEmpty())
        return {};
    const QString folder = QDir::toNativeSeparators(root + "/" + name);
    if (!ensureFolder(folder) || !ensureFolder(QDir::toNativeSeparators(folder + "/" + "profiles"))
        || !ensureFolder(QDir::toNativeSeparators(folder + "/" + "Images")))
        return {};
    const QString manifestPath = folder + "/" + "manifest.json";

    ProfileData data;
    data.profileName = name;
    data.profilePath = folder;
    data.manifestPath = manifestPath;
    data.DeviceModel = storeModel;
    data.DeviceUUID = model;
    data.DeviceSerialNumber = serialNumber;
    data.Name = getNewManifestProfileName(model);
    data.Version = QStringLiteral("1.0");

    const ProfileInformation information(name, folder, model, data.Name, QString(), serialNumber);
    insertManifestProfileName(information);

    QJsonObject manifest{
        {"Actions", QJsonObject()},
        {"DeviceModel", storeModel},
        {"DeviceUUID", model},
        {"DeviceSerialNumber", serialNumber},
        {"Name", data.Name},
        {"Version", data.Version},
    };
    if (isThemeModel(model)) {
        manifest.insert(QLatin1String("ThemeBackground"), QString());
        manifest.insert(QLatin1String("ThemeBackgroundCover"), QString());
        manifest.insert(QLatin1String("ThemeBackgroundRotateAngle"), 0);
    }
    if (model == QLatin1String("Orvane-Vaskro"))
        manifest.insert(QLatin1String("Pages"), QJsonObject{{"Current", name}, {"Pages", QJsonArray{name}}});
    if (!saveProfile(manifestPath, manifest)) {
        removeManifestProfileName(information);
        return {};
    }
    data.manifest = QJsonDocument(manifest);
    addTemporaryProfileData(data);
    return data;
}

ProfileData OVProfileManager::createBtnProfile(const QString &model, const QString &serialNumber)
{
    if (!Utilities::isSoftwareSupportDevice(model))
        return {};
    const QString root = Utilities::getOrvaneProfilePath();
    if (!QDir().mkpath(root)) {
        qCCritical(lcProfile) << "cannot create the folder:" << root;
        return {};
    }
    const QString name = QStringLiteral("btn_%1").arg(model);
    const QString folder = QDir::toNativeSeparators(root + "/" + name);
    if (name.contains('/') || name.contains('\\') || !ensureFolder(folder))
        return {};
    ProfileData data;
    data.profileName = name;
    data.profilePath = folder;
    data.manifestPath = folder + "/" + "manifest.json";
    if (QFileInfo::exists(data.manifestPath)) {
        qCCritical(lcProfile) << "file already exists:" << data.manifestPath;
        data.manifest = readProfile(data.manifestPath);
        if (!data.manifest.isEmpty())
            data.DeviceModel = data.manifest.object().value(QLatin1String("DeviceModel")).toString();
        addTemporaryProfileData(data);
        return data;
    }
    data.DeviceModel = QStringLiteral("btn");
    data.DeviceSerialNumber = serialNumber;
    data.Version = QStringLiteral("1.0");
    const ProfileInformation information(name, folder, QString(), QString(), QString(), QString());
    insertManifestProfileName(information);
    const QJsonObject manifest{{"Actions", QJsonObject()}, {"DeviceModel", "btn"}, {"DeviceUUID", QString()}};
    if (!saveProfile(data.manifestPath, manifest)) {
        removeManifestProfileName(information);
        return {};
    }
    data.manifest = QJsonDocument(manifest);
    addTemporaryProfileData(data);
    return data;
}

QJsonObject OVProfileManager::prepareActionJsonObject(const QString &name, const QList<SettingsData> &settings,
                                                      int state, const StatesData &stateData, const QString &uuid)
{
    QJsonObject settingsObject;
    for (const SettingsData &entry : settings)
        settingsObject.insert(entry.key, entry.value);
    const QJsonObject stateObject{
        {"Image", stateData.Image},
        {"MultiActionImage", stateData.MultiActionImage},
        {"Name", stateData.Name},
        {"Title", stateData.Title},
        {"ShowTitle", stateData.ShowTitle},
        {"TitleColor", stateData.TitleColor},
        {"TitleAlignment", stateData.TitleAlignment},
        {"FontFamily", stateData.FontFamily},
        {"FontStyle", stateData.FontStyle},
        {"FontSize", stateData.FontSize},
        {"FontUnderline", stateData.FontUnderline},
    };
    return QJsonObject{
        {"Name", name}, {"Settings", settingsObject}, {"State", state}, {"States", QJsonArray{stateObject}},
        {"UUID", uuid},
    };
}

bool OVProfileManager::deleteProfile(const QString &profileName)
{
    if (!ProfilePaths::isProfileFolderName(profileName))
        return false;
    const QString folder = QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + profileName);
    if (!QFileInfo(folder).isDir() || !isInsideProfileRoot(folder))
        return false;
    const QStringList children =
        QDir(folder + "/" + "profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &child : children)
        removeTemporaryProfileData(child, ProfilePaths::childFolderPath(folder, child));
    removeTemporaryProfileData(profileName, folder);
    // Manifest writes wait while the folder goes; another file written into it meanwhile leaves it
    // behind, which counts as not deleted.
    return m_writer->removeFolder(
        folder, [&folder] { return Utilities::deleteFileOrFolder(folder) && !QFileInfo::exists(folder); });
}

void OVProfileManager::addSibrowProDefaultActionsToProfile(const QString &profileName, const QString &profilePath)
{
    if (DeviceDatasheet::getOriginType(Utilities::getCurrentDevice()) != 9)
        return;
    struct DefaultKey
    {
        const char *coordinates;
        const char *uuid;
        const char *image;
    };
    static const DefaultKey keys[] = {
        {"3,0", "com.verrow.orvane.profile.rotate", ""},
        {"3,1", "com.verrow.orvane.touchbar.volume", "Images/volume/btn_media_volume_sibrow_default"},
        {"4,1", "com.verrow.orvane.page.change", ""},
    };
    for (const DefaultKey &key : keys) {
        ActionData action;
        action.ActionID = getTheUniqueActionID();
        action.UUID = QLatin1String(key.uuid);
        if (actionNameLookup())
            action.Name = actionNameLookup()(action.UUID);
        action.States = QJsonArray{QJsonObject{{"Image", QLatin1String(key.image)}}};
        action.coordinates = QLatin1String(key.coordinates);
        onInsertAction(profileName, profilePath, action);
    }
}
