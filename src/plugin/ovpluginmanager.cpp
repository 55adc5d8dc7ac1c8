/*
 * Keeps two bodies of state behind one singleton: the plugin manifests by folder, and a table of
 * running plugins and inspectors keyed by UUID. An action UUID is resolved to a folder through an
 * index built on demand from the manifests, and the folder leads to a running entry by comparing
 * code paths. Manifest changes raise a shared count, and remembered sockets and availability
 * answers are dropped when it no longer matches. A closing socket either takes its entry out of
 * the table and frees it, or leaves it there and asks for a restart from the event loop.
 */
#include "ovpluginmanager.h"

#include "devicedatasheet.h"
#include "folderwatch.h"
#include "monitorapplicationstool.h"
#include "ovstorecachehandler.h"
#include "pluginlog.h"
#include "socketstate.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QMutexLocker>
#include <QTimer>

OVPluginManager *OVPluginManager::instancePointer = nullptr;
std::atomic<quint64> OVPluginManager::manifestChanges{0};
// Set once by release() and not cleared again: from then on instance() builds no new manager and
// hands out null once the old one is deleted.
bool OVPluginManager::instancePointerRelease = false;
// Recursive because the table's methods nest on one thread. The destructor and removePluginCode
// both hold it while they close a socket, and that close can lead back into removePluginCode; a
// plain mutex would deadlock there.
QRecursiveMutex OVPluginManager::releaseMutex;

namespace {
const char *const stopPluginReason = "Stop plugin";

// The arguments come from QPointers, which read null once their object is deleted. Without the
// null test, a dead field would match a null argument and the wrong entry would be found.
bool isSameLiveObject(const QObject *field, const QObject *wanted)
{
    return field && field == wanted;
}

// Models on which the built-in OBS plugin counts as removed unless the store offers it for them.
const QStringList &modelsWithoutBuiltInObs()
{
    static const QStringList models{"Orvane[KazzikD]", "VizezoV3", "VizezoV3-E", "VizezoPro", "VizezoPro-E",
                                    "NIMBREL_TM_CPVizezoP", "PlaskirVizezoV3", "NuvarekVizezoV3",
                                    "Yestrom–Harnvel", "Trumvel01E", "QuandrelD3",
                                    "OrvaneKazzikDCHDevice"};
    return models;
}
constexpr int originTypeWithoutBuiltInObs = 13;
const char *const builtInObsPlugin = "com.verrow.orvane.obsstudio.ovPlugin";

// Files the manifest's actions under their UUIDs; a UUID filed already keeps its first place.
template<typename Place>
void indexActions(QHash<QString, Place> &index, const QJsonObject &manifest, const QString &folder)
{
    const QJsonArray actions = manifest.value("Actions").toArray();
    for (const QJsonValue &value : actions) {
        const QJsonObject entry = value.toObject();
        const QJsonValue uuid = entry.value("UUID");
        // An action without a string UUID is left out of the index. The first holder of a UUID
        // wins, so the order in which manifests are passed in decides between duplicates.
        if (uuid.isString() && !uuid.toString().isEmpty() && !index.contains(uuid.toString()))
            index.insert(uuid.toString(), Place{folder, entry});
    }
}
}

OVPluginManager::OVPluginManager(LanguageUtilities *languageUtilities, QObject *parent)
    : QObject(parent), languageUtilities(languageUtilities)
{
    // Both paths end in a separator, because look-ups append a bare folder name directly to them.
    privatePluginsPath = QDir::toNativeSeparators(Utilities::getBuiltInPluginsPath() + "/");
    userPluginsPath = QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/plugins/");
    connect(this, &OVPluginManager::sigPluginNeedsRestart, this, &OVPluginManager::restartPlugin);
    ++manifestChanges;
}

