// Discovery of the installed plugins and the start of one plugin as a process or a hidden page.
#include "ovpluginmanager.h"
#include "pluginlog.h"

#include "customsoftwareinfofetcher.h"
#include "ovcoreconfiguration.h"
#include "ovpluginserver.h"
#include "peertext.h"
#include "pluginfolderscheme.h"
#include "pluginlaunchrules.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>

#include <utility>

namespace {
// Folder names that loadPrivatePlugins accepts. A built-in plugin missing from this list is passed
// over in the discovery, even when its folder is in place.
const QStringList &builtInPluginNames()
{
    static const QStringList names{
        "com.verrow.orvane.profile.backtoparent.ovPlugin", "com.verrow.orvane.profile.openchild.ovPlugin",
        "com.verrow.orvane.profile.rotate.ovPlugin", "com.verrow.orvane.page.ovPlugin",
        "com.verrow.orvane.device.brightness.ovPlugin", "com.verrow.orvane.quickcontrol.ovPlugin",
        "com.verrow.orvane.quicktool.ovPlugin", "com.verrow.orvane.browser.ovPlugin",
        "com.verrow.orvane.soundboard.ovPlugin", "com.verrow.orvane.system.hotkey.ovPlugin",
        "com.verrow.orvane.system.super.hotkey.ovPlugin", "com.verrow.orvane.system.KnobOperatingGroup.ovPlugin",
        "com.verrow.orvane.system.hotkeySwitch.ovPlugin", "com.verrow.orvane.system.multimedia.ovPlugin",
        "com.verrow.orvane.system.open.ovPlugin", "com.verrow.orvane.system.close.ovPlugin",
        "com.verrow.orvane.system.password.ovPlugin", "com.verrow.orvane.system.text.ovPlugin",
        "com.verrow.orvane.system.website.ovPlugin", "com.verrow.orvane.mouse.event.ovPlugin",
        "com.verrow.orvane.multiactions.ovPlugin", "com.verrow.orvane.touchbar.ovPlugin",
        "com.verrow.orvane.obsstudio.ovPlugin", "com.verrow.orvane.vmix.ovPlugin",
        "com.verrow.orvane.youtube.ovPlugin", "com.verrow.orvane.network.ovPlugin",
        "com.verrow.orvane.system.monitor.ovPlugin", "com.calvex.orvane.discord.ovPlugin",
        "com.verrow.orvane.device.sibrowproLED+-.ovPlugin", "com.verrow.orvane.actionRing.ovPlugin",
        "com.verrow.orvane.plain.text.ovPlugin"};
    return names;
}

// Sub-folders by name ignoring case, then oldest birth first (a stable sort keeps the name order of equals).
QFileInfoList foldersByBirth(const QString &path)
{
    QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // The sort must be stable: folders unpacked at the same moment, or on a file system that
    // reports no birth time, compare as equal and then stay in name order.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileTime(QFileDevice::FileBirthTime) < b.fileTime(QFileDevice::FileBirthTime);
    });
    return entries;
}

// Version fields read as integers, a field that is not a number reading as 0.
QList<int> versionFields(const QString &version)
{
    // For example, "10.2b.1" gives 10, 0, 1, because toInt fails on "2b" as a whole and does not
    // read its leading digit.
    QList<int> fields;
    for (const QString &field : version.split('.'))
        fields.append(field.toInt());
    return fields;
}

// True unless the first differing field among the first count is lower on our side.
bool meets(const QList<int> &ours, const QList<int> &required, int count)
{
    // Fields compare as numbers from the left: 3.2.1 against a required 3.10.0 fails at the second
    // field, since 2 is less than 10. A field missing on either side reads as 0.
    for (int i = 0; i < count; ++i) {
        // A required -1 accepts whatever follows: with "2.-1.5" required, 2.0.0 passes as soon as
        // the first fields agree.
        if (required.value(i) == -1)
            return true;
        if (ours.value(i) != required.value(i))
            return ours.value(i) > required.value(i);
    }
    return true;
}

// The program name tried when no Node.js runtime is on the PATH.
const QString nodeFallback = QStringLiteral("node");

QString nodeRuntime()
{
    // Returns the full path of the first name found. The bare fallback name is returned when
    // neither exists, and logStartFailure recognises that case by it.
    for (const char *name : {"node", "nodejs"}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return nodeFallback;
}
}

