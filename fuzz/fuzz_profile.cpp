// A profile manifest on disk, loaded by the profile store and shown on a device's keys; the same
// text as the second page of the device's profile, loaded as start-up loads pages and shown by the
// page bar as a click on its button shows it; read as a plugin manifest; imported as a scene that
// arrives from elsewhere, after which no two of its records share an ActionID; and a manifest the
// load's quick look takes must be one Qt's reader takes to a ready object.
#include "fuzzcanvas.h"
#include "fuzzenvironment.h"
#include "manifestfile.h"
#include "manifestscan.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "plugindata.h"
#include "profilepaths.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace {
const QString profileName = QStringLiteral("FUZZ0000-0000-4000-8000-000000000000.ovProfile");

FuzzCanvas *canvas = nullptr;
OVDeviceDisplayWidget *view = nullptr;
QString mainName; // the device's profile
QString pageName; // its second page

// Adds the ActionID of the record and of the items in its "Actions" array, depth first; false when
// one repeats.
bool collectIds(const QJsonObject &record, QSet<QString> &ids)
{
    const QString id = record.value(QLatin1String("ActionID")).toString();
    if (!id.isEmpty() && ids.contains(id))
        return false;
    if (!id.isEmpty())
        ids.insert(id);
    for (const QJsonValue &item : record.value(QLatin1String("Actions")).toArray()) {
        if (item.isObject() && !collectIds(item.toObject(), ids))
            return false;
    }
    return true;
}

bool writeManifest(const QString &folder, const QByteArray &bytes)
{
    QDir().mkpath(folder);
    QFile manifest(ProfilePaths::manifestPathOf(folder));
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    manifest.write(bytes);
    return true;
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    canvas = new FuzzCanvas;
    const QList<FuzzCanvas::Device> devices = canvas->connectModels(1);
    if (devices.isEmpty())
        std::abort();
    view = devices.first().view;
    OVPages *bar = view->getPageWidget();
    if (!bar || !bar->addPageAfterCurrent())
        std::abort();
    pageName = bar->getCurrentPageId();
    mainName = bar->getCurrentMainProfileName();
    bar->gotoPage(1);
    if (pageName.isEmpty() || pageName == mainName || bar->getCurrentPageId() != mainName)
        std::abort();
    FuzzEnvironment::settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString folder = Utilities::getOrvaneProfilePath() + "/" + profileName;
    if (!writeManifest(folder, bytes))
        std::abort();

    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->loadProfile(profileName);
    if (!profile.isEmpty()) {
        view->updateProfileInfo(profile.profileName, profile.profilePath, profile.profileName, profile.profilePath);
        view->updateActionData(profile, true);
    }
    const PluginData plugin(QJsonDocument::fromJson(bytes).object());
    if (ManifestScan::isReadyToUse(bytes) && !ManifestFile::isReadyToUse(ManifestFile::validObject(bytes)))
        std::abort();
    FuzzEnvironment::settle();

    store->flushManifests();
    store->removeTemporaryProfileData(profileName, profile.profilePath);
    QDir(folder).removeRecursively();

    if (!writeManifest(folder, bytes))
        std::abort();
    const ProfileData imported = store->loadImportedProfile(profileName);
    QSet<QString> ids;
    const QJsonObject records = imported.manifest.object().value(QLatin1String("Actions")).toObject();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it.value().isObject() && !collectIds(it.value().toObject(), ids)) {
            std::fprintf(stderr, "an imported profile's records share an ActionID\n");
            std::abort();
        }
    }
    store->flushManifests();
    store->removeTemporaryProfileData(profileName, imported.profilePath);
    QDir(folder).removeRecursively();

    OVPages *bar = view->getPageWidget();
    const QString mainPath = bar->getCurrentMainProfilePath();
    if (!writeManifest(ProfilePaths::childFolderPath(mainPath, pageName), bytes))
        std::abort();
    store->loadFolderActionProfile(mainName, pageName);
    bar->gotoPage(2);
    FuzzEnvironment::settle();
    bar->gotoPage(1);
    store->flushManifests();
    canvas->forgetRecords();
    FuzzEnvironment::settle();
    return 0;
}
