#include "libraryfixture.h"
#include "downloaditemlist.h"
#include "mainwindowfixture.h"
#include "notificationpanelswiring.h"
#include "ovdownloadprogresswidget.h"
#include "configfile.h"
#include "messageboxwatch.h"
#include "ovactiontreewidget.h"
#include "ovstore.h"
#include "ovsystemtrayicon.h"
#include "ovtoolbarwidget.h"
#include "profilearchivefixture.h"
#include "qtcefviewwidget.h"
#include "storeaccountwiring.h"
#include "storefixture.h"
#include "storepagepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {
const QString plugin = QStringLiteral("com.example.tool.ovPlugin");

QJsonArray storeList(const QString &module)
{
    return QJsonDocument::fromJson(readFile(Utilities::getOrvaneStoreCachePath() + "/StoreCache.json"))
        .object()
        .value(module)
        .toArray();
}

// Every entry under the data folder, with the private folders an install leaves while it runs.
QStringList dataFolderEntries()
{
    QStringList entries;
    QDirIterator walk(Utilities::getAppDataLocation(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (!path.contains("/logs/") && !path.contains("/config/") && !path.contains("/WebCache"))
            entries.append(path);
    }
    entries.sort();
    return entries;
}
}

// Items the store page asks for, downloaded over TLS from the test's content server and installed in
// the assembled window: plugins reach the library and the store records, profiles the profile store;
// what a hostile or broken archive holds stays out.
class TestStoreInstalls : public QObject
{
    Q_OBJECT

    std::unique_ptr<Orvane> m_window;
    OVStore *m_store = nullptr;
    OVActionTreeWidget *m_library = nullptr;
    StoreContentServer m_content;
    std::unique_ptr<StorePagePeer> m_page;
    QString m_model;

    void request(const QString &module, const QString &event, const QString &path, const QString &title)
    {
        m_page->send(module, event, QJsonObject{{"url", m_content.url(path)}, {"title", title}});
    }
    QStringList events() const
    {
        QStringList names;
        for (const QJsonObject &message : m_page->messages()) {
            const QString event = message.value("orvaneStoreEvent").toString();
            if (event != "hello" && (names.isEmpty() || names.last() != event || event != "updateDownloadProgress"))
                names.append(event);
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.start());
        m_window = makeMainWindow();
        m_model = Utilities::getCurrentDevice();
        m_store = m_window->storeAccount()->store();
        m_library = m_window->findChild<OVActionTreeWidget *>();
        QVERIFY(m_store && m_library);
    }

    void init()
    {
        m_page = std::make_unique<StorePagePeer>();
        // The server may still be moving to another port.
        QVERIFY(QTest::qWaitFor([this] { return m_page->connectAndRegister(m_store->getServerPort(), m_store->pageToken()); },
                                15000));
        m_page->clear();
    }

    void cleanupTestCase() { m_window.reset(); }

    // A plugin archive: rising progress, "downloadCompleted", the folder, its action in the library and
    // a store record for the current model.
    void pluginArchiveInstalls()
    {
        m_content.serve("/" + plugin + ".zip", StoreFixture::pluginArchive(plugin, "com.example.tool.act", "Tool act", 3 << 20));
        QSignalSpy loaded(m_store, &OVStore::sigLoadPlugin);
        MessageBoxWatch boxes(QMessageBox::Ok);
        request("plugins", "requestInstallPlugin", "/" + plugin + ".zip", "Example tool");
        QVERIFY(m_page->waitFor("downloadCompleted", 1, 30000));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
        QCOMPARE(events(), (QStringList{"confirmInstallPlugin", "updateDownloadProgress", "downloadCompleted"}));
        const QJsonObject confirmed = m_page->messages("confirmInstallPlugin").first().value("payload").toObject();
        QCOMPARE(confirmed, (QJsonObject{{"title", "Example tool"}, {"needToDownload", true}, {"softwareDownload", true}}));
        QList<int> progress;
        for (const QJsonObject &message : m_page->messages("updateDownloadProgress"))
            progress.append(message.value("payload").toObject().value("downloadProgress").toInt());
        QVERIFY2(progress.size() >= 2 && std::is_sorted(progress.begin(), progress.end()) && progress.last() == 100,
                 qPrintable(QString::number(progress.size())));
        QCOMPARE(loaded.first(), (QVariantList{plugin, QDir::toNativeSeparators(Utilities::getOrvanePluginsPath())}));
        QVERIFY(QFileInfo(Utilities::getOrvanePluginsPath() + "/" + plugin + "/manifest.json").isFile());
        QTRY_VERIFY(LibraryFixture::categoryOfPlugin(m_library, plugin));
        const QJsonArray records = storeList("plugins");
        QCOMPARE(records.size(), 1);
        const QJsonObject record = records.first().toObject();
        QCOMPARE(record.value("fileName").toString(), plugin);
        QCOMPARE(record.value("title").toString(), QString("Example tool"));
        QCOMPARE(record.value("serverFile").toString(), m_content.url("/" + plugin + ".zip"));
        QCOMPARE(record.value("device").toArray(), QJsonArray{m_model});
        QCOMPARE(boxes.shown(), 1);
        // The archive has become the folder: it does not stay beside it.
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/" + plugin + ".zip"));
        DownloadItemList *list = m_window->notificationPanels()->downloadPanel()->downloadList();
        QTRY_COMPARE(list->detailText("store:" + plugin + ".zip"), QString("Installed"));
    }

