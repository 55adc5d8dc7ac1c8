// The main window's components behind the widgets: the profile store, the plugin host and the
// profile backups, created in start-up order and released in teardown order.
#include "appbindings.h"
#include "applog.h"
#include "orvane.h"

#include "languageutilities.h"
#include "loadingstaterecovery.h"
#include "machineinfo.h"
#include "monitorapplicationstool.h"
#include "monitorpluginprogresstool.h"
#include "ovcoreconfiguration.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profilearchiveimport.h"
#include "systemeventresponder.h"
#include "utilities.h"

#include <QDebug>
#include <QDir>
#include <QJsonObject>
#include <QTimer>
#include <QtConcurrent>

namespace {
constexpr int backupIntervalMs = 600000;
constexpr int watchdogStartDelayMs = 10000;

// A missing key and a value that is not a string both give an empty text, so callers need no check
// of their own.
QString manifestText(const QJsonObject &manifest, const char *key)
{
    return manifest.value(QLatin1String(key)).toString();
}
}

// The call is made for its effect alone, and the returned server is not kept; later code fetches
// it through instance() again.
void Orvane::createPluginServer()
{
    OVPluginServer::instance();
    qCInfo(lcApp) << "OVPluginServer instance - end";
}

// The order matters: the failure signals are connected before any profile is read, the existing
// profiles are registered before the defaults are imported, and the current profile is loaded
// after both.
void Orvane::createProfileStore()
{
    Utilities::updateLoadingState(LoadingStateRecovery::LoadingProfiles);
    // Profiles read from here on may have their password texts refused by the keyring: the user is
    // told once the notification panels exist.
    connect(OVProfileManager::instance(), &OVProfileManager::sigPasswordNotStored, this, [this] {
        notice(tr("Password not stored in the keyring"),
               tr("The system keyring refused a password action's text. It stays in the profile's "
                  "file on this computer until the keyring takes it."));
    });
    // A scene whose changes the disk refused is named, so the user does not take them for saved.
    connect(OVProfileManager::instance(), &OVProfileManager::sigSceneNotSaved, this, [this](const QString &scene) {
        notice(tr("Scene not saved"), tr("The changes of “%1” could not be written to the disk. They are kept and "
                                         "written again with the scene's next change and when the program quits.")
                                          .arg(scene));
    });
    ProfileArchiveImport::registerCurrentDeviceImport();
    qCInfo(lcApp) << "OVProfileManager instance - end";
    registerApplicationBindings();
    OVProfileManager::instance()->importDefaultProfile();
    OVProfileManager::instance()->importCurrentDefaultProfile(QString(), QString(), false);
    OVProfileManager::instance()->loadCurrentProfileData();
    // Replaces the name that registerApplicationBindings left there for the last profile it read.
    Utilities::updateLoadingErrorInfo(QString());
    // Marked only after the imports and the load, so a first start that breaks off earlier still
    // counts as a first run next time.
    if (Utilities::isFirstRun())
        Utilities::setFirstRunFinished();

    // Repeats every 600000 ms, which is ten minutes. The first backup comes after one full
    // interval, not at the start.
    m_backupTimer = new QTimer(this);
    m_backupTimer->setInterval(backupIntervalMs);
    connect(m_backupTimer, &QTimer::timeout, this, &Orvane::backupProfiles);
    m_backupTimer->start();
}

// Every main profile's bound applications go to the front-application monitor.
void Orvane::registerApplicationBindings()
{
    OVProfileManager *store = OVProfileManager::instance();
    // One record serves all profiles. Each field used is assigned anew in every round, so nothing
    // carries over from the profile before; a field added later must be set unconditionally too.
    ProfileInformation information;
    for (const QString &name : store->getAllMainOVProfileNames()) {
        // Set before the load, so that the name on record is that of the profile being read if
        // loading does not return.
        Utilities::updateLoadingErrorInfo(name);
        const ProfileData profile = store->loadProfile(name);
        // An empty name or path marks a failed load. That profile is left out of the registration
        // and the loop goes on with the next.
        if (profile.profileName.isEmpty() || profile.profilePath.isEmpty()) {
            qCWarning(lcApp).noquote() << "Scene folder not loaded, left where it is:"
                                       << QDir::toNativeSeparators(Utilities::getOrvaneProfilePath() + "/" + name);
            continue;
        }
        const QJsonObject manifest = profile.manifest.object();
        information.profileName = profile.profileName;
        information.profilePath = profile.profilePath;
        information.DeviceUUID = profile.DeviceUUID;
        information.Name = profile.Name;
        information.DeviceSerialNumber = profile.DeviceSerialNumber;
        information.sceneCategory = profile.sceneCategory;
        information.AppIdentifier = manifestText(manifest, "AppIdentifier");
        information.AppIdentifiers = AppBindings::read(manifest);
        information.NameTag = manifestText(manifest, "NameTag");
        // A tagged name is replaced by its translation, while a profile without a tag keeps its
        // stored name.
        if (!information.NameTag.isEmpty())
            information.Name = LanguageUtilities::instance()->getTranslation(information.NameTag, information.Name);
        store->insertManifestProfileName(information);
    }
}

