/*
 * Plays the store page's part over a real WebSocket on this machine and checks what the store
 * answers, asks the user, signals and writes to disk. One store object lives through the whole
 * run, while each test gets a new page peer, a reset device model and no cache file. A typical
 * test sends a request, lets a message box watcher answer the question, and collects the replies
 * through a helper that ends with a fresh "hello" as a marker. The last two tests call the address
 * check and the percentage calculation directly, without using the peer.
 */
#include "configfile.h"
#include "messageboxwatch.h"
#include "ovcoreconfiguration.h"
#include "ovstore.h"
#include "storecontent.h"
#include "storepagepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "urlrecorder.h"
#include "utilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// The cache file that tests plant before a request and read back after it; init() deletes it so
// that no records pass from one test to the next.
QString cachePath()
{
    return Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
}

// The payload of an item request. The item's file name is not sent separately: the store takes it
// from the end of the url.
QJsonObject titled(const QString &url, const QString &title)
{
    return {{"url", url}, {"title", title}};
}

// Turns messages into "event/module" strings such as "uninstall/plugins", in order of arrival and
// with repeats kept, so one comparison checks order, number and module together.
QStringList eventsOf(const QList<QJsonObject> &messages)
{
    QStringList events;
    for (const QJsonObject &message : messages)
        events.append(message.value("orvaneStoreEvent").toString() + '/' + message.value("orvaneStoreModule").toString());
    return events;
}
}

// The store page's side of the store window without a web view: the server, who is heard, and what
// each request answers.
class TestStorePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<OVStore> m_store;
    // Replaced in init(), so the messages it has gathered belong to the running test.
    std::unique_ptr<StorePagePeer> m_page;

    // The page's messages other than "hello" since the test began, once at least count of them came
    // and then a "hello" asked for after them: a request answers only after its question box closed,
    // and other messages are handled while the box is open.
    QList<QJsonObject> answers(int count = 0)
    {
        // Reads the peer's list anew at each call, which lets the wait below poll it and the final
        // return include what came in meanwhile.
        const auto others = [this] {
            QList<QJsonObject> found;
            for (const QJsonObject &message : m_page->messages()) {
                if (message.value("orvaneStoreEvent").toString() != "hello")
                    found.append(message);
            }
            return found;
        };
        // With a count of 0 this holds at once and the "hello" round trip does the waiting. On a
        // timeout the messages so far are returned, so the caller's comparison fails and shows
        // what did arrive.
        if (!QTest::qWaitFor([&] { return others().size() >= count; }, 10000))
            return others();
        // Counted before sending: the wait below must end on the reply to this registration, not
        // on a "hello" already received.
        const int hellos = int(m_page->messages("hello").size());
        // Registering again on the same connection is allowed and is answered with a new "hello",
        // built from the state at that moment. Tests that inspect the "hello" rely on this too.
        m_page->send("plugins", "registerIndex", QJsonObject{{"token", m_store->pageToken()}});
        m_page->waitFor("hello", hellos + 1);
        return others();
    }

