/*
 * Calls the uninstall methods of one assembled window and checks what is left on disk, in the
 * store cache file, in the action library and in the messages a store page receives. Each test
 * writes the files or cache entries it needs before it calls the window, so rows do not depend on
 * what an earlier row removed. The window, the library and the current model are set up once in
 * initTestCase and shared by the tests.
 */
#include "libraryfixture.h"
#include "mainwindowfixture.h"
#include "ovactiontreewidget.h"
#include "ovstore.h"
#include "storeaccountwiring.h"
#include "storepagepeer.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace LibraryFixture;

namespace {
QString storeCachePath()
{
    return Utilities::getOrvaneStoreCachePath() + "/StoreCache.json";
}

void writeStoreCache(const QJsonObject &cache)
{
    QDir().mkpath(Utilities::getOrvaneStoreCachePath());
    writeFile(storeCachePath(), QJsonDocument(cache).toJson());
}

QJsonArray storeList(const QString &module)
{
    // Text that does not parse and a module that is absent both give an empty array here, so an
    // empty result alone does not show that an entry was removed.
    return QJsonDocument::fromJson(readFile(storeCachePath())).object().value(module).toArray();
}

QJsonObject entry(const QString &title, const QString &fileName, const QStringList &devices)
{
    // Both paths derive from fileName, which is also what the tests pass to the window as the item
    // to uninstall. The .invalid domain is reserved and never resolves, so nothing can be fetched
    // from it.
    return {{"title", title},
            {"fileName", fileName},
            {"localFile", "local/" + fileName},
            {"serverFile", "https://store.invalid/" + fileName},
            {"device", QJsonArray::fromStringList(devices)}};
}

QString rootOf(const QString &kind)
{
    if (kind == "icons")
        return Utilities::getOrvaneIconsPath();
    // Any kind other than icons and profiles means plugins, matching the last branch of the
    // uninstall test.
    return kind == "profiles" ? Utilities::getOrvaneProfilePath() : Utilities::getOrvanePluginsPath();
}
}