// Creates the manager with its language source, gives it the software's identity, and only then
// collects the plugins. Both holds have to be set before the two collecting calls, or a plugin
// could start or be heard too early.
void Orvane::createPluginManager()
{
    Utilities::updateLoadingState(LoadingStateRecovery::LoadingPlugins);
    qCInfo(lcApp) << "init plugins manager ~~~~~~~~~~~~~";
    OVPluginManager *plugins = OVPluginManager::instance(LanguageUtilities::instance(), nullptr);
    qCInfo(lcApp) << "init plugins manager  end ~~~~~~~~~~~~~";
    plugins->setSoftwareUUID(OVCoreConfiguration::getSoftwareUUID());
    plugins->setSoftwareCategory(OVCoreConfiguration::getCategory());
    // Filed now. As many as the processors left idle by the window's making start at once, beside
    // it (one kept for its other threads); the rest once the window shows. None is heard before the
    // window shows: their registrations need its receivers.
    OVPluginServer::instance()->holdConnections();
    // With four idle processors three plugins may start at once; with one idle, the number is 0.
    plugins->holdProcessStarts(MachineInfo::idleProcessors() - 1);
    plugins->getPrivatePluginsData();
    plugins->getThirdPartyPluginsData();
}

// Sleep, wake and the first show reach the plugins through the server and the manager.
void Orvane::connectPluginHost()
{
    // These handlers fetch the server and the manager at each signal instead of capturing
    // pointers, because releaseComponents releases both while the window, and so the connections,
    // may still exist.
    connect(m_systemEvents, &SystemEventResponder::pluginServerSleepingChanged, this,
            [](bool sleeping) { OVPluginServer::instance()->setIsSleeping(sleeping); });
    connect(m_systemEvents, &SystemEventResponder::closeHtmlPluginsRequested, this, [] {
        // The manager can be absent when the signal arrives, and then there is nothing to close.
        if (OVPluginManager *plugins = OVPluginManager::instance())
            plugins->closeJsPlugins();
    });
    connect(m_systemEvents, &SystemEventResponder::reloadHtmlPluginsRequested, this, [] {
        if (OVPluginManager *plugins = OVPluginManager::instance())
            plugins->reloadJSPlugins(true);
    });
    connect(m_systemEvents, &SystemEventResponder::systemDidWakeUp, this, [] {
        OVPluginServer::instance()->sendGlobalEvent(QStringLiteral("systemDidWakeUp"), QString(), QString());
    });
}

// Must run only once: the handlers are lambdas, which Qt cannot recognise as duplicates, so a
// second call would restart a plugin twice for one signal.
void Orvane::connectPluginHostOnFirstShow()
{
    connect(MonitorPluginProgressTool::instance(), &MonitorPluginProgressTool::sigPluginProgressNeedToRestart, this,
            [](const QString &pluginUUID) {
                if (OVPluginManager *plugins = OVPluginManager::instance())
                    plugins->restartPlugin(pluginUUID);
            });
    // Ten seconds pass before the progress watch begins. The manager's state is changed first, so
    // the thread does not start ahead of it.
    QTimer::singleShot(watchdogStartDelayMs, this, [] {
        if (OVPluginManager *plugins = OVPluginManager::instance())
            plugins->changeReststartPluginProgressLoadedState();
        MonitorPluginProgressTool::instance()->startThread();
    });
    // Each change goes to the server with the UUID of the plugin it concerns, as a launch or as a
    // termination.
    connect(MonitorApplicationsTool::instance(), &MonitorApplicationsTool::applicationLaunchedStateChanged, this,
            [](const QString &pluginUUID, const QString &application, bool launched) {
                OVPluginServer *server = OVPluginServer::instance();
                if (launched)
                    server->applicationDidLaunch(pluginUUID, application);
                else
                    server->applicationDidTerminate(pluginUUID, application);
            });
}

// Runs the backup on a worker thread so the window stays responsive. If the previous one is still
// running, this round is skipped, so two backups started here never overlap.
void Orvane::backupProfiles()
{
    if (m_lastBackup.isRunning())
        return;
    // The table is fetched on the calling thread and captured by value, so the worker has its own
    // copy to go through.
    const ProfileInformationTable table = OVProfileManager::instance()->getManifestProfileNameList();
    m_lastBackup = QtConcurrent::run([table] { OVProfileManager::instance()->backupProfile(table); });
}

// The order follows who uses whom. The progress monitor, whose signal asks for plugin restarts,
// goes first. The backup is waited for because its worker uses the profile store, which is
// therefore released last, after the server and the plugin manager.
void Orvane::releaseComponents()
{
    MonitorPluginProgressTool::release();
    m_lastBackup.waitForFinished();
    OVPluginServer::release();
    OVPluginManager::release();
    OVProfileManager::release();
}
