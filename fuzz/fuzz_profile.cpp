// A profile manifest on disk, loaded by the profile store and shown on a device's keys; the same
// text read as a plugin manifest.
#include "fuzzcanvas.h"
#include "fuzzenvironment.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "plugindata.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const QString profileName = QStringLiteral("FUZZ0000-0000-4000-8000-000000000000.ovProfile");

FuzzCanvas *canvas = nullptr;
OVDeviceDisplayWidget *view = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    canvas = new FuzzCanvas;
    const QList<FuzzCanvas::Device> devices = canvas->connectModels(1);
    if (devices.isEmpty())
        std::abort();
    view = devices.first().view;
    FuzzEnvironment::settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString folder = Utilities::getOrvaneProfilePath() + "/" + profileName;
    QDir().mkpath(folder);
    QFile manifest(folder + "/manifest.json");
    if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    manifest.write(bytes);
    manifest.close();

    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->loadProfile(profileName);
    if (!profile.isEmpty()) {
        view->updateProfileInfo(profile.profileName, profile.profilePath, profile.profileName, profile.profilePath);
        view->updateActionData(profile, true);
    }
    const PluginData plugin(QJsonDocument::fromJson(bytes).object());
    FuzzEnvironment::settle();

    store->flushManifests();
    store->removeTemporaryProfileData(profileName, profile.profilePath);
    QDir(folder).removeRecursively();
    canvas->forgetRecords();
    FuzzEnvironment::settle();
    return 0;
}