// The store reports reaching the window: uninstalls remove only what lies directly in the content's
// own folder, and the store cache and store page learn the removed item's title.
class TestMainWindowStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_window = makeMainWindow();
        // Read once the window exists. The cache entries below name this model to count as listed
        // for the device in use, so an empty value would make the "another model" rows
        // meaningless.
        m_model = Utilities::getCurrentDevice();
        QVERIFY(!m_model.isEmpty());
        m_library = m_window->findChild<OVActionTreeWidget *>();
        QVERIFY(m_library);
    }

    void cleanupTestCase() { m_window.reset(); }

    void uninstallRemovesOnlyADirectChild_data()
    {
        // The rows use %root and %outside as placeholders, which the test replaces with the
        // content folder of the row's kind and a folder apart from it. The last column tells
        // whether item.ovPlugin must be gone afterwards; in the false rows it has to survive along
        // with everything else.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("icon pack") << "icons" << "%root" << "item.ovPlugin" << true;
        QTest::newRow("icons: parent step") << "icons" << "%root" << "../outside" << false;
        QTest::newRow("icons: dot-dot") << "icons" << "%root" << ".." << false;
        // An empty name joined to the folder would address the content folder itself, which is why
        // the test also checks that the root is still a directory.
        QTest::newRow("icons: the folder itself") << "icons" << "%root" << "" << false;
        QTest::newRow("icons: dot") << "icons" << "%root" << "." << false;
        QTest::newRow("icons: absolute name") << "icons" << "%root" << "%outside/victim" << false;
        // This path ends at the very item the first row removes, yet it is refused: the name has
        // to be a plain child name, not merely lead to one.
        QTest::newRow("icons: path in the name") << "icons" << "%root" << "item.ovPlugin/../item.ovPlugin" << false;
        QTest::newRow("icons: another folder") << "icons" << "%outside" << "victim" << false;
        QTest::newRow("icons: folder stepping out") << "icons" << "%root/../outside" << "victim" << false;
        QTest::newRow("icons: link pointing out") << "icons" << "%root" << "link.ovPlugin" << false;
        QTest::newRow("icons: nothing there") << "icons" << "%root" << "missing" << false;
        QTest::newRow("scene") << "profiles" << "%root" << "item.ovPlugin" << true;
        QTest::newRow("scenes: parent step") << "profiles" << "%root" << "../outside" << false;
        QTest::newRow("scenes: link pointing out") << "profiles" << "%root" << "link.ovPlugin" << false;
        QTest::newRow("scenes: another folder") << "profiles" << "%outside" << "victim" << false;
        QTest::newRow("plugins: parent step") << "plugins" << "%root" << "../outside" << false;
        QTest::newRow("plugins: link pointing out") << "plugins" << "%root" << "link.ovPlugin" << false;
        QTest::newRow("plugins: another folder") << "plugins" << "%outside" << "victim" << false;
    }
    void uninstallRemovesOnlyADirectChild()
    {
        QFETCH(QString, kind);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, removed);
        const QString root = rootOf(kind);
        const QString outside = TestEnvironment::instance().appData() + "/outside";
        // Recreated for every row, because the rows that succeed delete it.
        writeFile(root + "/item.ovPlugin/manifest.json", "{}");
        writeFile(outside + "/victim/keep.txt", "keep");
        // QFile::link does not replace an existing file, so the link left by the previous row of
        // the same kind has to go first.
        QFile::remove(root + "/link.ovPlugin");
        QVERIFY(QFile::link(outside + "/victim", root + "/link.ovPlugin"));
        folder.replace("%root", root).replace("%outside", outside);
        name.replace("%outside", outside);

        if (kind == "icons")
            m_window->uninstallIconPack(name, folder);
        else if (kind == "profiles")
            m_window->uninstallScenes(name, folder);
        else
            m_window->uninstallPlugin(name, folder);

        QCOMPARE(!QFileInfo::exists(root + "/item.ovPlugin"), removed);
        QVERIFY(QFileInfo(root).isDir());
        QCOMPARE(readFile(outside + "/victim/keep.txt"), QByteArray("keep"));
        // The link must survive as well as its target: removing just the link would pass the check
        // on keep.txt but fail here.
        QVERIFY(QFileInfo(root + "/link.ovPlugin").isSymLink());
    }

    void uninstallTellsTheStoreTheTitle_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("store"); // 1 hidden, 2 shown
        QTest::addColumn<bool>("listedForModel");
        // "recorded" tells whether the Chimes entry leaves the cache, "told" whether the store
        // page gets a notice. They differ for a hidden store, where the cache is updated but no
        // notice is sent.
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("told");
        QTest::newRow("icons") << "icons" << 2 << true << true << true;
        QTest::newRow("music") << "music" << 2 << true << true << true;
        QTest::newRow("sounds") << "sounds" << 2 << true << true << true;
        QTest::newRow("plugins") << "plugins" << 2 << true << true << true;
        QTest::newRow("store hidden") << "icons" << 1 << true << true << false;
        QTest::newRow("another model's sound") << "sounds" << 2 << false << true << true;
        QTest::newRow("another model's icon pack") << "icons" << 2 << false << true << true;
        // Unlike sounds and icon packs, a plugin entry that does not list the current model is
        // left alone, so there is nothing to tell the page either.
        QTest::newRow("another model's plugin") << "plugins" << 2 << false << false << false;
        QTest::newRow("unknown module") << "scenes" << 2 << true << false << false;
    }
    void uninstallTellsTheStoreTheTitle()
    {
        QFETCH(QString, module);
        QFETCH(int, store);
        QFETCH(bool, listedForModel);
        QFETCH(bool, recorded);
        QFETCH(bool, told);
        // Chimes is the item uninstalled; Other has to remain in every row. A removal thus takes
        // the list from two entries to one, and the title check shows that the right one went.
        const QJsonArray entries{entry("Other", "other.zip", {m_model}),
                                 entry("Chimes", "chimes.zip", {listedForModel ? m_model : "SomeOtherModel"})};
        writeStoreCache({{module, entries}});
        OVStore *storeWindow = m_window->storeAccount()->store();
        storeWindow->setVisible(store > 1);
        StorePagePeer page;
        // The page has to be registered before the uninstall, or it could miss the notice.
        QVERIFY(QTest::qWaitFor([&] { return page.connectAndRegister(storeWindow->getServerPort(), storeWindow->pageToken()); },
                                15000));

        m_window->onUninstallUpdateOrvaneStoreDownloadedData(module, "chimes.zip");

        QCOMPARE(storeList(module).size(), recorded ? 1 : 2);
        QCOMPARE(storeList(module).first().toObject().value("title").toString(), QString("Other"));
        // A notice sent comes before the answer to a later request.
        QVERIFY(page.connectAndRegister(storeWindow->getServerPort(), storeWindow->pageToken()));
        const QList<QJsonObject> notices = page.messages("uninstall");
        // Hidden before the comparisons, because a failing QCOMPARE returns from the test at once
        // and would leave the store window open.
        storeWindow->hide();
        QCOMPARE(notices.size(), told ? 1 : 0);
        if (told) {
            const QJsonObject notice = notices.first();
            QCOMPARE(notice.value("orvaneStoreModule").toString(), module);
            QCOMPARE(notice.value("orvaneStoreEvent").toString(), QString("uninstall"));
            // The uninstall was given the file name chimes.zip, but the payload holds only the
            // title, so the title has to be looked up in the cache entry.
            QCOMPARE(notice.value("payload").toObject(), (QJsonObject{{"title", "Chimes"}}));
        }
    }

    // A plugin stays on disk, hidden, while another model still uses it; the last model's
    // uninstall deletes its folder.
    void pluginFolderGoesWithItsLastModel()
    {
        const QString name = "com.t.shared.ovPlugin";
        const QJsonObject plugin = manifest({action("com.t.shared", "Shared")}, "Shared");
        const QString pluginsFolder = installUserPlugin(name, plugin);
        writeStoreCache({{"plugins", QJsonArray{entry("Shared", name, {m_model, "SomeOtherModel"})}}});
        m_library->loadThirdPartyPluginActions(plugin, pluginsFolder, name);
        // Confirms that the library lists the plugin at first; without this, the final check that
        // its category is gone could pass for a plugin that was never loaded.
        QVERIFY(categoryOfPlugin(m_library, name));

        m_window->uninstallPlugin(name, pluginsFolder);
        QVERIFY(QFileInfo::exists(pluginsFolder + '/' + name));
        // The first uninstall takes only the current model out of the device list: two models
        // become one, and the entry stays for SomeOtherModel.
        QCOMPARE(storeList("plugins").first().toObject().value("device").toArray(), QJsonArray{"SomeOtherModel"});

        // Puts the current model back as the sole user, so the same call now removes the last one.
        writeStoreCache({{"plugins", QJsonArray{entry("Shared", name, {m_model})}}});
        m_window->uninstallPlugin(name, pluginsFolder);
        // Polled, so the folder may also disappear after the call has returned.
        QTRY_VERIFY(!QFileInfo::exists(pluginsFolder + '/' + name));
        QVERIFY(storeList("plugins").isEmpty());
        QVERIFY(!categoryOfPlugin(m_library, name));
    }

private:
    std::unique_ptr<Orvane> m_window;
    // Found among the window's children and not owned here, so it is valid only until
    // cleanupTestCase resets the window.
    OVActionTreeWidget *m_library = nullptr;
    QString m_model;
};

ORVANE_TEST_MAIN(TestMainWindowStore)

#include "tst_mainwindowstore.moc"