QHash<QString, QJsonObject> OVPluginManager::getPrivatePluginsData()
{
    // The first call scans and later calls return the list as it stands, including manifests filed
    // since by addPrivatePlugin.
    loadPrivatePlugins();
    return privatePlugins;
}

QList<QPair<QString, QJsonObject>> OVPluginManager::getThirdPartyPluginsData()
{
    // The first call also starts each plugin it finds, so asking for this list is not a plain
    // read. Call holdProcessStarts beforehand if the processes are to wait.
    loadThirdPartyPlugins();
    return userPlugins;
}

QList<QPair<QString, QJsonObject>> OVPluginManager::getThemePluginsData()
{
    if (!themePluginsLoaded) {
        // Set before the scan, so a call made from within it does not start a second one. A theme
        // that fails to load is not tried again by a later call.
        themePluginsLoaded = true;
        const QString themes = QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/Theme");
        // Each entry is named before it loads, the mark cleared once after the last: every write
        // of the settings file is a wait on the disk.
        bool marked = false;
        for (const QFileInfo &entry : foldersByBirth(themes)) {
            if (!entry.absoluteFilePath().endsWith(".zembralTheme"))
                continue;
            Utilities::updateLoadingErrorInfo(entry.absoluteFilePath());
            marked = true;
            loadThemePlugin(entry.absoluteFilePath());
        }
        if (marked)
            Utilities::updateLoadingErrorInfo(QString());
    }
    return themePlugins;
}

QPair<QString, QJsonObject> OVPluginManager::loadThemePlugin(const QString &themePath)
{
    const QJsonObject manifest = Utilities::getManifestJsonData(themePath);
    // A theme without a readable manifest is left out of the list, and the empty pair tells the
    // caller so.
    if (manifest.isEmpty())
        return {};
    const QPair<QString, QJsonObject> theme{QFileInfo(themePath).fileName(), manifest};
    themePlugins.append(theme);
    return theme;
}

void OVPluginManager::loadPrivatePlugins()
{
    if (privatePluginsLoaded)
        return;
    privatePluginsLoaded = true;
    const QFileInfoList entries =
        QDir(privatePluginsPath).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (!name.endsWith(".ovPlugin"))
            continue;
        // A folder counts as built-in when its name contains one of the listed names; the rest are
        // skipped without a message.
        const bool listed = std::any_of(builtInPluginNames().cbegin(), builtInPluginNames().cend(),
                                        [&name](const QString &builtIn) { return name.contains(builtIn); });
        if (!listed)
            continue;
        QFile file(QDir::toNativeSeparators(entry.absoluteFilePath()) + "/manifest.json");
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        // Covers text that is not valid JSON too, since fromJson then returns a null document,
        // which is also empty. The plugin is skipped and the scan goes on.
        if (document.isEmpty())
            continue;
        privatePlugins.insert(name, document.object());
        forgetActionIndex();
    }
}

void OVPluginManager::loadThirdPartyPlugins()
{
    if (userPluginsLoaded)
        return;
    // Set before the loop for the same reason as with the themes: starting plugins runs much other
    // code, and a nested call must not scan and start them all again.
    userPluginsLoaded = true;
    // As with the themes: each plugin named before it loads, the mark cleared after the last.
    bool marked = false;
    for (const QFileInfo &entry : foldersByBirth(userPluginsPath)) {
        const QString path = entry.absoluteFilePath();
        if (!path.endsWith(".ovPlugin") && !path.endsWith(".gruvelPlugin"))
            continue;
        Utilities::updateLoadingErrorInfo(path);
        marked = true;
        loadPlugin(path);
    }
    if (marked)
        Utilities::updateLoadingErrorInfo(QString());
}

// Files the manifest, stops what runs from the folder and starts it anew. It serves both the first
// discovery and a later reinstall, because filing the same folder name again replaces the old
// manifest.
QPair<QString, QJsonObject> OVPluginManager::loadPlugin(const QString &pluginPath)
{
    const QString folderName = QFileInfo(pluginPath).fileName();
    const QJsonObject manifest = Utilities::getManifestJsonData(pluginPath);
    if (manifest.isEmpty())
        return {};
    // Only the built-in folder grants private rights; a user manifest cannot claim them.
    if (manifest.value("PrivateAPI").toBool())
        qCWarning(lcPlugin) << "The user plugin" << folderName << "claims PrivateAPI; it runs as a user plugin";
    logUnmetVersions(folderName, manifest);
    addUserPlugin(folderName, manifest);
    // Must come before the start: it matches entries by folder, so run afterwards it would stop
    // the plugin just started. It also keeps the old and the new process from running side by
    // side.
    stopEntriesUnder(pluginPath);
    startPlugin(pluginPath, folderName, manifest, StartKind::User);
    return {folderName, manifest};
}