private slots:
    void initTestCase()
    {
        // Set before the store is built; the "hello" must later report this same value as its
        // softwareUUID.
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        // Tests write the cache file straight into this folder, so it has to exist first.
        QDir().mkpath(Utilities::getOrvaneStoreCachePath());
        m_store = std::make_unique<OVStore>();
    }

    // Runs before each test and each data row, so a row that changes the device or the cache does
    // not affect the next one.
    void init()
    {
        Utilities::saveCurrentDevice("TavrikV3");
        QFile::remove(cachePath());
        // The new peer is built before the old one is destroyed, and its registration then takes
        // over from whatever page the previous test left.
        m_page = std::make_unique<StorePagePeer>();
        // The server may still be moving to another port.
        QVERIFY(QTest::qWaitFor([this] { return m_page->connectAndRegister(m_store->getServerPort(), m_store->pageToken()); },
                                15000));
        // Drops the "hello" of this registration, so counts in the tests start from zero.
        m_page->clear();
    }

    void cleanupTestCase() { m_store.reset(); }

    // The expected language comes from the same lookup the program offers, except for the one
    // model that must get "en" whatever that lookup returns.
    void helloTellsThePage_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("cache");
        QTest::addColumn<QString>("language");
        QTest::newRow("a model, a cache") << "TavrikV3" << true << Utilities::getTranslatedFileName("HEMBRAST");
        QTest::newRow("Gastrel_Kestor15 is English") << "Gastrel_Kestor15" << true << "en";
        QTest::newRow("no cache file") << "TavrikV3" << false << Utilities::getTranslatedFileName("HEMBRAST");
    }
    void helloTellsThePage()
    {
        QFETCH(QString, model);
        QFETCH(bool, cache);
        QFETCH(QString, language);
        // The page registered in init() under the other model, so the value must be read when the
        // "hello" is made, not when the store or the connection was.
        Utilities::saveCurrentDevice(model);
        // "kept" is no list of items: it shows that the page gets the whole file, including keys
        // outside the store's modules.
        const QJsonObject content{{"icons", QJsonArray{QJsonObject{{"title", "Shiny"}, {"fileName", "s"}}}}, {"kept", 1}};
        if (cache)
            writeFile(cachePath(), QJsonDocument(content).toJson());
        // Besides checking that nothing else was sent, this call requests the "hello" examined
        // below.
        QVERIFY(answers().isEmpty());
        const QJsonObject hello = m_page->messages("hello").last().value("payload").toObject();
        QCOMPARE(hello.value("device").toString(), model);
        QCOMPARE(hello.value("softwareUUID").toString(), QString("HEMBRAST"));
        QCOMPARE(hello.value("version").toString(), QString("3.10.204.0814"));
        QCOMPARE(hello.value("language").toString(), language);
        QCOMPARE(hello.value("platform").toString(), QSysInfo::productType());
        QCOMPARE(hello.value("platformVersion").toString(), QSysInfo::kernelVersion());
        QCOMPARE(hello.value("orvaneStoreCachePath").toString(), cachePath());
        // The cache travels as a string of compact JSON, although the file was written indented.
        // Without a file the string is empty.
        QCOMPARE(hello.value("orvaneStoreCacheData").toString(),
                 cache ? QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)) : QString());
        QVERIFY(!hello.contains("title"));
    }

    // The page is given the store's address only when it names a server: a build's placeholder on
    // ".invalid" is no store, and the page says so instead of blaming the network.
    void helloNamesTheStoreOnlyWhenThereIsOne_data()
    {
        QTest::addColumn<QString>("setting"); // empty: none written
        QTest::addColumn<QString>("address");
        QTest::newRow("the build's placeholder") << "" << "";
        QTest::newRow("a local test store") << "http://127.0.0.1:8000/store/" << "http://127.0.0.1:8000/store/";
        QTest::newRow("a store on the web") << "https://store.example.org/" << "https://store.example.org/";
        // Host names ignore case, so the mixed-case spelling must count as ".invalid" as well.
        QTest::newRow("another host under .invalid") << "https://store.Example.INVALID/" << "";
    }
    // The setting is changed after init() registered the page, so the address has to be looked up
    // for each "hello".
    void helloNamesTheStoreOnlyWhenThereIsOne()
    {
        QFETCH(QString, setting);
        QFETCH(QString, address);
        if (setting.isEmpty())
            QVERIFY(ConfigFile::remove("Services/StoreContentBaseUrl"));
        else
            QVERIFY(ConfigFile::setValue("Services/StoreContentBaseUrl", setting));
        QVERIFY(answers().isEmpty());
        const QJsonObject hello = m_page->messages("hello").last().value("payload").toObject();
        QCOMPARE(hello.value("contentBaseUrl").toString(), address);
        QVERIFY(ConfigFile::remove("Services/StoreContentBaseUrl"));
    }

    // A page is heard once its "registerIndex" carried the run's token; a newer one takes its place.
    void onlyTheRegisteredPageIsHeard()
    {
        QSignalSpy shown(m_store.get(), &OVStore::sigShowOrvane);
        StorePagePeer stranger;
        // Opened by hand, because the stranger has to speak with a wrong token before it registers
        // properly.
        stranger.socket().open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_store->getServerPort())));
        QTRY_COMPARE(stranger.socket().state(), QAbstractSocket::ConnectedState);
        stranger.send("plugins", "registerIndex", QJsonObject{{"token", "not the token"}});
        stranger.send("plugins", "showOrvane", {});
        QVERIFY(stranger.connectAndRegister(m_store->getServerPort(), m_store->pageToken()));
        // One "hello" for two registrations: the wrong token got no reply, and the "showOrvane"
        // sent after it raised no signal.
        QCOMPARE(stranger.messages("hello").size(), 1);
        QCOMPARE(shown.size(), 0);
        stranger.send("plugins", "showOrvane", {});
        QTRY_COMPARE(shown.size(), 1);
        // The first page comes back and the second is no longer heard.
        QVERIFY(m_page->connectAndRegister(m_store->getServerPort(), m_store->pageToken()));
        stranger.send("plugins", "showOrvane", {});
        stranger.send("plugins", "registerIndex", QJsonObject{{"token", "not the token"}});
        // Either outcome will do: the replaced connection is gone, or it is still open but its
        // late registration got no second "hello".
        QTRY_VERIFY(!stranger.socket().isValid() || stranger.messages("hello").size() == 1);
        stranger.socket().close();
        // The round trip on the first page gives the store time to handle what the stranger sent,
        // before the signal count is checked to be still one.
        QVERIFY(answers().isEmpty());
        QCOMPARE(shown.size(), 1);
    }

    // One page is registered at a time: the one a newer page replaces is closed.
    void aNewerPageClosesTheOneItReplaces()
    {
        StorePagePeer newer;
        QVERIFY(newer.connectAndRegister(m_store->getServerPort(), m_store->pageToken()));
        QTRY_COMPARE(m_page->socket().state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(newer.socket().state(), QAbstractSocket::ConnectedState);
        newer.clear();
        // The page that remains registers a second time and must be answered: replacing the
        // registered page must not close a page that is merely repeating itself.
        newer.send("plugins", "registerIndex", QJsonObject{{"token", m_store->pageToken()}});
        QVERIFY(newer.waitFor("hello"));
    }

    void webSiteOriginIsRefused_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a web site") << "https://evil.example" << false;
        QTest::newRow("a local page") << "file://" << true;
        QTest::newRow("no origin") << "" << true;
    }
    void webSiteOriginIsRefused()
    {
        QFETCH(QString, origin);
        QFETCH(bool, accepted);
        // The constructor argument becomes the Origin header of the handshake, which is what the
        // server judges by.
        QWebSocket socket(origin);
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_store->getServerPort())));
        socket.open(request);
        // A refused handshake ends in the unconnected state, so leaving the connecting state
        // settles both kinds of row.
        QTRY_VERIFY(socket.state() != QAbstractSocket::ConnectingState);
        QCOMPARE(socket.state() == QAbstractSocket::ConnectedState, accepted);
    }

    // A port someone else holds: the server listens on another one half a second later.
    void takenPortMovesToAnother()
    {
        QTcpServer holder;
        // Port 0 lets the system pick a free port, so the test does not depend on a fixed number.
        QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
        OVStore store;
        QVERIFY(!store.startListen(holder.serverPort()));
        // The new port is already reported here, before the server listens on it; whoever reads it
        // early has to retry the connection, as init() does.
        QVERIFY(store.getServerPort() != holder.serverPort());
        QVERIFY(store.getServerPort() >= 1024);
        // Each try uses a new socket and blocks for at most 200 ms. Between tries qWaitFor runs
        // the event loop, which the store's delayed listen needs.
        QVERIFY(QTest::qWaitFor(
            [&] {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, store.getServerPort());
                return probe.waitForConnected(200);
            },
            10000));
        StorePagePeer page;
        QVERIFY(page.connectAndRegister(store.getServerPort(), store.pageToken()));
    }

    // Each request with the user's answer: what the page is told, and whether the user was asked.
    void requests_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("url");
        // The button is kept as an int in the table and turned back into a QMessageBox button in
        // the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("told");
        const int ok = QMessageBox::Ok;
        const int cancel = QMessageBox::Cancel;
        // The reply to a cancelled scene is "cancelInstallPlugin", not a scene event, and it
        // carries the module name the page sent, even an unfamiliar one.
        QTest::newRow("scene cancelled") << "requestInstallScenes" << "scenesOfMine" << "https://h/a.orvaneProfile"
                                         << cancel << 1 << QStringList{"cancelInstallPlugin/scenesOfMine"};
        QTest::newRow("plugin over http: refused before asking")
            << "requestInstallPlugin" << "plugins" << "http://h/a.ovPlugin.zip" << ok << 0
            << QStringList{"cancelInstallPlugin/plugins"};
        // Without its ".zip" ending this name is "..", the parent folder, so it must be refused
        // before it becomes a path.
        QTest::newRow("file name '...zip'") << "requestInstallPlugin" << "plugins" << "https://h/...zip" << ok << 0
                                            << QStringList{"cancelInstallPlugin/plugins"};
        // Without its ending this name is empty, and a path built from it would be the icons
        // folder itself.
        QTest::newRow("file name '.zip'") << "requestInstallIconPack" << "icons" << "https://h/.zip" << ok << 0
                                          << QStringList{"cancelInstallIconPack/icons"};
        QTest::newRow("a path ending in ..") << "requestDownloadAudio" << "sounds" << "https://h/a/.." << ok << 0
                                             << QStringList{"cancelDownloadAudio/sounds"};
        // The confirmation repeats the page's module "mine", while the "uninstall" that follows
        // names "plugins". The item need not be installed for the page to hear both.
        QTest::newRow("uninstall of a plugin not installed")
            << "requestUninstallPlugin" << "mine" << "https://h/none.ovPlugin.zip" << ok << 1
            << QStringList{"confirmUninstallPlugin/mine", "uninstall/plugins"};
        QTest::newRow("uninstall of '..'") << "requestUninstallIconPack" << "icons" << "https://h/...zip" << ok << 0
                                           << QStringList{"cancelUninstallIconPack/icons"};
        QTest::newRow("icon pack uninstall cancelled") << "requestUninstallIconPack" << "icons"
                                                       << "https://h/a.ovIconPack.zip" << cancel << 1
                                                       << QStringList{"cancelUninstallIconPack/icons"};
        // No reply is expected, so the row rests on the "hello" round trip to show that the
        // request was handled in silence.
        QTest::newRow("unknown event") << "requestEverything" << "plugins" << "https://h/a" << ok << 0 << QStringList();
    }
    void requests()
    {
        QFETCH(QString, event);
        QFETCH(QString, module);
        QFETCH(QString, url);
        QFETCH(int, answer);
        QFETCH(int, asked);
        QFETCH(QStringList, told);
        // Must exist before the request is sent: the question opens while answers() runs the event
        // loop.
        MessageBoxWatch boxes{QMessageBox::StandardButton(answer)};
        m_page->send(module, event, titled(url, "An item"));
        // The expected size is the least to wait for. A surplus message that arrives before the
        // closing "hello" is returned too and fails the comparison.
        QCOMPARE(eventsOf(answers(int(told.size()))), told);
        QCOMPARE(boxes.shown(), asked);
        if (asked)
            QVERIFY(boxes.texts().first().contains("An item"));
    }

    // A confirmed icon pack uninstall is recorded and reaches the main window with a plain name.
    void iconPackUninstallIsRecordedAndAnnounced()
    {
        // The record lists device "X" while the current model is the one set in init(): an
        // uninstall drops the record whatever devices it names.
        const QJsonObject entry{{"title", "Shiny"}, {"fileName", "Shiny.ovIconPack"}, {"device", QJsonArray{"X"}}};
        writeFile(cachePath(), QJsonDocument(QJsonObject{{"icons", QJsonArray{entry}}}).toJson());
        QSignalSpy uninstalled(m_store.get(), &OVStore::sigUninstallIconPack);
        MessageBoxWatch boxes(QMessageBox::Ok);
        m_page->send("icons", "requestUninstallIconPack", titled("https://h/Shiny.ovIconPack.zip", "Shiny"));
        QCOMPARE(eventsOf(answers(1)), QStringList{"confirmUninstallIconPack/icons"});
        QCOMPARE(uninstalled.size(), 1);
        // The url's last part "Shiny.ovIconPack.zip" loses ".zip" and becomes "Shiny.ovIconPack",
        // which is also the fileName the record is found by.
        QCOMPARE(uninstalled.first(), (QVariantList{"Shiny.ovIconPack", Utilities::getOrvaneIconsPath()}));
        QVERIFY(QJsonDocument::fromJson(readFile(cachePath())).object().value("icons").toArray().isEmpty());
    }

    // Deleting audio removes the downloaded file and the folder an archive was unpacked to, nothing else.
    void audioDeleteRemovesWhatTheDownloadBrought()
    {
        const QString audio = Utilities::getOrvaneAudioPath();
        QDir().mkpath(audio + "/rain");
        writeFile(audio + "/rain/drops.mp3", "drops");
        writeFile(audio + "/rain.zip", "zip");
        writeFile(audio + "/storm.mp3", "storm");
        MessageBoxWatch boxes(QMessageBox::Ok);
        // From "rain.zip" both the archive and the folder "rain" follow; storm.mp3 is there to
        // show that its neighbours stay.
        m_page->send("sounds", "requestDeleteAudio", titled("https://h/rain.zip", "Rain"));
        QCOMPARE(eventsOf(answers(1)), QStringList{"confirmDeleteAudio/sounds"});
        QVERIFY(!QFileInfo::exists(audio + "/rain"));
        QVERIFY(!QFileInfo::exists(audio + "/rain.zip"));
        QVERIFY(QFileInfo::exists(audio + "/storm.mp3"));
    }

    // "openUrl" opens web addresses only.
    void openUrlOpensWebAddressesOnly()
    {
        UrlRecorder opened;
        // All three schemes are caught, so an address that wrongly got through would be recorded
        // here instead of being opened by the desktop.
        for (const char *scheme : {"https", "file", "ftp"})
            QDesktopServices::setUrlHandler(scheme, &opened, "open");
        m_page->send("plugins", "openUrl", titled("file:///etc/passwd", ""));
        m_page->send("plugins", "openUrl", titled("ftp://h/file", ""));
        m_page->send("plugins", "openUrl", titled("  https://store.example/page  ", ""));
        // "openUrl" has no reply. The round trip lets the three requests be handled before the
        // recorder is checked.
        QVERIFY(answers().isEmpty());
        QTRY_COMPARE(opened.urls().size(), 1);
        // The spaces around the address are trimmed before it is opened.
        QCOMPARE(opened.urls().first(), QUrl("https://store.example/page"));
        // The handlers point at the local recorder, so they are taken off before it goes out of
        // scope.
        for (const char *scheme : {"https", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // A "downloadCompleted" naming a file the page's browser did not bring installs nothing, even when
    // an item of that name waits.
    void pageNamedFileInstallsNothing()
    {
        const QString icons = Utilities::getOrvaneIconsPath();
        // With the folder in place the pack counts as present, so the request below is answered
        // with "downloadCompleted" at once and no download starts.
        QDir().mkpath(icons + "/Waiting.ovIconPack");
        MessageBoxWatch boxes(QMessageBox::Ok);
        m_page->send("icons", "requestInstallIconPack", titled("https://h/Waiting.ovIconPack.zip", "Waiting"));
        QCOMPARE(eventsOf(answers(1)), QStringList{"downloadCompleted/icons"});
        const QString planted = QDir::tempPath() + "/Waiting.ovIconPack.zip";
        writeFile(planted, "not for us");
        QSignalSpy loaded(m_store.get(), &OVStore::sigLoadIconPack);
        // Removes the earlier reply, so that answers() shows just what the planted file provokes.
        m_page->clear();
        m_page->send("icons", "downloadCompleted", QJsonObject{{"downloadFilePath", planted}});
        QVERIFY(answers().isEmpty());
        // An install would have been posted for the next turn of the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(loaded.size(), 0);
        // The file must be neither moved nor deleted: the store leaves a path it was merely told
        // about alone.
        QVERIFY(QFileInfo::exists(planted));
        // The folder made above is still the sole entry, so nothing was unpacked or copied beside
        // it, hidden files included.
        QVERIFY(QDir(icons).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) == QStringList{"Waiting.ovIconPack"});
    }

    // What may be downloaded: https anywhere; plain http only inside the content address when that is
    // a store on this machine.
    void fetchableAddresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("fetchable");
        const QString local = "http://127.0.0.1:8000/items/";
        QTest::newRow("https anywhere") << local << "https://cdn.example/a.zip" << true;
        QTest::newRow("http elsewhere") << local << "http://cdn.example/items/a.zip" << false;
        QTest::newRow("inside the local store") << local << "http://127.0.0.1:8000/items/a.zip" << true;
        QTest::newRow("another port") << local << "http://127.0.0.1:8001/items/a.zip" << false;
        QTest::newRow("outside its path") << local << "http://127.0.0.1:8000/other/a.zip" << false;
        // A plain text prefix test would accept this one, since "/itemsX/a.zip" begins with
        // "/items". The path has to match by whole folder names.
        QTest::newRow("a longer name of its path") << "http://127.0.0.1:8000/items" << "http://127.0.0.1:8000/itemsX/a.zip"
                                                   << false;
        // A base without a path covers every path on that host and port.
        QTest::newRow("localhost without a path") << "http://localhost:9000" << "http://localhost:9000/a.zip" << true;
        QTest::newRow("a store not on this machine") << "http://store.example/" << "http://store.example/a.zip" << false;
        // An empty base stands for no setting at all, so the check falls back to the default
        // address and plain http to this machine is refused.
        QTest::newRow("the default https address") << QString() << "http://127.0.0.1:8000/items/a.zip" << false;
        QTest::newRow("another scheme") << local << "ftp://127.0.0.1:8000/items/a.zip" << false;
    }
    void fetchableAddresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, url);
        QFETCH(bool, fetchable);
        // The invalid default tells "not set" apart from a stored value, so the setting can be put
        // back exactly, by removing it if need be.
        const QVariant before = ConfigFile::value("Services/StoreContentBaseUrl", QVariant());
        if (base.isEmpty())
            ConfigFile::remove("Services/StoreContentBaseUrl");
        else
            ConfigFile::setValue("Services/StoreContentBaseUrl", base);
        // The result is kept and compared after the setting is restored, because a failing
        // QCOMPARE returns from the function at once.
        const bool result = StoreContent::fromUrl(url).isFetchable();
        if (before.isValid())
            ConfigFile::setValue("Services/StoreContentBaseUrl", before);
        else
            ConfigFile::remove("Services/StoreContentBaseUrl");
        QCOMPARE(result, fetchable);
    }

    void percent_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("a quarter") << 512 << 2048 << 25;
        // 2047 of 2048 is 99.95 percent and must round down: 100 is reserved for a complete
        // download.
        QTest::newRow("not yet all") << 2047 << 2048 << 99;
        QTest::newRow("all") << 2048 << 2048 << 100;
        QTest::newRow("no total") << 512 << 0 << 0;
        // Qt's network replies report -1 when the size is unknown. Like a total of 0 it gives 0
        // percent, with no division and no negative progress.
        QTest::newRow("a negative total") << 512 << -1 << 0;
    }
    void percent()
    {
        QFETCH(int, received);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(OVStore::downloadPercent(received, total), percent);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file
// rather than a header.
ORVANE_TEST_MAIN(TestStorePage)
#include "tst_storepage.moc"
