/*
 * Installs small plugins in the application data folder, lets the manager run them as real
 * processes, and checks them through the manager's entries, the captured log and /proc. The tests
 * build on one another: discovery starts the plugins that later tests kill, replace and uninstall,
 * and the watchdog started for the restart limit keeps running until its own release test. An
 * entry with an empty pluginUUID counts as "not started" or "no longer filed" throughout. The last
 * tests need no running plugin; they cover theme listing, recovery after a crash at start, and the
 * rules for launch arguments and versions.
 */
#include "monitorpluginprogresstool.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginlaunchrules.h"
#include "pluginserverfixture.h"
#include "pluginstartrecovery.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <csignal>

namespace {
// Grows for the whole run and is not cleared. A test that cares only about new lines notes the
// size first and takes mid() from there.
QStringList logLines;
QtMessageHandler previousHandler = nullptr;

// Keeps the message and hands it on to the handler that was installed before, so that the test
// output stays complete.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    logLines.append(message);
    previousHandler(type, context, message);
}

// Searches everything logged since the start, so a match may come from an earlier test.
bool logContains(const QString &text)
{
    return std::any_of(logLines.cbegin(), logLines.cend(), [&text](const QString &line) { return line.contains(text); });
}

// Creates the parent folders and replaces a file that is already there. It sets no execute
// permission, which the native plugin's test relies on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void writeManifest(const QString &folder, const QJsonObject &manifest)
{
    writeFile(folder + "/manifest.json", QJsonDocument(manifest).toJson());
}

// Reads the arguments of a running process; the list is empty if the process is gone. The kernel
// ends each argument with a NUL, so "node", NUL, "a.js", NUL splits into three parts with an empty
// last one, which is removed. An argument that is really empty would be lost too.
QStringList commandLine(qint64 pid)
{
    QFile file(QString("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
    arguments.removeAll(QString());
    return arguments;
}

// An ended process keeps its /proc folder until its parent has collected it, so false means ended
// and collected.
bool processExists(qint64 pid)
{
    return QFileInfo::exists(QString("/proc/%1").arg(pid));
}

// The TCP connections to the port on 127.0.0.1 that are established, as /proc/net/tcp lists them:
// plugins that connected, whether or not the server has heard them.
int connectionsTo(quint16 port)
{
    QFile table("/proc/net/tcp");
    // -1 tells an unreadable table from one without connections.
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray remote = QString("0100007F:%1").arg(port, 4, 16, QChar('0')).toUpper().toLatin1();
    int count = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Fields 2 and 3 are the remote address and the state, where 01 is established. Both ends
        // of a local connection are listed, but only the client's has the server's port as its
        // remote one, so each connection counts once.
        count += fields.size() > 3 && fields.at(2) == remote && fields.at(3) == "01" ? 1 : 0;
    }
    return count;
}
}

// Installed plugins found on disk, started as real processes, restarted when they die, stopped
// when uninstalled, and the watchdog that restarts a plugin whose process ended before registering.
class TestPluginLifecycle : public QObject
{
    Q_OBJECT

private:
    QString plugins;
    const QString nodeName = "com.test.node.ovPlugin";
    const QString nativeName = "com.test.native.ovPlugin";
    const QString quitName = "com.test.quit.ovPlugin";
    const QString escapeName = "com.test.escape.ovPlugin";