// Starts one plugin with the rights of a built-in one. PrivateAPI decides which manifest list it
// goes into, but the start kind is Private either way, so its process is not held back by
// holdProcessStarts and its error output is not logged.
void OVPluginManager::LoadPrivatePlugin(const QString &pluginPath)
{
    Utilities::updateLoadingState(4);
    Utilities::updateLoadingErrorInfo(QFileInfo(pluginPath).absoluteFilePath());
    const QString folderName = QFileInfo(pluginPath).fileName();
    const QJsonObject manifest = Utilities::getManifestJsonData(pluginPath);
    if (!manifest.isEmpty()) {
        logUnmetVersions(folderName, manifest);
        if (manifest.value("PrivateAPI").toBool())
            addPrivatePlugin(folderName, manifest);
        else
            addUserPlugin(folderName, manifest);
        stopEntriesUnder(pluginPath);
        startPlugin(pluginPath, folderName, manifest, StartKind::Private);
    }
    // Reset outside the condition, so the loading state and the noted path are also cleared when
    // the manifest could not be read.
    Utilities::updateLoadingState(0);
    Utilities::updateLoadingErrorInfo(QString());
}

// Warns and nothing more: an unmet version does not keep the plugin from starting.
void OVPluginManager::logUnmetVersions(const QString &folderName, const QJsonObject &manifest)
{
    const QString software = manifest.value("Software").toObject().value("MinimumVersion").toString();
    if (!isSoftwareVersionMeetRequirements(software))
        qCWarning(lcPlugin) << "The plugin" << folderName << "asks for version" << PeerText::cut(software) << "of the program; it may not work";
    QString system;
    // If several entries name linux, the last one counts. With none, the version stays empty, and
    // an empty requirement is met.
    for (const QJsonValue &os : manifest.value("OS").toArray()) {
        if (os.toObject().value("Platform").toString() == "linux")
            system = os.toObject().value("MinimumVersion").toString();
    }
    if (!isSystemVersionMeetRequirements(system))
        qCWarning(lcPlugin) << "The plugin" << folderName << "asks for system version" << PeerText::cut(system) << "; it may not work";
}

bool OVPluginManager::isSoftwareVersionMeetRequirements(const QString &minimumVersion)
{
    if (minimumVersion.isEmpty())
        return true;
    const QList<int> required = versionFields(minimumVersion);
    // At most three fields count, and no more than the plugin gives: a requirement of "3" accepts
    // 3.0.0 as well as 3.9.2, and a fourth field is ignored.
    return meets(versionFields(Utilities::getSoftwareVersion()), required, std::min<int>(3, required.size()));
}

bool OVPluginManager::isSystemVersionMeetRequirements(const QString &minimumVersion)
{
    if (minimumVersion.isEmpty())
        return true;
    const QList<int> required = versionFields(minimumVersion);
    const QList<int> ours = versionFields(QSysInfo::productVersion());
    // Compares the fields both sides have. With system 22.04 and a required 22.10 the fields are
    // 22, 4 and 22, 10, so the requirement is not met; a required "22.04.3" is met, as its third
    // field has no counterpart.
    const int count = std::min<int>(required.size(), ours.size());
    // When both versions have more than three fields, the requirement counts as met without a
    // comparison.
    return count > 3 || meets(ours, required, count);
}