OVPluginManager::~OVPluginManager()
{
    // Raising the count makes answers remembered for this manager stale, including the per-thread
    // ones in isPluginRemoved, even if they are asked for while the entries below are being freed.
    ++manifestChanges;
    QMutexLocker locker(&releaseMutex);
    // Tells removePluginCode, which the socket closes below can reach, to drop entries instead of
    // asking for restarts.
    isStopping = true;
    // A copy: closing a socket can reach removePluginCode, which changes the table.
    const QHash<QString, PluginCode> entries = pluginCodes;
    for (const PluginCode &entry : entries)
        freeEntry(entry);
}

OVPluginManager *OVPluginManager::instance(LanguageUtilities *languageUtilities, QObject *parent)
{
    if (!instancePointer && !instancePointerRelease)
        instancePointer = new OVPluginManager(languageUtilities, parent);
    return instancePointer;
}

void OVPluginManager::release()
{
    if (instancePointerRelease)
        return;
    // Set before the delete, so that no call made during or after the teardown can build a second
    // manager.
    instancePointerRelease = true;
    ++manifestChanges;
    delete instancePointer;
    instancePointer = nullptr;
}

quint64 OVPluginManager::manifestGeneration() { return manifestChanges.load(std::memory_order_acquire); }

bool OVPluginManager::isInstancePointerRelease()
{
    return instancePointerRelease;
}

void OVPluginManager::setSoftwareUUID(const QString &uuid)
{
    softwareUUID = uuid;
}

void OVPluginManager::setSoftwareCategory(const QString &category)
{
    softwareCategory = category;
}

QString OVPluginManager::getPluginCategory(const QString &folderName, const QString &parentFolder) const
{
    return Utilities::getPluginCategory(folderName, parentFolder, softwareCategory, softwareUUID);
}

QString OVPluginManager::getActionCategory(const QString &actionUUID) const
{
    return Utilities::getActionCategory(actionUUID, findPluginPathByUUID(actionUUID), softwareCategory, softwareUUID);
}

void OVPluginManager::addPrivatePlugin(const QString &folderName, const QJsonObject &manifest)
{
    // The list is changed before the index is marked stale, so a look-up that follows builds from
    // the new manifest.
    privatePlugins.insert(folderName, manifest);
    forgetActionIndex();
}

void OVPluginManager::addUserPlugin(const QString &folderName, const QJsonObject &manifest)
{
    forgetActionIndex();
    // A replaced manifest keeps its place in the list. That place is the start order, and it also
    // decides which user plugin wins when two declare the same action UUID.
    for (auto &pair : userPlugins) {
        if (pair.first == folderName) {
            pair.second = manifest;
            return;
        }
    }
    userPlugins.append({folderName, manifest});
}

void OVPluginManager::forgetActionIndex()
{
    // Marks the index as stale without building it: filing thirty manifests in a row costs one
    // rebuild, at the next findAction. The count is raised under the same lock, so the flag and
    // the count move together for whoever holds it.
    QMutexLocker locker(&actionIndexMutex);
    actionIndexValid = false;
    ++manifestChanges;
}

// Answers from the index, rebuilding it first if a manifest was filed since. On false the two out
// parameters are left as they were, so callers must test the result before using them.
bool OVPluginManager::findAction(const QString &actionUUID, QString *folder, QJsonObject *action) const
{
    if (actionUUID.isEmpty())
        return false;
    QMutexLocker locker(&actionIndexMutex);
    if (!actionIndexValid) {
        actionIndex.clear();
        // Built-in manifests go in before the user ones, and a UUID already filed keeps its place,
        // so a user plugin cannot take over an action that a built-in plugin declares.
        for (auto it = privatePlugins.cbegin(); it != privatePlugins.cend(); ++it)
            indexActions(actionIndex, it.value(), QDir(privatePluginsPath + it.key()).absolutePath());
        for (const auto &pair : userPlugins)
            indexActions(actionIndex, pair.second, QDir(userPluginsPath + pair.first).absolutePath());
        actionIndexValid = true;
    }
    const auto found = actionIndex.constFind(actionUUID);
    if (found == actionIndex.cend())
        return false;
    *folder = found->folder;
    *action = found->action;
    return true;
}

QString OVPluginManager::findPluginPathByUUID(const QString &actionUUID) const
{
    QString folder;
    QJsonObject action;
    return findAction(actionUUID, &folder, &action) ? folder : QString();
}

