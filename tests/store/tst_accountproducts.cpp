#include "configfile.h"
#include "downloaditemlist.h"
#include "languageutilities.h"
#include "libraryfixture.h"
#include "mainwindowfixture.h"
#include "messageboxwatch.h"
#include "notificationpanelswiring.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovactiontreewidget.h"
#include "ovdebugger.h"
#include "ovdownloadbutton.h"
#include "ovdownloadprogresswidget.h"
#include "ovsetting.h"
#include "ovstore.h"
#include "ovtoolbarrightwidget.h"
#include "ovuser.h"
#include "profilearchivefixture.h"
#include "storeaccountwiring.h"
#include "storefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {
const QString productPath = QStringLiteral("/interface/user/productInfo/get/");

// A link as a web page may hand it over; its token is not the signed-in user's.
QString link(const QString &event, const QString &productID, const QString &token = QStringLiteral("L1NK"))
{
    return "exe;orvane://open?event=" + event + "&token=" + token + "&productID=" + productID;
}
}

// Product links in the assembled window: the account service, scripted over TLS, names each
// product's address; once the user agrees to its name, kind and source, the product is downloaded
// and installed by its kind, and told installed only once it is.
class TestAccountProducts : public QObject
{
    Q_OBJECT

    std::unique_ptr<Orvane> m_window;
    OVUser *m_user = nullptr;
    StoreContentServer m_content;
    // The account service's answer per product identifier: address path and name.
    QHash<QString, QPair<QString, QString>> m_products;

    void offer(const QString &productID, const QString &path, const QString &name, const QByteArray &content)
    {
        m_products.insert(productID, {path, name});
        if (!content.isEmpty())
            m_content.serve(path, content);
    }
    QString downloads() const { return Utilities::getAppDataLocation() + "/downloads"; }
    // The question before a product of the kind (its translation key) is downloaded.
    QString question(const char *kind, const QString &name) const
    {
        LanguageUtilities *language = LanguageUtilities::instance();
        return language->getTranslation(QStringLiteral("InstallFromLink"), QString())
            .arg(language->getTranslation(QString::fromLatin1(kind), QString()), name, QUrl(m_content.url("/")).host());
    }
    // The question before a link's sign-in as the named account, with what follows it.
    static QString signInQuestion(const QString &name, const QString &id, const QString &follows)
    {
        return LanguageUtilities::instance()->getTranslation(QStringLiteral("SignInFromLinkAs"), QString()).arg(name, id, follows);
    }
    // The paths asked of the account service, in order.
    QStringList accountRequests()
    {
        QStringList paths;
        for (const HttpTestServer::Request &request : m_content.server().requests()) {
            if (request.path.startsWith("/interface/"))
                paths.append(QString::fromUtf8(request.path + " " + request.headers.value("authorization")));
        }
        return paths;
    }
    bool signIn()
    {
        m_user->loginWidthToken("T0K3N");
        return QTest::qWaitFor([this] { return m_user->isLogin(); }, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.start());
        m_content.fallback = [this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            const QString path = QString::fromUtf8(request.path);
            // Another account, which a link may name.
            if (request.headers.value("authorization") == "OTH3R" && path == "/interface/user/info") {
                response.body = R"({"code": 200, "data": {"nickName": "Other tester", "id": 777}})";
                return response;
            }
            if (request.headers.value("authorization") != "T0K3N") {
                response.status = 403;
                return response;
            }
            if (path == "/interface/user/info" || path == "/interface/client/order/product") {
                response.body = path.endsWith("info") ? R"({"code": 200, "data": {"nickName": "Tester", "id": 4321}})"
                                                      : R"({"code": 200, "data": []})";
                return response;
            }
            if (!path.startsWith(productPath)) {
                response.status = 404;
                return response;
            }
            const auto product = m_products.value(QUrl::fromPercentEncoding(path.mid(productPath.size()).toUtf8()));
            const QJsonObject answer{{"code", product.first.isEmpty() ? 404 : 200},
                                     {"data", QJsonObject{{"url", m_content.url(product.first)}, {"name", product.second}}}};
            response.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
            return response;
        };
        ConfigFile::setValue("Services/PortalBaseUrl", m_content.url("/interface"));
        m_window = makeMainWindow();
        m_user = m_window->storeAccount()->user();
        QVERIFY(m_user);
        QVERIFY(signIn());
    }