// Resolves the code path, draws a UUID, starts a page or a process with the launch values and then
// files the entry. On an early return nothing is filed in the plugin table, though the caller has
// already filed the manifest.
void OVPluginManager::startPlugin(const QString &pluginPath, const QString &folderName, const QJsonObject &manifest,
                                  StartKind kind, int restartCount, bool pendingWakeUp)
{
    // CodePathMac takes precedence when the manifest gives both paths.
    QString relative = manifest.value("CodePathMac").toString();
    if (relative.isEmpty())
        relative = manifest.value("CodePath").toString();
    const QString codePath = PluginLaunchRules::resolveCodePath(pluginPath, relative);
    if (codePath.isEmpty())
        return;

    // Serves as the key of the table row and is also passed to the plugin, which ties the
    // connection it opens later to this entry through setPluginWebSocket.
    const QString uuid = getPluginUUID();
    const QString port = QString::number(OVPluginServer::instance()->getServerPort());
    const QString infoJson = QString::fromUtf8(
        QJsonDocument(Utilities::prepareInfo(softwareUUID, folderName, manifest,
                                             OVCoreConfiguration::getDeviceUUIDandSerialNumber()))
            .toJson(QJsonDocument::Compact));

    PluginCode entry;
    entry.pluginUUID = uuid;
    entry.fileName = folderName;
    entry.pluginPath = pluginPath;
    entry.codePath = codePath;
    entry.restartCount = restartCount;
    entry.pendingWakeUp = pendingWakeUp;
    // The ending of the code path picks the form: .html becomes a hidden page, anything else a
    // process.
    if (codePath.endsWith(".html")) {
        entry.view = startPage(pluginPath, codePath, folderName, manifest, uuid, infoJson, kind);
    } else {
        const QStringList arguments{"-port",          port, "-pluginUUID", uuid, "-registerEvent", "registerPlugin",
                                    "-info", PluginLaunchRules::infoArgument(infoJson)};
        entry.process = startProcess(pluginPath, codePath, folderName, manifest, arguments, kind);
        // A start can fail before startProcess returns. The entry is not in the table yet, so
        // onProcessError found no row and did nothing; the failure is reported and freed here
        // instead. A held process has not been started, reports no such error and is filed as
        // usual.
        if (entry.process->error() == QProcess::FailedToStart) {
            logStartFailure(entry.process);
            freeEntry(entry);
            return;
        }
    }
    // Filed last, with the process or view already set, so other threads never see a half-filled
    // entry.
    QMutexLocker locker(&releaseMutex);
    pluginCodes.insert(uuid, entry);
}