QJsonObject OVPluginManager::findActionDataFromPluginByUUID(const QString &actionUUID) const
{
    QString folder;
    QJsonObject action;
    return findAction(actionUUID, &folder, &action) ? action : QJsonObject();
}

QJsonObject OVPluginManager::getPrivatePluginData(const QString &folderName) const
{
    return privatePlugins.value(folderName);
}

QJsonObject OVPluginManager::getThirdPartyPluginData(const QString &folderName) const
{
    for (const auto &pair : userPlugins) {
        if (pair.first == folderName)
            return pair.second;
    }
    return {};
}

QStringList OVPluginManager::getApplicationToMonitorByPluginPath(const QString &pluginPath)
{
    QStringList applications;
    const QJsonObject manifest = Utilities::getManifestJsonData(pluginPath);
    // A manifest without the "mac" list gives an empty list here, since missing JSON values read
    // as empty objects and arrays.
    const QJsonArray list = manifest.value("ApplicationsToMonitor").toObject().value("mac").toArray();
    for (const QJsonValue &value : list)
        applications.append(value.toString());
    return applications;
}

QStringList OVPluginManager::getApplicationToMonitorByActionUUID(const QString &actionUUID) const
{
    return getApplicationToMonitorByPluginPath(findPluginPathByUUID(actionUUID));
}

// Looks in three places, cheapest first: the calling thread's last answer, the shared table under
// removedMutex, and then the full work in isPluginRemovedNow. With no manager, every action counts
// as removed.
bool OVPluginManager::isPluginRemoved(const QString &modelId, const QString &actionUUID)
{
    OVPluginManager *manager = instance();
    if (!manager)
        return true;
    // A key asks for its own action again and again: the thread's last answer comes first, while
    // no watched folder and no manifest changed since (counts taken before the answer is).
    struct Last
    {
        const OVPluginManager *manager = nullptr;
        quint64 folders = 0;
        quint64 manifests = 0;
        QString model;
        QString action;
        bool removed = false;
    };
    thread_local Last last;
    // Both counts are read before anything is worked out. If a folder or manifest changes during
    // the work, the answer is stored under the old numbers and fails the comparison at the next
    // call.
    const quint64 folders = FolderWatch::anyGeneration();
    const quint64 manifests = manifestGeneration();
    if (last.manager == manager && last.folders == folders && last.manifests == manifests
        && last.action == actionUUID && last.model == modelId)
        return last.removed;
    const quint64 generation = manager->availabilityGeneration();
    const std::pair<QString, QString> key(modelId, actionUUID);
    {
        QMutexLocker locker(&manager->removedMutex);
        // The table holds answers of one generation. When the number has moved, all of them go at
        // once, since there is no telling which plugin the change touched.
        if (generation != manager->removedGeneration) {
            manager->removedAnswers.clear();
            manager->removedGeneration = generation;
        }
        const auto known = manager->removedAnswers.constFind(key);
        if (known != manager->removedAnswers.cend()) {
            last = {manager, folders, manifests, modelId, actionUUID, *known};
            return *known;
        }
    }
    // Worked out without holding removedMutex, so other threads can go on reading known answers.
    // Two threads may compute the same answer at the same time, which costs time but gives no
    // conflict.
    const bool removed = manager->isPluginRemovedNow(modelId, actionUUID);
    QMutexLocker locker(&manager->removedMutex);
    // An answer worked out while something changed is not kept.
    if (generation == manager->removedGeneration && generation == manager->availabilityGeneration()) {
        // Reached when the generation is the same before and after the work and the table still
        // belongs to it. Otherwise the caller gets its answer, but the next call works it out
        // again.
        manager->removedAnswers.insert(key, removed);
        last = {manager, folders, manifests, modelId, actionUUID, removed};
    }
    return removed;
}

