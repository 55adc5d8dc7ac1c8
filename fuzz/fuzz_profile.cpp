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
constexpr quint32 tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
const QString profileName = QStringLiteral("FUZZ0000-0000-4000-8000-000000000000.ovProfile");

FuzzCanvas *canvas = nullptr;
OVDeviceDisplayWidget *view = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    canvas = new FuzzCanvas;
    view = canvas->connectDevice(tavrikVid, tavrikPid, "FZ-PROFILE");
    if (!view)
        std::abort();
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
    if (!profile.isEmpty())
        view->showProfile(profile);
    const PluginData plugin(QJsonDocument::fromJson(bytes).object());
    FuzzEnvironment::settle();

    store->flushManifests();
    store->removeTemporaryProfileData(profileName, profile.profilePath);
    QDir(folder).removeRecursively();
    canvas->forgetRecords();
    FuzzEnvironment::settle();
    return 0;
}