// Builds the process, connects its signals, and then starts it or puts it in the held list. The
// returned process has no parent; the entry it is filed under is responsible for deleting it,
// through freeEntry or onProcessError.
QProcess *OVPluginManager::startProcess(const QString &pluginPath, const QString &codePath, const QString &folderName,
                                        const QJsonObject &manifest, const QStringList &launchArguments,
                                        StartKind kind)
{
    const bool script = codePath.endsWith(".js") || codePath.endsWith(".mjs") || codePath.endsWith(".cjs");
    auto *process = new QProcess;
    process->setProperty("pluginName", folderName);
    // The handlers hold a QPointer because the process may be deleted while they are still
    // connected to the manager; it then reads null and no entry is found.
    const QPointer<QProcess> guarded(process);
    connect(process, &QProcess::errorOccurred, this,
            [this, guarded](QProcess::ProcessError error) { onProcessError(guarded, error); });
    connect(process, &QProcess::finished, this, [this, guarded] {
        // Looked up when the process ends, not when it starts: the row does not exist yet at this
        // point, and it may have been taken out by the time the process finishes.
        const PluginCode entry = getPluginCode(guarded);
        if (!entry.pluginUUID.isEmpty())
            markStopped(entry.pluginUUID);
    });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program's own folder goes at the end, so a tool of the same name elsewhere on the user's
    // PATH is found first.
    environment.insert("PATH", environment.value("PATH") + ":"
                                   + QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    if (script)
        environment.insert("NODE_PATH", PluginLaunchRules::nodeModulePath(environment.value("NODE_PATH")));
    process->setProcessEnvironment(environment);
    process->setStandardOutputFile(QProcess::nullDevice());

    QString program = codePath;
    QStringList arguments = launchArguments;
    if (script) {
        const QJsonObject node = manifest.value("Nodejs").toObject();
        const QString version = node.value("Version").toString();
        // The version in the manifest affects the log alone. Whatever it says, the runtime is the
        // one nodeRuntime finds.
        if (!PluginLaunchRules::isAcceptedRuntimeVersion(version))
            qCWarning(lcPlugin) << "Ignored the plugin's Node.js version" << PeerText::cut(version);
        else if (!version.isEmpty())
            qCInfo(lcPlugin) << "The plugin" << folderName << "asks for Node.js" << PeerText::cut(version) << "; it runs on the system's";
        program = nodeRuntime();
        // Node.js takes its own options before the script and passes on what follows it. The two
        // prepends therefore build: debug option, code path, -port and the rest. Swapping them
        // would hand the debug option to the plugin.
        arguments.prepend(codePath);
        const QString debug = PluginLaunchRules::acceptedDebugArgument(node.value("Debug").toString());
        if (!debug.isEmpty())
            arguments.prepend(debug);
        // A script runs in the plugin folder, while a native program runs in the folder that holds
        // its executable, which may lie deeper.
        process->setWorkingDirectory(pluginPath);
        process->setStandardErrorFile(QProcess::nullDevice());
    } else {
        process->setWorkingDirectory(QFileInfo(codePath).absolutePath());
        if (kind == StartKind::User) {
            // The process is the context object as well as the sender, so the connection ends with
            // it and the raw pointer in the lambda cannot outlive it.
            connect(process, &QProcess::readyReadStandardError, process, [process, codePath, folderName] {
                // Read whole whatever is written, so that the plugin never waits on a full pipe.
                const QByteArray written = process->readAllStandardError();
                if (OVPluginServer::admitsPluginLine(folderName))
                    qCInfo(lcPlugin).noquote() << codePath << " [STDERR]:" << PeerText::oneLine(QString::fromLocal8Bit(written));
            });
            // Adds the execute bits to those already set, since a file may have been unpacked
            // without them and would then fail to start.
            QFile::setPermissions(codePath, QFile::permissions(codePath) | QFile::ExeOwner | QFile::ExeGroup
                                                | QFile::ExeOther);
        } else {
            process->setStandardErrorFile(QProcess::nullDevice());
        }
    }
    // Not waited for: a program that cannot start says so through errorOccurred.
    process->setProgram(program);
    process->setArguments(arguments);
    // After holdProcessStarts(2), the first two user processes start and bring the counter to 0;
    // the third and later ones are queued. Built-in plugins and restarts neither wait nor use up
    // the count.
    const bool held = processStartsHeld && kind == StartKind::User;
    if (held && startsLeftWhileHeld == 0) {
        heldProcesses.append(process);
        return process;
    }
    if (held)
        --startsLeftWhileHeld;
    process->start();
    return process;
}

void OVPluginManager::holdProcessStarts(int startingAtOnce)
{
    processStartsHeld = true;
    // A negative number counts as 0, since the test for queueing compares with exactly 0.
    startsLeftWhileHeld = std::max(0, startingAtOnce);
}

void OVPluginManager::startHeldProcesses()
{
    // The hold ends before the loop, so a user plugin launched from a handler during these starts
    // runs at once and does not join a list nobody would start.
    processStartsHeld = false;
    // Takes the list and leaves an empty one behind, so nothing can change it while it is being
    // walked. A plugin removed while held shows up as a null pointer and is skipped.
    const QList<QPointer<QProcess>> held = std::exchange(heldProcesses, {});
    for (const QPointer<QProcess> &process : held) {
        // A held process fails to start through onProcessError, its entry being filed by now.
        if (process)
            process->start();
    }
}

void OVPluginManager::logStartFailure(QProcess *process)
{
    // Starting again would fail the same way: said once, and left to the user.
    const bool noNode = process->program() == nodeFallback;
    qCCritical(lcPlugin).noquote() << QString("The plugin \"%1\" did not start: %2")
                                 .arg(process->property("pluginName").toString(),
                                      noNode ? QStringLiteral("Node.js is not on the PATH") : process->errorString());
}

// Creates the page and leaves it to connect back by itself: the script command is prepared now and
// run once the page has loaded. The view has no parent and belongs to the entry the caller files.
QtCefViewWidget *OVPluginManager::startPage(const QString &pluginPath, const QString &codePath,
                                            const QString &folderName, const QJsonObject &manifest,
                                            const QString &uuid, const QString &info, StartKind kind)
{
    // The plugin's script must define the function chosen here. A manifest with a string
    // APIVersion gets the second one; a missing or empty value, or one that is not a string, gets
    // the first.
    const QString function = manifest.value("APIVersion").toString().isEmpty() ? "connectOstrenQuilbarSocket"
                                                                               : "connectCalvexOVSocket";
    // All values go in through one arg call, which replaces the markers in a single pass. With
    // chained calls, a %2 inside the info text would be taken for a marker.
    const QString jsCommand = QString("%1('%2','%3','%4','%5')")
                                  .arg(function, QString::number(OVPluginServer::instance()->getServerPort()), uuid,
                                       "registerPlugin", PluginLaunchRules::javaScriptArgument(info));
    const QCefSetting setting = QtCefViewWidget::pageSetting(
        QColor(CustomSoftwareInfoFetcher::webPageBackground(OVCoreConfiguration::getSoftwareUUID())));
    // The page runs on its plugin folder's own origin, like the plugin's settings pages.
    auto *view = new QtCefViewWidget(PluginFolderScheme::url(pluginPath, codePath),
                                     &setting, nullptr);
    view->setProperty("pluginName", folderName);
    view->setProperty("jsCommand", jsCommand);
    view->clearEarlyLoadFlagOnLoad();
    const QPointer<QtCefViewWidget> guarded(view);
    // Runs for each load end the view reports, in the frame that reported it, so a page that
    // reloads gets its connect call again.
    connect(view, &QCefView::loadEnd, this, [guarded](const int &, const qint64 &frameId) {
        if (guarded)
            guarded->executeJavascript(frameId, guarded->property("jsCommand").toString(), QString());
    });
    connect(view, &QCefView::loadError, this,
            [this, guarded, kind](const int &browserId, const qint64 &frameId, bool isMainFrame, int errorCode,
                                  const QString &errorMsg, const QString &failedUrl) {
                const QString name = guarded ? guarded->property("pluginName").toString() : "webView is null";
                if (kind == StartKind::Private)
                    qCCritical(lcPlugin) << QCefView::loadErrorText(browserId, frameId, isMainFrame, errorCode, errorMsg,
                                                           failedUrl, name);
                else
                    qCCritical(lcPlugin) << "QCefView::loadError" << ", browserId:" << browserId << ", frameId:" << frameId
                                << ", isMainFrame:" << (isMainFrame ? "true" : "false") << ", errorCode:"
                                << errorCode << ", errorMsg:" << errorMsg << ", failedUrl:" << failedUrl << ", "
                                << name;
                // A failed sub-frame is logged but leaves the plugin running; a failed main frame
                // marks the entry as stopped. The entry is looked up first because the view may
                // already be gone or not yet filed.
                const PluginCode entry = getPluginCode(guarded);
                if (isMainFrame && !entry.pluginUUID.isEmpty())
                    markStopped(entry.pluginUUID);
            });
    return view;
}

// Handles two errors, a failed start and a crash. A failed start removes the entry for good, while
// after a crash the row stays, so that the plugin can still be found and restarted.
void OVPluginManager::onProcessError(QPointer<QProcess> process, QProcess::ProcessError error)
{
    if (isStopping || !process)
        return;
    const PluginCode found = getPluginCode(process);
    // No row means the process is still inside startPlugin, which checks for the failure itself,
    // or has already been taken out of the table.
    if (found.pluginUUID.isEmpty())
        return;
    if (error == QProcess::FailedToStart) {
        logStartFailure(process);
        PluginCode entry;
        {
            QMutexLocker locker(&releaseMutex);
            // Taken out under the lock but freed after it is released, so closing the socket does
            // not hold up other users of the table.
            entry = pluginCodes.take(found.pluginUUID);
        }
        // The process is in its own signal: it goes once the signal is done.
        if (entry.process)
            entry.process->deleteLater();
        // Cleared so that freeEntry skips the process. It would otherwise delete it at once, in
        // the middle of the signal being handled.
        entry.process = nullptr;
        freeEntry(entry);
        return;
    }
    // Read, write and timeout errors do not mean that the process ended, so they leave the entry
    // as it is.
    if (error != QProcess::Crashed)
        return;
    QMutexLocker locker(&releaseMutex);
    // Searched again because found is a copy made before the lock was taken; the row may have gone
    // since, and a change to the copy would not reach the table.
    auto it = pluginCodes.find(found.pluginUUID);
    if (it != pluginCodes.end())
        it->registered = false;
    qCCritical(lcPlugin) << QString("The plugin '%1' crashed: %2").arg(process->property("pluginName").toString(),
                                                              process->errorString());
}

// Sets a flag and keeps the row, with its launch data and UUID. A UUID no longer in the table is
// ignored, which happens when the plugin was removed before its process finished.
void OVPluginManager::markStopped(const QString &uuid)
{
    QMutexLocker locker(&releaseMutex);
    auto it = pluginCodes.find(uuid);
    if (it != pluginCodes.end())
        it->stopped = true;
}