quint64 OVPluginManager::availabilityGeneration()
{
    {
        // The lock keeps two threads from each making a watch on the first ask. Once made, the
        // watch stays until the manager goes.
        QMutexLocker locker(&availabilityWatchMutex);
        if (!availabilityWatch) {
            availabilityWatch = std::make_unique<FolderWatch>();
            availabilityWatch->addFolder(Utilities::getOrvanePluginsPath());
            availabilityWatch->addFolder(Utilities::getOrvaneStoreCachePath());
        }
    }
    // Both counts only grow, so their sum changes whenever either does.
    return manifestGeneration() + availabilityWatch->generation();
}

// Decides in steps: an action no manifest declares is removed, while an empty action UUID is not.
// A manifest without actions is not removed. After that, PrivateAPI plugins follow the OBS rule,
// and the others follow the store's device list or, where that is empty, the presence of their
// folder.
bool OVPluginManager::isPluginRemovedNow(const QString &modelId, const QString &actionUUID)
{
    const QString folder = findPluginPathByUUID(actionUUID);
    if (folder.isEmpty())
        return !actionUUID.isEmpty();
    const QString name = QFileInfo(folder).fileName();
    // The user list is asked first, so a user plugin with the same folder name as a built-in one
    // supplies the manifest used below.
    QJsonObject manifest = getThirdPartyPluginData(name);
    if (manifest.isEmpty())
        manifest = getPrivatePluginData(name);
    // The two fields of the manifest record asked here, read without building the whole record.
    if (manifest.value("Actions").toArray().isEmpty())
        return false;
    if (manifest.value("PrivateAPI").toBool(false)) {
        // Two ways for a model to qualify: by its name in the list, or by its origin type. For
        // other models, and for PrivateAPI plugins other than the OBS one, the answer is "not
        // removed" without asking the store cache.
        const bool obsModel = modelsWithoutBuiltInObs().contains(modelId)
                              || DeviceDatasheet::getOriginType(modelId) == originTypeWithoutBuiltInObs;
        if (!obsModel || name != builtInObsPlugin)
            return false;
        return !OVStoreCacheHandler::getDeviceArrayByPluginName(name).contains(modelId);
    }
    // A non-empty device list settles the matter by itself: with devices A and B listed, model C
    // gets true even though the plugin's folder exists.
    const QStringList devices = OVStoreCacheHandler::getDeviceArrayByPluginName(name);
    if (!devices.isEmpty())
        return !devices.contains(modelId);
    // Kept by isPluginRemoved until the plugins folder changes.
    return !QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/" + name);
}

QString OVPluginManager::getPluginUUID() const
{
    // Draws again until the value is in neither set. Inspector UUIDs are handed out before their
    // page connects, so checking the table alone could give a plugin a UUID that is already
    // promised.
    for (;;) {
        const QString uuid = Utilities::getRandomString(32, true, false);
        if (!pluginCodes.contains(uuid) && !issuedInspectorUUIDs.contains(uuid))
            return uuid;
    }
}

QStringList OVPluginManager::getAllRegisterUUID() const
{
    return pluginCodes.keys();
}

bool OVPluginManager::setPluginWebSocket(const QString &uuid, QPointer<QWebSocket> socket)
{
    QMutexLocker locker(&releaseMutex);
    if (uuid.isEmpty())
        return false;
    // An unknown UUID yields a default entry, so registering creates a row that has a socket but
    // no process or view. For a known UUID the copy keeps the launch data, and the socket and the
    // registered flag change.
    PluginCode entry = pluginCodes.value(uuid);
    entry.socket = socket;
    entry.registered = true;
    pluginCodes.insert(uuid, entry);
    return true;
}

bool OVPluginManager::setPluginCode(const QString &uuid, const PluginCode &entry)
{
    QMutexLocker locker(&releaseMutex);
    if (uuid.isEmpty())
        return false;
    pluginCodes.insert(uuid, entry);
    return true;
}

PluginCode OVPluginManager::getPluginCode(const QString &uuid) const
{
    QMutexLocker locker(&releaseMutex);
    return pluginCodes.value(uuid);
}