    // Finds an entry by folder name, because each start files the plugin under a new identifier.
    // Without a match the result is a default entry with an empty pluginUUID.
    static PluginCode entryOf(const QString &fileName)
    {
        const QHash<QString, PluginCode> entries = OVPluginManager::instance()->getAllPluginCode();
        for (const PluginCode &entry : entries) {
            if (entry.fileName == fileName)
                return entry;
        }
        return {};
    }
    // Waits until the plugin is registered and has a socket. Given an earlier identifier, it
    // ignores the old entry and waits for the next start; with the default, any filed identifier
    // will do, since an empty one equals the null string.
    static bool waitForRegistered(const QString &fileName, const QString &otherThan = QString())
    {
        return QTest::qWaitFor(
            [&] {
                const PluginCode entry = entryOf(fileName);
                return entry.registered && entry.socket && entry.pluginUUID != otherThan;
            },
            15000);
    }

private slots:
    void initTestCase()
    {
        // Installed before the first plugin is loaded, so that the messages of all starts are
        // recorded.
        previousHandler = qInstallMessageHandler(recordMessage);
        // The plugin processes inherit this, and Node.js looks there for modules that the peer
        // script requires.
        qputenv("NODE_PATH", "/usr/share/nodejs");
        plugins = TestEnvironment::instance().appData() + "/plugins";
        QFile peer(ORVANE_TEST_SOURCE_DIR "/tools/pluginpeer.js");
        QVERIFY(peer.open(QIODevice::ReadOnly));
        const QByteArray script = peer.readAll();

        // A Node.js plugin whose debug option would open the inspector to the network.
        writeManifest(plugins + "/" + nodeName,
                      {{"CodePath", "plugin"}, {"Version", "1.0"}, {"Software", QJsonObject{{"MinimumVersion", "9.1"}}},
                       {"Nodejs", QJsonObject{{"Version", "20"}, {"Debug", "--inspect=0.0.0.0:9229"}}}});
        // The manifest says "plugin" without an extension; the file that has to be found for it is
        // plugin.js.
        writeFile(plugins + "/" + nodeName + "/plugin.js", script);
        // An executable script plugin, not yet marked executable, that reports on its error output.
        writeManifest(plugins + "/" + nativeName, {{"CodePath", "bin/plugin"}});
        // "exec" replaces the shell with node under the same process ID, so the manager's process
        // is the plugin itself, and "$@" passes the registration arguments on unchanged.
        writeFile(plugins + "/" + nativeName + "/bin/plugin",
                  "#!/bin/sh\necho native plugin started >&2\nexec node '" ORVANE_TEST_SOURCE_DIR
                  "/tools/pluginpeer.js' \"$@\"\n");
        // A plugin that ends at once and never registers.
        writeManifest(plugins + "/" + quitName, {{"CodePath", "quit.sh"}});
        // Each run adds a line to starts.log in its working directory, the plugin's folder. The
        // restart limit test counts these lines.
        writeFile(plugins + "/" + quitName + "/quit.sh", "#!/bin/sh\necho start >> starts.log\nexit 0\n");
        // A plugin whose code path leaves its folder.
        writeManifest(plugins + "/" + escapeName, {{"CodePath", "../" + nodeName + "/plugin.js"}});
        // Not a plugin folder.
        writeManifest(plugins + "/com.test.other.folder", {{"CodePath", "plugin.js"}});

        PluginServerFixture::server();
    }

    void cleanupTestCase()
    {
        // The watchdog goes first, so that it cannot ask for a restart while the manager is being
        // released.
        MonitorPluginProgressTool::release();
        OVPluginManager::release();
        OVPluginServer::release();
    }

    void discoveryStartsEveryPluginFolder()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        // No loadPlugin() call comes before the waits below: discovery itself has to start the
        // plugins.
        const QList<QPair<QString, QJsonObject>> listed = manager->getThirdPartyPluginsData();
        QStringList names;
        for (const auto &pair : listed)
            names.append(pair.first);
        names.sort();
        // The folder with the escaping code path is listed like the others; only its start is
        // refused. The folder without the ".ovPlugin" ending is left out.
        QCOMPARE(names, (QStringList{escapeName, nativeName, nodeName, quitName}));