    void cleanupTestCase() { m_window.reset(); }

    // A plugin bought on the account site installs, is listed, and keeps no store record.
    void pluginLinkInstallsWithoutStoreRecord()
    {
        const QString plugin = "com.example.bought.ovPlugin";
        QDir().mkpath(Utilities::getOrvaneStoreCachePath());
        const QJsonObject record{{"title", "Bought"}, {"fileName", "com.example.Bought.ovPlugin"}, {"device", QJsonArray{"X"}}};
        writeFile(Utilities::getOrvaneStoreCachePath() + "/StoreCache.json",
                  QJsonDocument(QJsonObject{{"plugins", QJsonArray{record}}}).toJson());
        offer("7", "/files/" + plugin + ".zip", "Bought tool", StoreFixture::pluginArchive(plugin, "com.example.bought.act", "Bought act"));
        QSignalSpy loaded(m_user, &OVUser::sigLoadPlugin);
        MessageBoxWatch boxes(QMessageBox::Yes);
        m_window->restoreWindow(link("getOrvanePlugin", "7"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
        QVERIFY(m_content.gets().contains(productPath + "7"));
        QCOMPARE(boxes.texts(), QStringList{question("ProductKindPlugin", "Bought tool")});
        QVERIFY(QFileInfo(Utilities::getOrvanePluginsPath() + "/" + plugin + "/manifest.json").isFile());
        auto *library = m_window->findChild<OVActionTreeWidget *>();
        QTRY_VERIFY(LibraryFixture::categoryOfPlugin(library, plugin));
        const QByteArray cache = readFile(Utilities::getOrvaneStoreCachePath() + "/StoreCache.json");
        QVERIFY(!cache.toLower().contains(plugin.toLower().toUtf8()));
        QVERIFY(!QFileInfo::exists(downloads() + "/" + plugin + ".zip"));
    }

    // Whatever the link's identifier holds, it is one segment of the address asked for.
    void productIdentifierIsOneSegment()
    {
        m_content.server().clearRequests();
        m_window->restoreWindow(link("getOrvaneIcon", "..%2F..%2Fuser%2Finfo"));
        m_window->restoreWindow(link("getOrvaneIcon", "../../user/info?x=1"));
        QTRY_VERIFY(m_content.gets().contains(productPath + "..%2F..%2Fuser%2Finfo%3Fx%3D1"));
        QVERIFY(!m_content.gets().contains("/interface/user/info"));
    }

    // A bundle installs its icons, then its profiles, then its plugins; its file goes a second later.
    void bundleInstallsInOrder()
    {
        QTemporaryDir parts;
        const QByteArray icons = StoreFixture::zipped({"f:Sun.ovIconPack/icons.json=[]", "f:Sun.ovIconPack/manifest.json={\"Name\":\"Sun\"}",
                                                     "p:Sun.ovIconPack/sun.png"});
        const QByteArray plugin = StoreFixture::pluginArchive("com.example.bundled.ovPlugin", "com.example.bundled.act", "Bundled act");
        writeFile(parts.filePath("sun.ovicon"), icons);
        writeFile(parts.filePath("tool.ovplugin"), plugin);
        QVERIFY(ProfileArchiveFixture::write(parts.filePath("night.orvaneProfile"), "Bundled night", Utilities::getCurrentDevice()));
        // The bundle's folders, packed by zip.
        QDir(parts.path()).mkpath("bundle/icons");
        QDir(parts.path()).mkpath("bundle/profiles");
        QDir(parts.path()).mkpath("bundle/plugins");
        QFile::copy(parts.filePath("sun.ovicon"), parts.filePath("bundle/icons/sun.ovicon"));
        QFile::copy(parts.filePath("night.orvaneProfile"), parts.filePath("bundle/profiles/night.orvaneProfile"));
        QFile::copy(parts.filePath("tool.ovplugin"), parts.filePath("bundle/plugins/tool.ovplugin"));
        QVERIFY(ProfileArchiveFixture::zip(parts.filePath("bundle"), parts.filePath("set.ovbundle"),
                                           {"icons", "profiles", "plugins"}));
        offer("11", "/files/set.ovbundle", "A set", readFile(parts.filePath("set.ovbundle")));
        auto *debugger = topLevelWindow<OVDebugger>();
        QVERIFY(debugger);
        debugger->show();
        MessageBoxWatch boxes(QMessageBox::Yes);
        QSignalSpy bundles(m_user, &OVUser::sigInstallBundle);
        QSignalSpy ended(m_user, &OVUser::sigDownloadItemEnded);
        m_window->restoreWindow(link("getOrvaneBundle", "11"));
        QTRY_COMPARE_WITH_TIMEOUT(bundles.size(), 1, 20000);
        const QString bundleFile = bundles.first().first().toString();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Utilities::getOrvaneIconsPath() + "/Sun.ovIconPack").isDir(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(ProfileArchiveFixture::profileNames(Utilities::getAppDataLocation()).contains("Bundled night"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Utilities::getOrvanePluginsPath() + "/com.example.bundled.ovPlugin").isDir(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(bundleFile), 5000);
        const QString log = debugger->findChild<QTextEdit *>()->toPlainText();
        debugger->hide();
        const qsizetype iconAt = log.indexOf("sun.ovicon");
        const qsizetype profileAt = log.indexOf("night.orvaneProfile");
        const qsizetype pluginAt = log.indexOf("tool.ovplugin");
        QVERIFY2(iconAt >= 0 && iconAt < profileAt && profileAt < pluginAt, qPrintable(log));
        QVERIFY(!log.contains("T0K3N"));
        // Told installed once, when the last part was.
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() && ended.last().at(0) == "set.ovbundle", 5000);
        QCOMPARE(ended.last().at(2).toBool(), false);
    }

    // A bundle whose plugin the user declines is told installed in part: its item names each part,
    // the declined one with why.
    void bundleWithADeclinedPartSaysSo()
    {
        QTemporaryDir parts;
        QDir(parts.path()).mkpath("bundle/icons");
        QDir(parts.path()).mkpath("bundle/plugins");
        writeFile(parts.filePath("bundle/icons/star.ovicon"),
                  StoreFixture::zipped({"f:Star.ovIconPack/icons.json=[]", "f:Star.ovIconPack/manifest.json={\"Name\":\"Star\"}",
                                        "p:Star.ovIconPack/star.png"}));
        writeFile(parts.filePath("bundle/plugins/lamp.ovplugin"),
                  StoreFixture::pluginArchive("com.example.lamp.ovPlugin", "com.example.lamp.act", "Lamp"));
        QVERIFY(ProfileArchiveFixture::zip(parts.filePath("bundle"), parts.filePath("half.ovbundle"), {"icons", "plugins"}));
        offer("13", "/files/half.ovbundle", "Half a set", readFile(parts.filePath("half.ovbundle")));
        // The product's own question is answered Yes, the plugin's Cancel.
        MessageBoxWatch boxes(QMessageBox::Yes);
        QSignalSpy ended(m_user, &OVUser::sigDownloadItemEnded);
        QSignalSpy bundles(m_user, &OVUser::sigInstallBundle);
        m_window->restoreWindow(link("getOrvaneBundle", "13"));
        QTRY_COMPARE_WITH_TIMEOUT(bundles.size(), 1, 20000);
        boxes.setAnswer(QMessageBox::Cancel);
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() && ended.last().at(0) == "half.ovbundle", 20000);
        QVERIFY2(ended.last().at(2).toBool(), qPrintable(ended.last().at(1).toString()));
        QCOMPARE(ended.last().at(1).toString(),
                 QString("Installed in part. Installed: icon pack “Star”. Not installed: plugin “Lamp” (declined)."));
        // The plugin's question named it inside the product the user asked for.
        QVERIFY2(boxes.texts().contains("Install the plugin “Lamp” by Store test, version 1.0.0, from Half a "
                                        "set/plugins/lamp.ovplugin?"),
                 qPrintable(boxes.texts().join('\n')));
        QVERIFY(QFileInfo(Utilities::getOrvaneIconsPath() + "/Star.ovIconPack").isDir());
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/com.example.lamp.ovPlugin"));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(bundles.first().first().toString()), 5000);
    }

    // A store uninstall that finds nothing to remove tells the user so.
    void uninstallOfNothingIsTold()
    {
        const auto shown = [] {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *label = qobject_cast<QLabel *>(widget);
                if (label && label->text().contains("Gone.ovProfile was not uninstalled: nothing there"))
                    return true;
            }
            return false;
        };
        QVERIFY(!shown());
        emit m_window->storeAccount()->store()->sigUninstallScenes("Gone.ovProfile", Utilities::getOrvaneProfilePath());
        QTRY_VERIFY_WITH_TIMEOUT(shown(), 5000);
    }