PluginCode OVPluginManager::getPluginCode(const QString &fileName, const QString &folder) const
{
    QMutexLocker locker(&releaseMutex);
    const auto found = entryUnder(fileName, folder);
    return found == pluginCodes.cend() ? PluginCode() : *found;
}

// Turns the arguments into one folder prefix and returns the first entry whose code path starts
// with it. With no fileName the folder itself is the target; with no folder the name is taken
// under the plugins path; with neither there is no match. The iterator holds while the caller
// keeps releaseMutex and leaves the table unchanged.
QHash<QString, PluginCode>::const_iterator OVPluginManager::entryUnder(const QString &fileName,
                                                                      const QString &folder) const
{
    QString target;
    if (!fileName.isEmpty())
        target = QDir::toNativeSeparators((folder.isEmpty() ? Utilities::getOrvanePluginsPath() : folder) + "/" + fileName);
    else if (!folder.isEmpty())
        target = QDir::toNativeSeparators(folder);
    else
        return pluginCodes.cend();
    // The folder itself, not a sibling whose name starts the same.
    if (!target.endsWith(QDir::separator()))
        target += QDir::separator();
    for (auto it = pluginCodes.cbegin(); it != pluginCodes.cend(); ++it) {
        if (QDir::toNativeSeparators(it->codePath).startsWith(target))
            return it;
    }
    return pluginCodes.cend();
}

// Saves the walk over code paths for an action asked for repeatedly. A remembered socket is used
// if the manifests are unchanged, the socket object still exists and its table entry still holds
// that same socket; otherwise the look-up runs in full.
QPointer<QWebSocket> OVPluginManager::actionSocket(const QString &actionUUID) const
{
    // Read before the look-up, so a manifest filed in the meantime leaves the stored answer with
    // an old number and it is looked up again.
    const quint64 manifests = manifestGeneration();
    QMutexLocker locker(&releaseMutex);
    const auto known = actionSockets.constFind(actionUUID);
    if (known != actionSockets.cend() && known->manifests == manifests && known->socket) {
        const auto entry = pluginCodes.constFind(known->entry);
        if (entry != pluginCodes.cend() && entry->socket == known->socket)
            return known->socket;
    }
    const QString folder = findPluginPathByUUID(actionUUID);
    const auto entry = folder.isEmpty() ? pluginCodes.cend() : entryUnder(QString(), folder);
    if (entry == pluginCodes.cend() || !entry->socket) {
        // No answer is kept for a plugin that is not connected, so its socket is found as soon as
        // it registers.
        actionSockets.remove(actionUUID);
        return nullptr;
    }
    actionSockets.insert(actionUUID, ActionSocket{manifests, entry.key(), entry->socket});
    return entry->socket;
}

PluginCode OVPluginManager::getPluginCode(QPointer<QtCefViewWidget> view) const
{
    QMutexLocker locker(&releaseMutex);
    if (view) {
        for (const PluginCode &entry : pluginCodes) {
            if (isSameLiveObject(entry.view, view))
                return entry;
        }
    }
    return {};
}

PluginCode OVPluginManager::getPluginCode(QPointer<QProcess> process) const
{
    QMutexLocker locker(&releaseMutex);
    if (process) {
        for (const PluginCode &entry : pluginCodes) {
            if (isSameLiveObject(entry.process, process))
                return entry;
        }
    }
    return {};
}

PluginCode OVPluginManager::getPluginCode(int index) const
{
    QMutexLocker locker(&releaseMutex);
    // An index of -1 is treated as "none" and finds nothing, even if entries carry that value.
    if (index != -1) {
        for (const PluginCode &entry : pluginCodes) {
            if (entry.index == index)
                return entry;
        }
    }
    return {};
}

PluginCode OVPluginManager::getPluginCode(QPointer<QWebSocket> socket) const
{
    QMutexLocker locker(&releaseMutex);
    if (socket) {
        for (const PluginCode &entry : pluginCodes) {
            if (isSameLiveObject(entry.socket, socket))
                return entry;
        }
    }
    return {};
}