        QVERIFY(waitForRegistered(nodeName));
        QVERIFY(waitForRegistered(nativeName));
        QVERIFY(logContains(QString("Plugin %1 %2 is now connected").arg(entryOf(nodeName).pluginUUID, nodeName)));
        // The error output comes through a pipe and may arrive after the registration, hence the
        // wait.
        QVERIFY(QTest::qWaitFor([] { return logContains("native plugin started"); }, 5000));
        // As the plugin guide says: an executable's error output is logged, what either plugin
        // prints on its standard output (the peer's {"open":true}) is not.
        QVERIFY(logContains(QStringLiteral(" [STDERR]:")));
        QVERIFY(!logContains(QStringLiteral("{\"open\":true}")));
        // The file was written without execute permission, so it must have been given one before
        // the start.
        QVERIFY(QFileInfo(plugins + "/" + nativeName + "/bin/plugin").isExecutable());
        // The escaping code path is filed but never started.
        QVERIFY(entryOf(escapeName).pluginUUID.isEmpty());
        QVERIFY(logContains("does not name a file inside"));
    }

    void nodePluginCommandLine()
    {
        const PluginCode entry = entryOf(nodeName);
        QVERIFY(entry.process);
        const QStringList arguments = commandLine(entry.process->processId());
        // Ten arguments: the program, the script and four pairs of option and value. The refused
        // debug option would have made it eleven.
        QVERIFY2(arguments.size() == 10, qPrintable(arguments.join(' ')));
        // Compares the start only, as the program may be called "node" or "nodejs".
        QVERIFY(QFileInfo(arguments.at(0)).fileName().startsWith("node"));
        QCOMPARE(arguments.at(1), QDir::toNativeSeparators(plugins + "/" + nodeName + "/plugin.js"));
        QCOMPARE(arguments.mid(2, 1), QStringList{"-port"});
        QCOMPARE(arguments.at(3), QString::number(OVPluginServer::instance()->getServerPort()));
        QCOMPARE(arguments.at(4), QString("-pluginUUID"));
        QVERIFY(QRegularExpression("^[A-Z0-9]{32}$").match(arguments.at(5)).hasMatch());
        QCOMPARE(arguments.at(5), entry.pluginUUID);
        QCOMPARE(arguments.mid(6, 3), (QStringList{"-registerEvent", "registerPlugin", "-info"}));
        const QJsonObject info = QJsonDocument::fromJson(arguments.at(9).toUtf8()).object();
        QCOMPARE(info.value("plugin").toObject().value("version").toString(), QString("1.0"));
        QVERIFY(logContains("Ignored the plugin's debug option"));
        // Started all the same, with a warning.
        QVERIFY(logContains(QString("The plugin \"%1\" asks for version \"9.1\"").arg(nodeName)));
        // The cwd entry in /proc is a link to the working directory; resolving both sides keeps a
        // symbolic link in the path from failing the comparison.
        QCOMPARE(QFileInfo(QString("/proc/%1/cwd").arg(entry.process->processId())).canonicalFilePath(),
                 QFileInfo(plugins + "/" + nodeName).canonicalFilePath());
    }

    void killedPluginRestartsUnderANewUUID()
    {
        const PluginCode before = entryOf(nodeName);
        // SIGKILL cannot be caught, so the plugin ends without closing its connection properly, as
        // in a real crash.
        QVERIFY(before.process);
        ::kill(pid_t(before.process->processId()), SIGKILL);
        // Passing the old identifier keeps the entry of the killed process from satisfying the
        // wait.
        QVERIFY(waitForRegistered(nodeName, before.pluginUUID));
        const PluginCode after = entryOf(nodeName);
        // The count moves on to the new entry. The restart limit test later expects it to be 1
        // still.
        QCOMPARE(after.restartCount, 1);
        // The old identifier is forgotten: looking it up gives an empty entry.
        QVERIFY(OVPluginManager::instance()->getPluginCode(before.pluginUUID).pluginUUID.isEmpty());
        QVERIFY(logContains("restartPlugin"));
    }

    void loadingARunningPluginReplacesIt()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        const PluginCode before = entryOf(nativeName);
        // Taken before the reload, since the entry will then belong to another process.
        const qint64 oldPid = before.process->processId();
        manager->loadPlugin(plugins + "/" + nativeName);
        QVERIFY(waitForRegistered(nativeName, before.pluginUUID));
        int entries = 0;
        for (const PluginCode &entry : manager->getAllPluginCode())
            entries += entry.fileName == nativeName ? 1 : 0;
        // The new start takes the place of the old entry; the list of installed plugins below must
        // not gain a second one either.
        QCOMPARE(entries, 1);
        int pairs = 0;
        for (const auto &pair : manager->getThirdPartyPluginsData())
            pairs += pair.first == nativeName ? 1 : 0;
        QCOMPARE(pairs, 1);
        // The old process may take a moment to end, so this check is repeated until it passes or
        // times out.
        QTRY_VERIFY(!processExists(oldPid));
    }

    // Starts held while the window is built: filed at once, started at the release, and a program
    // that cannot start is said once and unfiled then.
    void heldStartsBeginAtTheRelease()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        const QString waiting = "com.test.held.ovPlugin";
        const QString broken = "com.test.badinterpreter.ovPlugin";
        writeManifest(plugins + "/" + waiting, {{"CodePath", "plugin.js"}});
        QVERIFY(QFile::copy(ORVANE_TEST_SOURCE_DIR "/tools/pluginpeer.js", plugins + "/" + waiting + "/plugin.js"));
        writeManifest(plugins + "/" + broken, {{"CodePath", "plugin"}});
        // The file exists and can be made executable, so the failure shows only when the system
        // tries to run it and finds no interpreter.
        writeFile(plugins + "/" + broken + "/plugin", "#!/nonexistent/interpreter\n");

        manager->holdProcessStarts();
        manager->loadPlugin(plugins + "/" + waiting);
        manager->loadPlugin(plugins + "/" + broken);
        // The process object exists as soon as the plugin is loaded, but it is not started while
        // starts are held.
        QVERIFY(entryOf(waiting).process);
        QCOMPARE(entryOf(waiting).process->state(), QProcess::NotRunning);
        QVERIFY(entryOf(broken).process);
        QTest::qWait(200);
        QVERIFY(!entryOf(waiting).registered);

        const qsizetype before = logLines.size();
        manager->startHeldProcesses();
        QVERIFY(waitForRegistered(waiting));
        // The failed start removes the entry instead of leaving it for the watchdog to retry.
        QTRY_VERIFY(entryOf(broken).pluginUUID.isEmpty());
        const QStringList lines = logLines.mid(before);
        // Looks only at lines logged since the release; exactly one may name the broken plugin and
        // say that it did not start.
        QCOMPARE(lines.filter(broken).filter("did not start").size(), 1);
        // Later starts are not held.
        const PluginCode first = entryOf(waiting);
        manager->loadPlugin(plugins + "/" + waiting);
        QVERIFY(waitForRegistered(waiting, first.pluginUUID));
        // Removes the plugin, so that the following tests find only the ones they expect.
        manager->onUninstallPlugin(waiting, plugins);
    }

    // While the window is built, as many plugins as asked start at once and connect, but are heard
    // only once the server lets their connections in; the others start at the release.
    void earlyStartsAreHeardOnceConnectionsAreReleased()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        OVPluginServer *server = OVPluginServer::instance();
        const QString early = "com.test.early.ovPlugin";
        const QString late = "com.test.late.ovPlugin";
        for (const QString &name : {early, late}) {
            writeManifest(plugins + "/" + name, {{"CodePath", "plugin.js"}});
            QVERIFY(QFile::copy(ORVANE_TEST_SOURCE_DIR "/tools/pluginpeer.js", plugins + "/" + name + "/plugin.js"));
        }

        // The plugins from earlier tests are connected already, so a new connection shows as a
        // rise above this number.
        const int connected = connectionsTo(server->getServerPort());
        QVERIFY(connected >= 0);
        server->holdConnections();
        // The argument is how many plugins may still start at once: with 1 the first one loaded
        // runs and the second is held.
        manager->holdProcessStarts(1);
        manager->loadPlugin(plugins + "/" + early);
        manager->loadPlugin(plugins + "/" + late);
        QVERIFY(entryOf(early).process);
        // Starting and Running both count; which of the two is seen here depends on timing.
        QVERIFY(entryOf(early).process->state() != QProcess::NotRunning);
        QCOMPARE(entryOf(late).process->state(), QProcess::NotRunning);
        // The early one has connected and sent its registration: nobody hears it yet.
        QVERIFY(QTest::qWaitFor([&] { return connectionsTo(server->getServerPort()) > connected; }, 15000));
        // Leaves time for the registration to be sent and, if connections were not held, to be
        // handled.
        QTest::qWait(300);
        QVERIFY(!entryOf(early).registered);

        server->releaseConnections();
        QVERIFY(waitForRegistered(early));
        // Connections and process starts are held separately: letting connections in does not
        // start the late plugin.
        QCOMPARE(entryOf(late).process->state(), QProcess::NotRunning);
        manager->startHeldProcesses();
        QVERIFY(waitForRegistered(late));
        manager->onUninstallPlugin(early, plugins);
        manager->onUninstallPlugin(late, plugins);
    }

    void pluginEndingAtOnceStopsAfterTheRestartLimit()
    {
        MonitorPluginProgressTool *watchdog = MonitorPluginProgressTool::instance();
        // The watchdog only reports by signal; the manager does the restarting and keeps the
        // count.
        connect(watchdog, &MonitorPluginProgressTool::sigPluginProgressNeedToRestart, OVPluginManager::instance(),
                &OVPluginManager::restartPlugin);
        watchdog->setInterval(10);
        // The second call finds the watchdog running already and must leave it so.
        watchdog->startThread();
        watchdog->startThread();
        // At the limit the plugin's entry is dropped, which is what ends the restarts.
        QVERIFY(QTest::qWaitFor([this] { return entryOf(quitName).pluginUUID.isEmpty(); }, 20000));
        QVERIFY(logContains(QString("The plugin \"%1\" was restarted 50 times; it stays stopped").arg(quitName)));
        // At one look every 10 ms this covers many more looks, none of which may bring the plugin
        // back.
        QTest::qWait(300);
        QVERIFY(entryOf(quitName).pluginUUID.isEmpty());
        // The first start and fifty restarts, each one a process that ran.
        QFile starts(plugins + "/" + quitName + "/starts.log");
        QVERIFY(starts.open(QIODevice::ReadOnly));
        // One first start plus 50 restarts gives 51 lines. A restart counted without a process
        // having run would leave fewer.
        QCOMPARE(starts.readAll().count("start\n"), 51);
        // The registered plugins were never reported.
        QCOMPARE(entryOf(nodeName).restartCount, 1);
    }

    // Without Node.js on the PATH a script plugin cannot start: one clear line, and no retries.
    void missingNodeIsSaidOnce()
    {
        const QString name = "com.test.nonode.ovPlugin";
        writeManifest(plugins + "/" + name, {{"CodePath", "plugin.js"}});
        writeFile(plugins + "/" + name + "/plugin.js", "process.exit(0);\n");
        const QByteArray path = qgetenv("PATH");
        // A folder without a node program in it, so the search for Node.js finds nothing.
        qputenv("PATH", QFile::encodeName(TestEnvironment::instance().home()));
        const qsizetype before = logLines.size();
        OVPluginManager::instance()->loadPlugin(plugins + "/" + name);
        QTest::qWait(1500); // the watchdog looks every 10 ms
        // Put back before the checks, because a failing check leaves the function at once and
        // would leave later tests without a usable PATH.
        qputenv("PATH", path);
        const QStringList lines = logLines.mid(before);
        // Both texts have to be in the same line, so other messages about the plugin do not count.
        const qsizetype said = std::count_if(lines.cbegin(), lines.cend(), [&](const QString &line) {
            return line.contains(name) && line.contains("did not start");
        });
        QVERIFY2(said == 1, qPrintable(lines.join('\n')));
        QVERIFY2(lines.filter("Node.js").size() >= 1, qPrintable(lines.join('\n')));
        // The watchdog from the restart limit test is still running and must not try this plugin
        // again.
        QVERIFY(lines.filter("restartPlugin").isEmpty());
    }

    void uninstallStopsTheProcess()
    {
        const PluginCode entry = entryOf(nodeName);
        const qint64 pid = entry.process->processId();
        // A longer name that begins with the installed one: names must match in full, or this call
        // would stop the wrong plugin.
        OVPluginManager::instance()->onUninstallPlugin(nodeName + "2", plugins);
        QVERIFY(processExists(pid));
        OVPluginManager::instance()->onUninstallPlugin(nodeName, plugins);
        QVERIFY(entryOf(nodeName).pluginUUID.isEmpty());
        // There is no wait before this check: the uninstall returns only after the process has
        // ended and been collected.
        QVERIFY(!processExists(pid));
        // The watchdog is still looking every 10 ms and must not take the uninstalled plugin for
        // one that died.
        QTest::qWait(200);
        QVERIFY(entryOf(nodeName).pluginUUID.isEmpty());
    }

    void watchdogReleaseEndsTheThread()
    {
        MonitorPluginProgressTool *watchdog = MonitorPluginProgressTool::instance();
        // Holds only after the restart limit test, which started the thread.
        QVERIFY(watchdog->isRunning());
        QElapsedTimer timer;
        timer.start();
        MonitorPluginProgressTool::release();
        QVERIFY(timer.elapsed() < 1000);
        // A new one that never started is released at once.
        QVERIFY(!MonitorPluginProgressTool::instance()->isRunning());
        timer.restart();
        MonitorPluginProgressTool::release();
        QVERIFY(timer.elapsed() < 100);
    }

    void themesListedOldestFirst()
    {
        const QString themes = TestEnvironment::instance().appData() + "/Theme";
        // Created in the order b, a, c, so that the order of creation differs from the order of
        // the names. The last one has a different ending and must not be listed.
        for (const QString name : {"b.zembralTheme", "a.zembralTheme", "c.zembralTheme", "d.otherTheme"}) {
            writeManifest(themes + "/" + name, {{"Name", name}});
            // Keeps the creation times apart, so that sorting by them has one possible result.
            QTest::qWait(20);
        }
        // Not every file system records when a folder was created; where it is unknown, the order
        // by name is expected instead.
        const bool birthTimes = QFileInfo(themes + "/b.zembralTheme").birthTime().isValid();
        OVPluginManager *manager = OVPluginManager::instance();
        QStringList names;
        for (const auto &pair : manager->getThemePluginsData())
            names.append(pair.first);
        QCOMPARE(names, birthTimes ? QStringList({"b.zembralTheme", "a.zembralTheme", "c.zembralTheme"})
                                   : QStringList({"a.zembralTheme", "b.zembralTheme", "c.zembralTheme"}));
        // Scanned once: a theme loaded again is listed again, a new folder is not picked up.
        writeManifest(themes + "/e.zembralTheme", {{"Name", "e"}});
        QCOMPARE(manager->loadThemePlugin(themes + "/a.zembralTheme").first, QString("a.zembralTheme"));
        // The three themes of the scan plus "a" once more. The folder "e", created after the scan,
        // is missing.
        QCOMPARE(manager->getThemePluginsData().size(), 4);
        // A folder that does not exist gives a pair with an empty name.
        QVERIFY(manager->loadThemePlugin(themes + "/missing.zembralTheme").first.isEmpty());
    }

    void startCrashRecoveryMovesOnlyInstalledFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("moved");
        const QString appData = TestEnvironment::instance().appData();
        QTest::newRow("plugin") << appData + "/plugins/com.test.crash.ovPlugin" << true;
        QTest::newRow("theme") << appData + "/Theme/crash.zembralTheme" << true;
        QTest::newRow("outside") << TestEnvironment::instance().home() + "/Documents/important" << false;
        // The text begins with the plugins folder, but ".." leads to a folder beside it, so
        // comparing the start of the path alone is not enough.
        QTest::newRow("escaping") << appData + "/plugins/../settings-kept" << false;
        // Only folders inside the plugins folder may be moved; moving the folder itself would take
        // all the plugins away.
        QTest::newRow("plugins folder itself") << appData + "/plugins" << false;
    }
    void startCrashRecoveryMovesOnlyInstalledFolders()
    {
        QFETCH(QString, folder);
        QFETCH(bool, moved);
        // The folder has to exist, or a refused move could not be told from one with nothing to
        // move.
        QVERIFY(QDir().mkpath(folder));
        // Records the folder as the one being loaded, which recover() then finds as it would after
        // a crash.
        Utilities::updateLoadingErrorInfo(folder);
        const QString target = PluginStartRecovery::recover();
        // recover() returns the new place of the folder, or an empty string if it left the folder
        // alone.
        QCOMPARE(!target.isEmpty(), moved);
        QCOMPARE(QFileInfo::exists(folder), !moved);
        if (moved)
            QVERIFY(target.startsWith(TestEnvironment::instance().appData() + "/quarantine/"));
        // The record is cleared whether or not the folder was moved, so the second call below
        // finds nothing to do.
        QVERIFY(Utilities::getLoadingErrorInfo().isEmpty());
        QVERIFY(PluginStartRecovery::recover().isEmpty());
    }

    // An empty second column means that the option is refused and nothing is passed to Node.js.
    void debugOption_data()
    {
        QTest::addColumn<QString>("debug");
        QTest::addColumn<QString>("accepted");
        QTest::newRow("inspect") << "--inspect" << "--inspect";
        QTest::newRow("inspect-brk") << "--inspect-brk" << "--inspect-brk";
        QTest::newRow("loopback port") << "--inspect=127.0.0.1:9229" << "--inspect=127.0.0.1:9229";
        // With only a port, Node.js listens on the loopback address, so this is as narrow as
        // naming 127.0.0.1.
        QTest::newRow("port only") << "--inspect-brk=9230" << "--inspect-brk=9230";
        QTest::newRow("all addresses") << "--inspect=0.0.0.0:9229" << "";
        QTest::newRow("other option") << "--require=/tmp/x.js" << "";
        // The first part alone would be accepted; the text as a whole is refused because it brings
        // a second option.
        QTest::newRow("two options") << "--inspect --eval=1" << "";
    }
    void debugOption()
    {
        QFETCH(QString, debug);
        QFETCH(QString, accepted);
        QCOMPARE(PluginLaunchRules::acceptedDebugArgument(debug), accepted);
    }

    void launchTexts()
    {
        QVERIFY(PluginLaunchRules::isAcceptedRuntimeVersion("20.11"));
        // Slashes and dots could lead out of a folder if the version became part of a path.
        QVERIFY(!PluginLaunchRules::isAcceptedRuntimeVersion("20/../../bin/sh"));
        const QString json = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"v", "it's \"a\\b\""}}).toJson(QJsonDocument::Compact));
        QCOMPARE(PluginLaunchRules::infoArgument(json), QString("{\"v\":\"it\\u0027s \\\"a\\\\b\\\"\"}"));
        // Inside a single-quoted JavaScript string this decodes back to the JSON.
        QCOMPARE(PluginLaunchRules::javaScriptArgument(json), QString("{\"v\":\"it\\u0027s \\\\\"a\\\\\\\\b\\\\\"\"}"));
    }

    // The "same" row shows the application's own version, 3.10.204, which the others are compared
    // with; changing that version means changing these rows.
    void versionRequirements_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<bool>("met");
        QTest::newRow("empty") << "" << true;
        // Fields are compared as numbers: 9 is less than 10, although "3.9" sorts after "3.10" as
        // text.
        QTest::newRow("older") << "3.9" << true;
        QTest::newRow("same") << "3.10.204" << true;
        QTest::newRow("newer field") << "3.10.205" << false;
        QTest::newRow("newer major") << "4" << false;
        // A field of -1 ends the comparison, so the 999 after it is not looked at.
        QTest::newRow("stops at -1") << "3.-1.999" << true;
    }
    void versionRequirements()
    {
        QFETCH(QString, minimum);
        QFETCH(bool, met);
        QCOMPARE(OVPluginManager::isSoftwareVersionMeetRequirements(minimum), met);
    }
};

ORVANE_TEST_MAIN(TestPluginLifecycle)
#include "tst_pluginlifecycle.moc"