    // With the content address set to a store on this machine over plain http (a user's local test
    // store), its items install; plain http from anywhere else is still refused before asking.
    void localTestStoreOverHttp()
    {
        HttpTestServer local;
        QVERIFY(local.listen());
        const QString pack = "Local.ovIconPack";
        const QByteArray archive = StoreFixture::zipped({"f:" + pack + "/icons.json=[]"});
        local.setHandler([archive, pack](const HttpTestServer::Request &request) {
            if (request.path == "/store/" + pack.toUtf8() + ".zip")
                return HttpTestServer::fileResponse(request, archive);
            HttpTestServer::Response missing;
            missing.status = 404;
            return missing;
        });
        const QVariant before = ConfigFile::value("Services/StoreContentBaseUrl", QVariant());
        QVERIFY(ConfigFile::setValue("Services/StoreContentBaseUrl", local.url("/store/")));
        QSignalSpy loaded(m_store, &OVStore::sigLoadIconPack);
        {
            MessageBoxWatch boxes(QMessageBox::Ok);
            m_page->send("icons", "requestInstallIconPack",
                         QJsonObject{{"url", local.url("/elsewhere/" + pack + ".zip")},
                                     {"title", "Elsewhere"}});
            QVERIFY(m_page->waitFor("cancelInstallIconPack", 1, 10000));
            QCOMPARE(boxes.shown(), 0);
            m_page->send("icons", "requestInstallIconPack",
                         QJsonObject{{"url", local.url("/store/" + pack + ".zip")}, {"title", "Local icons"}});
            QVERIFY(m_page->waitFor("downloadCompleted", 1, 30000));
            QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
            QCOMPARE(boxes.shown(), 1);
        }
        if (before.isValid())
            ConfigFile::setValue("Services/StoreContentBaseUrl", before);
        else
            ConfigFile::remove("Services/StoreContentBaseUrl");
        QVERIFY(QFileInfo(Utilities::getOrvaneIconsPath() + "/" + pack).isDir());
        QVERIFY(!QFileInfo::exists(Utilities::getOrvaneIconsPath() + "/" + pack + ".zip"));
        Utilities::deleteFileOrFolder(Utilities::getOrvaneIconsPath() + "/" + pack);
    }

    // Asked again, the installed plugin answers "downloadCompleted" at once and shows again.
    void installedPluginShowsAgain()
    {
        QSignalSpy shown(m_store, &OVStore::sigShowRedownloadedPlugin);
        const int downloads = int(m_content.gets().size());
        MessageBoxWatch boxes(QMessageBox::Ok);
        request("plugins", "requestInstallPlugin", "/" + plugin + ".zip", "Example tool");
        QVERIFY(m_page->waitFor("downloadCompleted"));
        QCOMPARE(m_page->messages("downloadCompleted").first().value("payload").toObject(),
                 (QJsonObject{{"title", "Example tool"}, {"needToDownload", false}}));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(m_content.gets().size(), downloads);
        QCOMPARE(storeList("plugins").size(), 1);
    }

    // A plugin uninstalled from the library: the store page shown hears "uninstall" with its title.
    void libraryUninstallTellsThePage()
    {
        m_store->show();
        emit m_library->sigClickUninstallPlugin(plugin, QDir::toNativeSeparators(Utilities::getOrvanePluginsPath()));
        QVERIFY(m_page->waitFor("uninstall"));
        QCOMPARE(m_page->messages("uninstall").first(),
                 (QJsonObject{{"orvaneStoreModule", "plugins"}, {"orvaneStoreEvent", "uninstall"},
                              {"payload", QJsonObject{{"title", "Example tool"}}}}));
        m_store->hide();
        QTRY_VERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/" + plugin));
        QVERIFY(storeList("plugins").isEmpty());
    }