    // A number-keycap pack and a keyboard keycap skin land in their folders; their folder names reach
    // the canvas and the settings window. The shown device is no keypad: the pack's box says so.
    void keycapsLandInTheirFolders()
    {
        MessageBoxWatch boxes(QMessageBox::Yes);
        offer("8", "/files/Blue.ovCapPack.zip", "Blue pack", StoreFixture::zipped({"f:Blue.ovCapPack/manifest.json={}"}));
        offer("9", "/files/Neon.keycapskin", "Neon skin", StoreFixture::zipped({"f:Neon/manifest.json={}"}));
        QSignalSpy packs(m_window->findChild<OVActionCanvasWidget *>(), &OVActionCanvasWidget::sigAddKeyPadPack);
        QSignalSpy skins(topLevelWindow<OVSetting>(), &OVSetting::sigAddKeycapSkin);
        m_window->restoreWindow(link("getOrvaneNumberKeycap", "8"));
        m_window->restoreWindow(link("downloadGruvelKeycapSkin", "9"));
        QTRY_COMPARE_WITH_TIMEOUT(packs.size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(skins.size(), 1, 20000);
        QCOMPARE(packs.first(), (QVariantList{"Blue.OVcap", "Blue pack"}));
        QCOMPARE(skins.first(), (QVariantList{"Neon", "Neon skin"}));
        QVERIFY(QFileInfo(Utilities::getAppDataLocation() + "/keycap/Blue.OVcap/manifest.json").isFile());
        QVERIFY(QFileInfo(Utilities::getAppDataLocation() + "/sibrowkeycap/Neon/manifest.json").isFile());
        const QString notKeypad = LanguageUtilities::instance()->getTranslation(
            QStringLiteral("TransferNotConnTips"), QStringLiteral("当前设备不是Gorvat系列或者未连接"));
        QTRY_VERIFY2(boxes.texts().contains(notKeypad), qPrintable(boxes.texts().join('|')));
    }

    // A download that takes its time: the download list shows it, and its Cancel stops it.
    void downloadListCancelsTheTransfer()
    {
        const QByteArray big = StoreFixture::pluginArchive("com.example.slow.ovPlugin", "com.example.slow.act", "Slow", 4 << 20);
        m_products.insert("12", {"/files/com.example.slow.ovPlugin.zip", "Slow tool"});
        HttpTestServer &server = m_content.server();
        const auto fallback = m_content.fallback;
        m_content.fallback = [&big, fallback](const HttpTestServer::Request &request) {
            if (!request.path.startsWith("/files/com.example.slow"))
                return fallback(request);
            HttpTestServer::Response response = HttpTestServer::fileResponse(request, big);
            response.stallAfterBytes = 64 * 1024;
            return response;
        };
        auto *list = m_window->findChild<OVDownloadProgressWidget *>();
        OVDownloadButton *button = m_window->toolbarRightWidget()->downloadButton();
        // The download runs the event loop inside it, as a user's click would find it: the Cancel is
        // clicked from a timer once the list shows the download on its way.
        int requests = -1;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            QList<QPushButton *> cancels = list->findChildren<QPushButton *>("cancelDownload");
            cancels.removeIf([](const QPushButton *cancel) { return cancel->isHidden(); });
            if (requests >= 0 || button->downloadCount() != 1 || button->progress() == 0 || cancels.size() != 1)
                return;
            requests = int(server.requests().size());
            cancels.first()->click();
        });
        user.start(20);
        MessageBoxWatch boxes(QMessageBox::Yes);
        m_window->restoreWindow(link("getOrvanePlugin", "12"));
        QTRY_VERIFY_WITH_TIMEOUT(requests >= 0, 20000);
        QTRY_COMPARE(button->downloadCount(), 0);
        user.stop();
        QTRY_VERIFY(!QFileInfo::exists(downloads() + "/com.example.slow.ovPlugin.zip"));
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/com.example.slow.ovPlugin"));
        QCOMPARE(server.requests().size(), requests);
        m_content.fallback = fallback;
    }

    // Before anything is downloaded the user sees the product's name, kind and source host; No
    // downloads nothing. The account service is asked with the signed-in user's token, never the link's.
    void linkAsksBeforeDownloading()
    {
        const QString plugin = "com.example.declined.ovPlugin";
        offer("14", "/files/" + plugin + ".zip", "Declined tool", StoreFixture::pluginArchive(plugin, "com.example.declined.act", "Act"));
        m_content.server().clearRequests();
        MessageBoxWatch boxes(QMessageBox::No);
        m_window->restoreWindow(link("downloadOrvanePlugin", "14", "ANY"));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.shown(), 1, 20000);
        QCOMPARE(boxes.texts().first(), question("ProductKindPlugin", "Declined tool"));
        QTest::qWait(200);
        QCOMPARE(accountRequests(), QStringList{productPath + "14 T0K3N"});
        QVERIFY(!m_content.gets().contains("/files/" + plugin + ".zip"));
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/" + plugin));
        QVERIFY(!QFileInfo::exists(downloads() + "/" + plugin + ".zip"));
    }

    // Signed out, a link's token at most asks the sign-in question, naming the account the service
    // gives for it and what follows: refused, nothing but that name is asked of any server; agreed,
    // the sign-in comes first and the product is asked for, and confirmed, after it.
    void signedOutLinkAsksToSignInFirst()
    {
        m_user->logout();
        QVERIFY(!m_user->isLogin());
        offer("15", "/files/Moon.ovIconPack.zip", "Moon icons",
              StoreFixture::zipped({"f:Moon.ovIconPack/icons.json=[]", "f:Moon.ovIconPack/manifest.json={\"Name\":\"Moon\"}"}));
        LanguageUtilities *language = LanguageUtilities::instance();
        const QString signInText = signInQuestion(
            "Tester", "4321",
            language->getTranslation("SignInFromLinkThenProduct", QString())
                .arg(language->getTranslation("ProductKindIconPack", QString())));
        m_content.server().clearRequests();
        {
            MessageBoxWatch boxes(QMessageBox::Cancel);
            m_window->restoreWindow(link("getOrvaneIcon", "15", "T0K3N"));
            QTRY_COMPARE(boxes.shown(), 1);
            QCOMPARE(boxes.texts(), QStringList{signInText});
        }
        QTest::qWait(200);
        QCOMPARE(accountRequests(), QStringList{"/interface/user/info T0K3N"});
        QCOMPARE(m_content.server().requests().size(), 1);
        QVERIFY(!m_user->isLogin());

        MessageBoxWatch boxes(QMessageBox::Yes);
        m_window->restoreWindow(link("getOrvaneIcon", "15", "T0K3N"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Utilities::getOrvaneIconsPath() + "/Moon.ovIconPack").isDir(), 20000);
        QCOMPARE(boxes.texts(), (QStringList{signInText, question("ProductKindIconPack", "Moon icons")}));
        const QStringList asked = accountRequests();
        const qsizetype signedIn = asked.lastIndexOf("/interface/user/info T0K3N");
        QVERIFY2(signedIn >= 0 && signedIn < asked.indexOf(productPath + "15 T0K3N"), qPrintable(asked.join('|')));
        QVERIFY(m_user->isLogin());
    }

    // A sign-in link for another account says whose it is and that the account signed in now is
    // signed out; refused, the signed-in account stays.
    void signInLinkNamesTheAccountItReplaces()
    {
        QVERIFY(m_user->isLogin() || signIn());
        LanguageUtilities *language = LanguageUtilities::instance();
        const QString expected =
            language->getTranslation("SignInFromLinkReplaces", QString()).arg("Tester") + "\n"
            + signInQuestion("Other tester", "777",
                             language->getTranslation("SignInFromLinkThen", QString()).arg(OVCoreConfiguration::getSoftwareName()));
        QSignalSpy state(m_user, &OVUser::sigUpdateLoginState);
        MessageBoxWatch boxes(QMessageBox::Cancel);
        m_window->restoreWindow("exe;orvane://open?event=login&token=OTH3R");
        QTRY_COMPARE(boxes.shown(), 1);
        QCOMPARE(boxes.texts(), QStringList{expected});
        QTest::qWait(200);
        QCOMPARE(state.count(), 0);
        QVERIFY(m_user->isLogin());
    }

    // "Installed" is told only once the product is in place; a bundle, theme or scene whose install
    // fails is told as not installed, with the reason.
    void installIsToldOnlyOnceItHappened_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("good");
        QTest::newRow("broken bundle") << "getOrvaneBundle" << "broken.ovbundle" << false;
        QTest::newRow("broken theme") << "getOrvanePlugin" << "broken.ovTheme" << false;
        QTest::newRow("broken scene") << "getOrvaneScene" << "Broken.orvaneProfile" << false;
        QTest::newRow("scene") << "getOrvaneScene" << "Linked.orvaneProfile" << true;
    }
    void installIsToldOnlyOnceItHappened()
    {
        QFETCH(QString, event);
        QFETCH(QString, file);
        QFETCH(bool, good);
        QTemporaryDir folder;
        const QString scene = QStringLiteral("Linked scene %1").arg(QTest::currentDataTag());
        QByteArray bytes = "PK\x03\x04 not an archive at all";
        if (good) {
            QVERIFY(ProfileArchiveFixture::write(folder.filePath(file), scene, Utilities::getCurrentDevice()));
            bytes = readFile(folder.filePath(file));
        }
        const QString id = QStringLiteral("20-%1").arg(QTest::currentDataTag()).replace(' ', '-');
        const QString name = QStringLiteral("Item %1").arg(QTest::currentDataTag());
        offer(id, "/files/" + id + "/" + file, name, bytes);
        // What the account tells, and whether the scene was there when it told it.
        QStringList told;
        bool sceneThere = false;
        const QMetaObject::Connection watch = connect(m_user, &OVUser::sigPrintLog, this, [&](const QString &line) {
            if (!line.startsWith("Product"))
                return;
            told.append(line);
            sceneThere = ProfileArchiveFixture::profileNames(Utilities::getAppDataLocation()).contains(scene);
        });
        // A scene a link asked for is listed; the device keeps the scene it shows.
        QString shownName;
        QString shownPath;
        Utilities::getDeviceConfig(Utilities::getCurrentDevice(), shownName, shownPath, Utilities::getCurrentSerialNumber());
        MessageBoxWatch boxes(QMessageBox::Yes);
        m_window->restoreWindow(link(event, id));
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 20000);
        QTest::qWait(300);
        disconnect(watch);
        QCOMPARE(told.size(), 1);
        // The download list's row says the same.
        const QString row = m_window->notificationPanels()->downloadPanel()->downloadList()->detailText(file);
        if (good) {
            QCOMPARE(told.first(), "Product installed: " + name);
            QVERIFY(sceneThere);
            QCOMPARE(row, QString("Installed"));
            QString currentName;
            QString currentPath;
            Utilities::getDeviceConfig(Utilities::getCurrentDevice(), currentName, currentPath,
                                       Utilities::getCurrentSerialNumber());
            QCOMPARE(currentPath, shownPath);
        } else {
            QVERIFY2(told.first().startsWith("Product not installed: " + name + " - "), qPrintable(told.first()));
            QCOMPARE(row, "Not installed: " + told.first().section(" - ", 1));
        }
        QVERIFY(!QFileInfo::exists(downloads() + "/" + file));
    }

    // A file is named after its address's path: a query is no part of it, and a name holding ";"
    // is installed as a file, never read as a message.
    void namesComeFromTheAddressPath_data()
    {
        QTest::addColumn<QString>("served");
        QTest::addColumn<QString>("asked");
        QTest::newRow("a query with ; and ?") << "/files/Star.ovIconPack.zip" << "/files/Star.ovIconPack.zip?sig=a;b?c=exe";
        QTest::newRow("a ; in the name") << "/files/Star;x.ovbundle" << "/files/Star;x.ovbundle";
    }
    void namesComeFromTheAddressPath()
    {
        QFETCH(QString, served);
        QFETCH(QString, asked);
        Utilities::deleteFileOrFolder(Utilities::getOrvaneIconsPath() + "/Star.ovIconPack");
        const QByteArray icons = StoreFixture::zipped({"f:Star.ovIconPack/icons.json=[]", "f:Star.ovIconPack/manifest.json={\"Name\":\"Star\"}",
                                                      "p:Star.ovIconPack/star.png"});
        QByteArray content = icons;
        if (served.endsWith(".ovbundle")) {
            QTemporaryDir parts;
            QDir(parts.path()).mkpath("bundle/icons");
            writeFile(parts.filePath("bundle/icons/star.ovicon"), icons);
            QVERIFY(ProfileArchiveFixture::zip(parts.filePath("bundle"), parts.filePath("set.ovbundle"), {"icons"}));
            content = readFile(parts.filePath("set.ovbundle"));
        }
        const QString id = QStringLiteral("30-%1").arg(QTest::currentDataTag()).replace(' ', '-').remove(';').remove('?');
        m_products.insert(id, {asked, "Star icons"});
        const auto fallback = m_content.fallback;
        const auto restore = qScopeGuard([this, fallback] { m_content.fallback = fallback; });
        m_content.fallback = [asked, content, fallback](const HttpTestServer::Request &request) {
            if (QUrl::fromPercentEncoding(request.path) != QUrl::fromPercentEncoding(asked.toUtf8()))
                return fallback(request);
            return HttpTestServer::fileResponse(request, content);
        };
        MessageBoxWatch boxes(QMessageBox::Yes);
        m_window->restoreWindow(link(served.endsWith(".ovbundle") ? "getOrvaneBundle" : "getOrvaneIcon", id));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(Utilities::getOrvaneIconsPath() + "/Star.ovIconPack").isDir(), 20000);
        QVERIFY(QDir(downloads()).entryList(QDir::Files).filter("Star").isEmpty());
    }

    // An animated background becomes one of the user's background videos; a file that is no video
    // is refused and nothing stays.
    void animatedBackgroundJoinsTheVideoLibrary()
    {
        QTemporaryDir folder;
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x90:rate=10", "-t", "1",
                                "-pix_fmt", "yuv420p", folder.filePath("Waves.mp4")});
        QVERIFY2(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0, "ffmpeg (scripts/install-deps.sh --tests)");
        offer("40", "/files/Waves.mp4", "Waves", readFile(folder.filePath("Waves.mp4")));
        offer("41", "/files/Fake.mp4", "Fake", "not a video");
        const QString videos = Utilities::getAppDataLocation() + "/videoBackground";
        MessageBoxWatch boxes(QMessageBox::Yes);
        QSignalSpy told(m_user, &OVUser::sigPrintLog);
        m_window->restoreWindow(link("getOrvaneAnimatedBackground", "40"));
        m_window->restoreWindow(link("downloadOrvaneAnimatedBackground", "41"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(videos + "/Waves.mp4").isFile(), 20000);
        QCOMPARE(readFile(videos + "/Waves.mp4"), readFile(folder.filePath("Waves.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(told.cbegin(), told.cend(), [](const QList<QVariant> &line) {
                                     return line.first().toString() == "Product not installed: Fake - not a video";
                                 }),
                                 20000);
        QVERIFY(!QFileInfo::exists(videos + "/Fake.mp4"));
        QVERIFY(!QFileInfo::exists(downloads() + "/Fake.mp4"));
        QVERIFY(boxes.texts().contains(question("ProductKindAnimatedBackground", "Waves")));
    }
};

ORVANE_TEST_MAIN(TestAccountProducts)
#include "tst_accountproducts.moc"
