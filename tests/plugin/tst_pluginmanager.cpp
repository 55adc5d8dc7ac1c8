/*
 * Exercises the plugin manager's table of started plugins, its manifest look-ups and its answers
 * on whether an action's plugin is gone, and checks the origin and download name rules, which need
 * no manager. The tests share one OVPluginManager instance and do not clear it, so entries and
 * manifests filed by one test are still there in the next; distinct uuids and action names keep
 * them apart. Qt Test runs the slots in declaration order, and the teardown test has to stay last
 * because it releases that instance.
 */
#include "downloadtarget.h"
#include "originpolicy.h"
#include "ovpluginmanager.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>

// The plugin table and its look-ups, and the small rules of the server: origins and download names.
class TestPluginManager : public QObject
{
    Q_OBJECT

private:
    static QJsonObject manifestWithAction(const QString &actionUUID)
    {
        return QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", actionUUID}}}}};
    }
    // Sets neither a process nor a page, which strayEntryLeavesTheTable relies on: such an entry
    // counts as one that cannot be restarted.
    static PluginCode startedEntry(const QString &uuid, const QString &codePath)
    {
        PluginCode entry;
        entry.pluginUUID = uuid;
        entry.codePath = codePath;
        return entry;
    }

private slots:
    void folderLookupDoesNotMatchASibling()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        const QString plugins = QDir::toNativeSeparators(Utilities::getAppDataLocation() + "/plugins");
        // The sibling is filed alone at first. Its path begins with the text of the folder asked
        // for, com.test.a.ovPlugin, so a plain prefix comparison would return it; the match has to
        // end at a folder boundary.
        manager->setPluginCode("SIBLING", startedEntry("SIBLING", plugins + "/com.test.a.ovPlugin2/bin/plugin.js"));
        QVERIFY(manager->getPluginCode(QString(), plugins + "/com.test.a.ovPlugin").pluginUUID.isEmpty());
        manager->setPluginCode("OWN", startedEntry("OWN", plugins + "/com.test.a.ovPlugin/bin/plugin.js"));
        QCOMPARE(manager->getPluginCode(QString(), plugins + "/com.test.a.ovPlugin").pluginUUID, QString("OWN"));
        QCOMPARE(manager->getPluginCode("com.test.a.ovPlugin", plugins).pluginUUID, QString("OWN"));
        // An empty folder is a prefix of every path, yet it must match nothing. A miss returns a
        // default entry, with an empty uuid and index -1, which a caller can test for.
        const PluginCode none = manager->getPluginCode(QString(), QString());
        QVERIFY(none.pluginUUID.isEmpty());
        QCOMPARE(none.index, -1);
    }

    void builtInPluginsAreSearchedFirst()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        // The user plugin is filed first, so a look-up that went by the order of filing would
        // return it and fail the check below.
        manager->addUserPlugin("com.test.user.ovPlugin", manifestWithAction("com.test.shared"));
        manager->addPrivatePlugin("com.test.builtin.ovPlugin", manifestWithAction("com.test.shared"));
        QVERIFY(manager->findPluginPathByUUID("com.test.shared").endsWith("/Resources/plugins/com.test.builtin.ovPlugin"));
        QVERIFY(manager->findPluginPathByUUID(QString()).isEmpty());
        QVERIFY(manager->findActionDataFromPluginByUUID("com.test.nobody").isEmpty());
        // Filing a plugin again replaces its manifest rather than adding a second one.
        manager->addUserPlugin("com.test.user.ovPlugin", manifestWithAction("com.test.renamed"));
        QVERIFY(manager->findPluginPathByUUID("com.test.renamed").endsWith("/plugins/com.test.user.ovPlugin"));
        QCOMPARE(manager->getThirdPartyPluginData("com.test.user.ovPlugin"), manifestWithAction("com.test.renamed"));
    }

    // Look-ups answered before a list changes are not answered again from the old lists.
    void lookUpsFollowChangesOfTheLists()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        manager->addUserPlugin("com.test.moving.ovPlugin", manifestWithAction("com.test.moving.first"));
        QVERIFY(manager->findPluginPathByUUID("com.test.moving.first").endsWith("/plugins/com.test.moving.ovPlugin"));
        manager->addUserPlugin("com.test.moving.ovPlugin", manifestWithAction("com.test.moving.second"));
        QVERIFY(manager->findPluginPathByUUID("com.test.moving.first").isEmpty());
        QCOMPARE(manager->findActionDataFromPluginByUUID("com.test.moving.second").value("UUID").toString(),
                 QString("com.test.moving.second"));
        // A built-in plugin filed later takes the action over.
        manager->addPrivatePlugin("com.test.moving.builtin.ovPlugin", manifestWithAction("com.test.moving.second"));
        // The user plugin still declares this action, so the new path shows that the built-in list
        // goes first, not that the other entry vanished.
        QVERIFY(manager->findPluginPathByUUID("com.test.moving.second")
                    .endsWith("/Resources/plugins/com.test.moving.builtin.ovPlugin"));
    }

    // Follows one connection through the table: filed, found by uuid and by pointer, swapped for
    // another, then cleared. An update names the socket it replaces and returns false when no
    // entry holds that socket any more.
    void socketsInTheTable()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        QWebSocket first;
        QWebSocket second;
        QVERIFY(!manager->setPluginWebSocket(QString(), &first));
        // No setPluginCode comes before this, so filing the socket has to create the entry and
        // mark it as registered.
        QVERIFY(manager->setPluginWebSocket("SOCKETS", &first));
        const PluginCode entry = manager->getPluginCode("SOCKETS");
        QVERIFY(entry.registered);
        QCOMPARE(entry.socket.data(), &first);
        QCOMPARE(manager->getPluginCode(QPointer<QWebSocket>(&first)).socket.data(), &first);
        QVERIFY(manager->updatePluginCodeSocket(&first, &second));
        QVERIFY(!manager->updatePluginCodeSocket(&first, nullptr));
        QVERIFY(manager->updatePluginCodeSocket(&second, nullptr));
        QVERIFY(!manager->getPluginCode("SOCKETS").socket);
    }

    // An entry with neither process nor page cannot be restarted: its closed connection removes it.
    void strayEntryLeavesTheTable()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        auto *socket = new QWebSocket;
        manager->setPluginCode("STRAY", startedEntry("STRAY", "/nowhere/plugin.js"));
        manager->setPluginWebSocket("STRAY", socket);
        QSignalSpy restarts(manager, &OVPluginManager::sigPluginNeedsRestart);
        QVERIFY(manager->removePluginCode(socket));
        QVERIFY(manager->getPluginCode("STRAY").pluginUUID.isEmpty());
        // Turns the event loop for 10 ms so that a restart posted for later would be counted too;
        // without it a count of zero would prove little.
        QTest::qWait(10);
        QCOMPARE(restarts.count(), 0);
    }

    void inspectorUUIDsAreIssued()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        const QString uuid = manager->issuePropertyInspectorUUID();
        QCOMPARE(uuid.size(), 32);
        QVERIFY(manager->isIssuedPropertyInspectorUUID(uuid));
        // SOCKETS was registered as a plugin by socketsInTheTable; being known to the table does
        // not make it an inspector uuid.
        QVERIFY(!manager->isIssuedPropertyInspectorUUID("SOCKETS"));
        QVERIFY(manager->getPluginUUID() != uuid);
    }

    void origins_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("allowed");
        // Programs that are not browsers usually send no Origin header, so an empty origin has to
        // pass for plugin processes to connect.
        QTest::newRow("none (a plugin process)") << QString() << true;
        QTest::newRow("null") << "null" << true;
        QTest::newRow("file page") << "file://" << true;
        QTest::newRow("web site") << "https://example.com" << false;
        QTest::newRow("loopback web page") << "http://127.0.0.1:8000" << false;
        QTest::newRow("own portal") << OriginPolicy::originOf(Utilities::getPortalBaseUrl()) << true;
        QTest::newRow("own portal, other port") << OriginPolicy::originOf(Utilities::getPortalBaseUrl()) + ":8443"
                                                << false;
        QTest::newRow("look-alike host") << "https://evil" + OriginPolicy::originOf(Utilities::getPortalBaseUrl()).mid(8)
                                         << false;
    }

    void origins()
    {
        QFETCH(QString, origin);
        QFETCH(bool, allowed);
        QCOMPARE(OriginPolicy::isAllowed(origin), allowed);
    }

    void downloadNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "file.zip" << "file.zip";
        QTest::newRow("parent folders") << "../../x" << "x";
        QTest::newRow("absolute") << "/etc/passwd" << "passwd";
        QTest::newRow("backslashes") << "..\\..\\y.txt" << "y.txt";
        // The last part is "..", which would lead out of the download folder when joined to it, so
        // the kept name is empty.
        QTest::newRow("dot dot") << "a/.." << "";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("folder only") << "dir/" << "";
    }

    void downloadNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        QCOMPARE(DownloadTarget::fileNamePart(name), kept);
    }

    void downloadNeverOverwrites()
    {
        QTemporaryDir dir;
        QCOMPARE(DownloadTarget::uniquePath(dir.path(), "a.tar.gz"), dir.filePath("a.tar.gz"));
        writeFile(dir.filePath("a.tar.gz"), "1");
        writeFile(dir.filePath("a.tar (1).gz"), "2");
        // The number goes before the last suffix and counts up past the names in use: a.tar.gz and
        // a.tar (1).gz exist, so the result is a.tar (2).gz.
        QCOMPARE(DownloadTarget::uniquePath(dir.path(), "a.tar.gz"), dir.filePath("a.tar (2).gz"));
        // QFile::exists follows links and returns false for a dangling one, so the link itself has
        // to be looked for. Taking the name as free would let a write go through the link to its
        // target.
        QVERIFY(QFile::link("/nonexistent", dir.filePath("dangling")));
        QCOMPARE(DownloadTarget::uniquePath(dir.path(), "dangling"), dir.filePath("dangling (1)"));
    }

    // Model and action decide together. The expected values rest on what pluginAvailability sets
    // up: the store cache offers the OBS plugin for VizezoPro and the store plugin for VizezoV3,
    // and of the user plugins it files one gets a folder on disk.
    void pluginAvailability_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("removed");
        QTest::newRow("no action") << "VizezoV3" << "" << false;
        QTest::newRow("an action no plugin declares") << "VizezoV3" << "com.test.nobody" << true;
        QTest::newRow("built-in OBS on a model without it") << "VizezoV3" << "com.test.obs.action" << true;
        QTest::newRow("built-in OBS the store offers for the model") << "VizezoPro" << "com.test.obs.action" << false;
        // The cache does not list this model either, yet the plugin counts as present: the store's
        // list takes the built-in OBS plugin away from some models and not from others.
        QTest::newRow("built-in OBS on another model") << "Orvane[TavrikSV3]" << "com.test.obs.action" << false;
        QTest::newRow("another built-in plugin") << "VizezoV3" << "com.test.page.action" << false;
        QTest::newRow("store plugin offered for the model") << "VizezoV3" << "com.test.store.action" << false;
        QTest::newRow("store plugin not offered for the model") << "Orvane[TavrikSV3]" << "com.test.store.action"
                                                                << true;
        // Neither this plugin nor the next is in the store cache and both have a manifest filed,
        // so the folder on disk decides.
        QTest::newRow("user plugin still installed") << "VizezoV3" << "com.test.installed.action" << false;
        QTest::newRow("user plugin deleted") << "VizezoV3" << "com.test.deleted.action" << true;
    }

    void pluginAvailability()
    {
        QFETCH(QString, model);
        QFETCH(QString, action);
        QFETCH(bool, removed);
        OVPluginManager *manager = OVPluginManager::instance();
        QJsonObject privateManifest = manifestWithAction("com.test.obs.action");
        privateManifest.insert("PrivateAPI", true);
        manager->addPrivatePlugin("com.verrow.orvane.obsstudio.ovPlugin", privateManifest);
        privateManifest.insert("Actions", manifestWithAction("com.test.page.action").value("Actions"));
        manager->addPrivatePlugin("com.verrow.orvane.page.ovPlugin", privateManifest);
        manager->addUserPlugin("com.test.store.ovPlugin", manifestWithAction("com.test.store.action"));
        manager->addUserPlugin("com.test.installed.ovPlugin", manifestWithAction("com.test.installed.action"));
        manager->addUserPlugin("com.test.deleted.ovPlugin", manifestWithAction("com.test.deleted.action"));
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/com.test.installed.ovPlugin"));
        writeFile(Utilities::getOrvaneStoreCachePath() + "/StoreCache.json",
                  R"({"plugins":[{"fileName":"com.verrow.orvane.obsstudio.ovPlugin","device":["VizezoPro"]},)"
                  R"({"fileName":"com.test.store.ovPlugin","device":["VizezoV3"]}]})");
        QCOMPARE(OVPluginManager::isPluginRemoved(model, action), removed);
    }

    // The answers come from memory, yet follow the store cache and the plugins folder as soon as
    // they change on disk, without an event loop turning in between.
    void pluginAvailabilityFollowsTheDisk()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        manager->addUserPlugin("com.test.follow.ovPlugin", manifestWithAction("com.test.follow.action"));
        manager->addUserPlugin("com.test.listed.ovPlugin", manifestWithAction("com.test.listed.action"));
        const QString cache = Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
        const QString folder = Utilities::getOrvanePluginsPath() + "/com.test.follow.ovPlugin";
        QVERIFY(QDir().mkpath(folder));
        writeFile(cache, R"({"plugins":[{"fileName":"com.test.listed.ovPlugin","device":["VizezoV3"]}]})");
        // These two answers give the manager something to remember. The first rests on the
        // plugin's folder, the second on the store cache, as that plugin has no folder.
        QVERIFY(!OVPluginManager::isPluginRemoved("VizezoV3", "com.test.follow.action"));
        QVERIFY(!OVPluginManager::isPluginRemoved("VizezoV3", "com.test.listed.action"));

        // The model name is one character longer than before, so the size of the file changes as
        // well, and a check by size can notice it even when both writes fall in the same tick of
        // the file time.
        writeFile(cache, R"({"plugins":[{"fileName":"com.test.listed.ovPlugin","device":["VizezoPro"]}]})");
        QVERIFY(OVPluginManager::isPluginRemoved("VizezoV3", "com.test.listed.action"));
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(OVPluginManager::isPluginRemoved("VizezoV3", "com.test.follow.action"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!OVPluginManager::isPluginRemoved("VizezoV3", "com.test.follow.action"));
        QVERIFY(QFile::remove(cache));
        QVERIFY(OVPluginManager::isPluginRemoved("VizezoV3", "com.test.listed.action"));
    }

    // A manifest filed again answers for its own actions at once.
    void pluginAvailabilityFollowsTheManifests()
    {
        OVPluginManager *manager = OVPluginManager::instance();
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/com.test.refiled.ovPlugin"));
        manager->addUserPlugin("com.test.refiled.ovPlugin", manifestWithAction("com.test.refiled.old"));
        QVERIFY(!OVPluginManager::isPluginRemoved("VizezoV3", "com.test.refiled.old"));
        // Asked before a manifest declares it, so that a remembered "removed" would show up as
        // wrong after the refiling.
        QVERIFY(OVPluginManager::isPluginRemoved("VizezoV3", "com.test.refiled.new"));
        manager->addUserPlugin("com.test.refiled.ovPlugin", manifestWithAction("com.test.refiled.new"));
        QVERIFY(OVPluginManager::isPluginRemoved("VizezoV3", "com.test.refiled.old"));
        QVERIFY(!OVPluginManager::isPluginRemoved("VizezoV3", "com.test.refiled.new"));
    }

    // Tearing down closes every connection; a close handled during the walk must not break it.
    void teardownClosesEveryConnection()
    {
        QWebSocketServer listener("test", QWebSocketServer::NonSecureMode);
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        OVPluginManager *manager = OVPluginManager::instance();
        QList<QPointer<QWebSocket>> clients;
        for (int i = 0; i < 3; ++i) {
            auto *client = new QWebSocket;
            client->open(QUrl(QString("ws://127.0.0.1:%1").arg(listener.serverPort())));
            // The handshake needs the event loop, which QTRY_VERIFY turns; before it is done
            // nextPendingConnection returns null.
            QTRY_VERIFY(listener.hasPendingConnections());
            QWebSocket *accepted = listener.nextPendingConnection();
            const QString uuid = QString("TEARDOWN%1").arg(i);
            manager->setPluginCode(uuid, startedEntry(uuid, "/x/plugin.js"));
            manager->setPluginWebSocket(uuid, accepted);
            // Closing re-enters the table, as the server does when a connection ends.
            connect(accepted, &QWebSocket::disconnected, manager,
                    [manager, accepted] { manager->removePluginCode(accepted); }, Qt::DirectConnection);
            clients.append(client);
        }
        // A close can emit disconnected at once, and the direct connection then calls
        // removePluginCode while the release is still walking the table. A walk over the live
        // container would lose its place there.
        OVPluginManager::release();
        QVERIFY(OVPluginManager::isInstancePointerRelease());
        QVERIFY(!OVPluginManager::instance());
        // While a manager exists an empty action is not removed, as the "no action" row shows;
        // without one the answer is true even for that.
        QVERIFY(OVPluginManager::isPluginRemoved("VizezoV3", QString()));
        for (const auto &client : clients)
            QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
        // The clients have no parent, so the test owns them. They have to outlive the wait above,
        // which reads their state.
        qDeleteAll(clients);
    }
};

ORVANE_TEST_MAIN(TestPluginManager)
#include "tst_pluginmanager.moc"
