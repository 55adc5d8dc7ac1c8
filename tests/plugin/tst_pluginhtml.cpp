/*
 * Loads a small HTML plugin from the application data folder into a hidden web view and follows it
 * through registration, sleep and wake. The page reports what it received through log messages
 * starting with "info:" or "got:", which the tests collect with a signal spy on the server. The
 * manager's entry is fetched anew for each check, because a reload changes its identifier, socket
 * and view. The wake test needs the plugin that the registration test loaded.
 */
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "pluginserverfixture.h"
#include "testenvironment.h"

#include <QDir>
#include <QJsonDocument>

// An HTML plugin in a hidden web view: it registers through its connect function, receives the
// registration information unchanged, and is reloaded after the computer wakes.
class TestPluginHtml : public QObject
{
    Q_OBJECT

private:
    const QString folderName = "com.test.html.ovPlugin";
    QString folder;

    // Looks the entry up by folder name, since the identifier changes with a reload. When nothing
    // is filed it returns a default entry, so callers can test its fields without a separate
    // check.
    static PluginCode htmlEntry()
    {
        const QHash<QString, PluginCode> entries = OVPluginManager::instance()->getAllPluginCode();
        for (const PluginCode &entry : entries) {
            if (entry.fileName == "com.test.html.ovPlugin")
                return entry;
        }
        return {};
    }
    // Returns the matching messages without their prefix: "got:systemDidWakeUp" becomes
    // "systemDidWakeUp" for the prefix "got:".
    static QStringList messagesStartingWith(const QSignalSpy &spy, const QString &prefix)
    {
        QStringList found;
        for (const QList<QVariant> &arguments : spy) {
            if (arguments.at(0).toString().startsWith(prefix))
                found.append(arguments.at(0).toString().mid(prefix.size()));
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the CTest entry runs under xvfb-run)");
        folder = TestEnvironment::instance().appData() + "/plugins/" + folderName;
        QVERIFY(QDir().mkpath(folder));
        // QFile::copy does not overwrite, so this also fails if the folder already holds one of
        // the files.
        for (const char *name : {"index.html", "manifest.json"})
            QVERIFY(QFile::copy(QString(ORVANE_TEST_SOURCE_DIR "/plugin/fixtures/htmlplugin/") + name,
                                folder + "/" + name));
        PluginServerFixture::server();
    }

    void cleanupTestCase()
    {
        OVPluginManager::release();
        OVPluginServer::release();
    }

    void pageRegistersWithTheInformationUnchanged()
    {
        // The spy must exist before the plugin is loaded, or the page's first message could be
        // missed.
        QSignalSpy logs(PluginServerFixture::server(), &OVPluginServer::sigPrintLog);
        OVPluginManager *manager = OVPluginManager::instance();
        manager->loadPlugin(folder);
        const PluginCode started = htmlEntry();
        QVERIFY(started.view);
        QVERIFY(!started.view->isVisible());
        // Asks for a fresh entry at each look; the copy in "started" would not show the later
        // registration.
        QVERIFY(QTest::qWaitFor([] { return htmlEntry().registered; }, 30000));
        QVERIFY(QTest::qWaitFor([&] { return !messagesStartingWith(logs, "info:").isEmpty(); }, 5000));

        const QString info = messagesStartingWith(logs, "info:").first();
        // The plugin's identifier (its folder name less ".ovPlugin") and its version, quotes and
        // backslash intact through the page's script call.
        const QJsonObject plugin{{"uuid", "com.test.html"}, {"version", "it's \"1\\2\""}};
        // Compares parsed objects, so the order of the keys does not matter, but an extra or
        // changed field fails.
        QCOMPARE(QJsonDocument::fromJson(info.toUtf8()).object().value("plugin").toObject(), plugin);
    }

    void wakeReloadsThePageWhichGetsOneWakeUp()
    {
        OVPluginServer *server = PluginServerFixture::server();
        OVPluginManager *manager = OVPluginManager::instance();
        const PluginCode before = htmlEntry();
        QSignalSpy logs(server, &OVPluginServer::sigPrintLog);

        server->setIsSleeping(true);
        manager->closeJsPlugins();
        // Closing the page drops its socket while the entry stays filed under the same identifier.
        QVERIFY(QTest::qWaitFor([] { return !htmlEntry().socket; }, 5000));
        QCOMPARE(htmlEntry().pluginUUID, before.pluginUUID);

        server->setIsSleeping(false);
        // No page is connected at this point, so the wake-up has to be delivered after the reload.
        server->systemDidWakeUp();
        // The second request arrives while the first reload is under way; it must not lead to a
        // second wake-up message.
        manager->reloadJSPlugins(true);
        manager->reloadJSPlugins(true);
        // The new identifier tells the reloaded page from the old entry.
        QVERIFY(QTest::qWaitFor([&] { return htmlEntry().registered && htmlEntry().pluginUUID != before.pluginUUID; },
                                30000));
        QVERIFY(QTest::qWaitFor([&] { return messagesStartingWith(logs, "got:").contains("systemDidWakeUp"); }, 5000));
        QTest::qWait(500);
        QCOMPARE(messagesStartingWith(logs, "got:").count("systemDidWakeUp"), 1);
        // A reload after waking does not count as a restart.
        QCOMPARE(htmlEntry().restartCount, before.restartCount);
        // The pointer in the old copy reads null once the old view has been destroyed, so this
        // shows that the reload left no second view behind.
        QVERIFY(!before.view);
    }
};

ORVANE_TEST_MAIN(TestPluginHtml)
#include "tst_pluginhtml.moc"