QHash<QString, PluginCode> OVPluginManager::getAllPluginCode() const
{
    // The caller gets a snapshot: it may walk it without the lock, but later changes to the table
    // do not show in it.
    QMutexLocker locker(&releaseMutex);
    return pluginCodes;
}

bool OVPluginManager::updatePluginCodeSocket(QPointer<QWebSocket> oldSocket, QPointer<QWebSocket> replacement)
{
    QMutexLocker locker(&releaseMutex);
    if (!oldSocket)
        return false;
    for (auto it = pluginCodes.begin(); it != pluginCodes.end(); ++it) {
        if (isSameLiveObject(it->socket, oldSocket)) {
            // Swapped in place, so the entry keeps its UUID, process and view. The first entry
            // holding the old socket is the one changed.
            it->socket = replacement;
            return true;
        }
    }
    return false;
}

// Called with a socket that has closed or is to go. True means the entry left the table and its
// resources were freed. False covers a null socket, a socket that no entry holds, and a running
// plugin whose entry stays for the restart.
bool OVPluginManager::removePluginCode(QPointer<QWebSocket> socket)
{
    qCInfo(lcPlugin) << "removePluginCode" << socket.data();
    QMutexLocker locker(&releaseMutex);
    if (!socket)
        return false;
    QString key;
    for (auto it = pluginCodes.cbegin(); it != pluginCodes.cend(); ++it) {
        if (isSameLiveObject(it->socket, socket)) {
            key = it.key();
            break;
        }
    }
    // A socket that never registered has no entry to free it, so it is scheduled for deletion
    // here.
    if (key.isNull()) {
        socket->deleteLater();
        return false;
    }
    const PluginCode entry = pluginCodes.value(key);
    // An entry with neither process nor page has nothing to restart: it leaves the table too.
    const bool strayEntry = !entry.isPropertyInspector && !entry.process && !entry.view;
    if (!isStopping && !entry.isPropertyInspector && !strayEntry) {
        const QString uuid = entry.pluginUUID.isEmpty() ? key : entry.pluginUUID;
        // The zero timer emits from the event loop, after this call has returned and released the
        // lock, so the restart does not run inside the socket's own close handling. With this as
        // context, the timer is dropped if the manager is destroyed first.
        QTimer::singleShot(0, this, [this, uuid] { emit sigPluginNeedsRestart(uuid); });
        return false;
    }
    MonitorApplicationsTool::instance(nullptr)->removeMonitorApplication(entry.pluginUUID);
    // The row goes before freeEntry closes the socket: if the close leads back here, the nested
    // call finds no entry and cannot free the same process or view twice.
    pluginCodes.remove(key);
    issuedInspectorUUIDs.remove(key);
    freeEntry(entry);
    return true;
}

// Stops whatever the entry holds and skips what is already gone, as its QPointers read null by
// then. Works on the caller's copy and leaves the table alone. The process and view are deleted on
// the spot, so this must not run from within one of their own signals.
void OVPluginManager::freeEntry(const PluginCode &entry)
{
    if (entry.socket) {
        // Marked before close(), so that code reached from the close already sees the socket as
        // closed.
        SocketState::markClosed(entry.socket);
        entry.socket->close(QWebSocketProtocol::CloseCodeNormal, stopPluginReason);
        entry.socket->deleteLater();
    }
    if (entry.process) {
        entry.process->close();
        entry.process->kill();
        delete entry.process.data();
    }
    if (entry.view) {
        entry.view->clearJSDialogMap();
        // Cuts the view's signals first, so that closing it cannot run the load handlers for a
        // page that is going away.
        entry.view->disconnect();
        entry.view->close();
        delete entry.view.data();
    }
}

QString OVPluginManager::issuePropertyInspectorUUID()
{
    const QString uuid = getPluginUUID();
    // Remembered until removePluginCode drops the row of that UUID; until then getPluginUUID will
    // not hand the same value out again.
    issuedInspectorUUIDs.insert(uuid);
    return uuid;
}

bool OVPluginManager::isIssuedPropertyInspectorUUID(const QString &uuid) const
{
    return issuedInspectorUUIDs.contains(uuid);
}