    // A profile archive becomes a profile of the current device, the program's own export as well; the
    // download list shows the download and that it was installed.
    void profileArchiveBecomesAProfile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("store archive") << "Evening.orvaneProfile";
        QTest::newRow("exported by the program") << "Morning.OVProfile";
    }
    void profileArchiveBecomesAProfile()
    {
        QFETCH(QString, file);
        const QString name = "From the store " + QFileInfo(file).completeBaseName();
        QTemporaryDir folder;
        QVERIFY(ProfileArchiveFixture::write(folder.filePath(file), name, m_model));
        m_content.serve("/" + file, readFile(folder.filePath(file)));
        MessageBoxWatch boxes(QMessageBox::Ok);
        request("scenes", "requestInstallScenes", "/" + file, "A scene");
        QVERIFY(m_page->waitFor("downloadCompleted", 1, 30000));
        QTRY_VERIFY_WITH_TIMEOUT(ProfileArchiveFixture::profileNames(Utilities::getAppDataLocation()).contains(name), 15000);
        // Installed in the store window, it is the scene the device shows.
        QString currentName;
        QString currentPath;
        Utilities::getDeviceConfig(m_model, currentName, currentPath, Utilities::getCurrentSerialNumber());
        QCOMPARE(QDir(currentPath).absolutePath(),
                 QDir(ProfileArchiveFixture::profileFolder(Utilities::getAppDataLocation(), name)).absolutePath());
        QCOMPARE(events().first(), QString("confirmInstallScenes"));
        QCOMPARE(boxes.shown(), 1);
        DownloadItemList *list = m_window->notificationPanels()->downloadPanel()->downloadList();
        QTRY_COMPARE(list->detailText("store:" + file), QString("Installed"));
    }

    // An archive that would put anything outside its one folder, a broken one and a missing one: the
    // page is told the install was cancelled, nothing is recorded and nothing of it stays.
    void badArchivesInstallNothing_data()
    {
        QTest::addColumn<QStringList>("specs"); // empty: not served at all
        QTest::addColumn<QByteArray>("bytes");  // served as they are when not empty
        const QString top = "bad.ovPlugin";
        const QString manifest = "f:" + top + "/manifest.json={}";
        QTest::newRow("a parent step") << QStringList{manifest, "f:" + top + "/../escaped.txt=x"} << QByteArray();
        QTest::newRow("an absolute name") << QStringList{manifest, "f:/tmp/orvane-store-absolute.txt=x"} << QByteArray();
        QTest::newRow("a link out") << QStringList{manifest, "l:" + top + "/passwd=/etc/passwd"} << QByteArray();
        QTest::newRow("two folders") << QStringList{manifest, "f:other.ovPlugin/manifest.json={}"} << QByteArray();
        QTest::newRow("another top folder") << QStringList{"f:renamed.ovPlugin/manifest.json={}"} << QByteArray();
        QTest::newRow("a broken archive") << QStringList() << QByteArray("PK\x03\x04 this is not an archive");
        QTest::newRow("nothing there (404)") << QStringList() << QByteArray();
    }
    void badArchivesInstallNothing()
    {
        QFETCH(QStringList, specs);
        QFETCH(QByteArray, bytes);
        const QString path = QString("/%1/bad.ovPlugin.zip").arg(QTest::currentDataTag()).replace(' ', '-');
        if (!specs.isEmpty())
            m_content.serve(path, StoreFixture::zipped(specs));
        else if (!bytes.isEmpty())
            m_content.serve(path, bytes);
        const QStringList before = dataFolderEntries();
        MessageBoxWatch boxes(QMessageBox::Ok);
        request("plugins", "requestInstallPlugin", path, "Bad");
        QVERIFY(m_page->waitFor("cancelInstallPlugin", 1, 30000));
        QTRY_COMPARE(boxes.shown(), 2); // the question, then the failure
        // The failure says why, and so does the download list.
        const QString why = boxes.texts().last().section(": ", 1);
        QVERIFY2(boxes.texts().last().startsWith("“Bad” was not installed: ") && !why.isEmpty(),
                 qPrintable(boxes.texts().last()));
        DownloadItemList *list = m_window->notificationPanels()->downloadPanel()->downloadList();
        const QString key = "store:bad.ovPlugin.zip";
        QCOMPARE(list->detailText(key), "Not installed: " + why);
        // Clear takes the ended rows out of the list (the panel itself is not shown here).
        for (QPushButton *clear : list->findChildren<QPushButton *>("clearDownload"))
            if (!clear->isHidden())
                clear->click();
        QTRY_VERIFY(!list->keys().contains(key));
        // Nothing is left of it, the downloaded archive included.
        QCOMPARE(dataFolderEntries(), before);
        QVERIFY(!QFileInfo::exists("/tmp/orvane-store-absolute.txt"));
        QVERIFY(!QFileInfo::exists(Utilities::getAppDataLocation() + "/escaped.txt"));
        QVERIFY(storeList("plugins").isEmpty());
    }

    // A title is the page's own: the question and the failure show it as written, on one line and
    // cut, never read as markup, and the page is answered with the title it sent.
    void titlesAreShownPlainAndCut_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown");
        const QString markup = R"(<b>Bold</b><img src="https://h/p.png"><span style="display:none">hidden</span>)";
        QTest::newRow("markup") << markup << markup;
        QTest::newRow("100,000 characters") << QString(100000, 'L') << QString(119, 'L') + "…";
        QTest::newRow("lines") << "First\n\n\tSecond  " << "First Second";
    }
    void titlesAreShownPlainAndCut()
    {
        QFETCH(QString, title);
        QFETCH(QString, shown);
        MessageBoxWatch boxes(QMessageBox::Ok);
        // Nothing is served there: the download fails.
        request("plugins", "requestInstallPlugin", "/unserved/titled.ovPlugin.zip", title);
        QVERIFY(m_page->waitFor("cancelInstallPlugin", 1, 30000));
        QTRY_COMPARE(boxes.shown(), 2);
        QCOMPARE(boxes.formats(), (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
        const QString quoted = "“" + shown + "”";
        QVERIFY2(boxes.texts().first().contains(quoted), qPrintable(boxes.texts().first()));
        QVERIFY2(boxes.texts().last().startsWith(quoted + " was not installed: "), qPrintable(boxes.texts().last()));
        for (const QString &text : boxes.texts())
            QVERIFY2(text.size() < 600, qPrintable(text.left(600)));
        QCOMPARE(m_page->messages("cancelInstallPlugin").last().value("payload").toObject().value("title").toString(),
                 title);
    }

    // While an item downloads, a second request for the same file name is refused without asking.
    void oneDownloadPerFileName()
    {
        const auto fallback = m_content.fallback;
        m_content.fallback = [](const HttpTestServer::Request &) {
            HttpTestServer::Response never;
            never.silent = true;
            return never;
        };
        MessageBoxWatch boxes(QMessageBox::Ok);
        // The download runs the event loop inside it: the second request and the end come from a timer.
        int step = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            if (step == 0 && !m_page->messages("confirmInstallPlugin").isEmpty()) {
                step = 1;
                request("plugins", "requestInstallPlugin", "/again/twice.ovPlugin.zip", "Twice");
            } else if (step == 1 && !m_page->messages("cancelInstallPlugin").isEmpty()) {
                step = 2;
                m_store->cancelDownloads();
            }
        });
        driver.start(20);
        request("plugins", "requestInstallPlugin", "/once/twice.ovPlugin.zip", "Twice");
        QTRY_COMPARE_WITH_TIMEOUT(step, 2, 20000);
        driver.stop();
        QCOMPARE(boxes.shown(), 1);
        m_content.fallback = fallback;
    }

    // The tray's store entry and the toolbar's tutorials button open the store at their sections.
    void entriesOpenTheStoreAtTheirSection()
    {
        m_window->toolbarWidget()->tutorialsButton()->click();
        QVERIFY(m_page->connectAndRegister(m_store->getServerPort(), m_store->pageToken()));
        QCOMPARE(m_page->messages("hello").last().value("payload").toObject().value("defaultDisplay").toString(),
                 QString("tutorials"));
        QTRY_VERIFY(m_window->systemTrayIcon());
        m_window->systemTrayIcon()->storeAction()->trigger();
        QVERIFY(m_page->connectAndRegister(m_store->getServerPort(), m_store->pageToken()));
        QCOMPARE(m_page->messages("hello").last().value("payload").toObject().value("defaultDisplay").toString(),
                 QString("discover"));
    }

    // A device change while the store is shown loads its page again, without bringing it forward.
    void deviceChangeReloadsTheShownStore()
    {
        QTRY_VERIFY_WITH_TIMEOUT(m_store->isVisible() && m_store->webView(), 20000);
        // Put away: a load that brought the window forward would restore it.
        m_store->setWindowState(Qt::WindowMinimized);
        const QPointer<QtCefViewWidget> before = m_store->webView();
        m_window->onUsbDeviceChanged(m_model, "ANOTHER-PAD");
        QVERIFY(!before);
        QtCefViewWidget *reloaded = m_store->webView();
        QVERIFY(reloaded);
        QSignalSpy loaded(reloaded, &QCefView::loadEnd);
        QVERIFY(loaded.wait(20000));
        QVERIFY(m_page->connectAndRegister(m_store->getServerPort(), m_store->pageToken()));
        QVERIFY(m_store->windowState() & Qt::WindowMinimized);
        m_store->releaseWebView();
        m_store->hide();
    }
};

ORVANE_TEST_MAIN(TestStoreInstalls)
#include "tst_storeinstalls.moc"
