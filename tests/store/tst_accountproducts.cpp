#include "configfile.h"
#include "languageutilities.h"
#include "libraryfixture.h"
#include "mainwindowfixture.h"
#include "messageboxwatch.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontreewidget.h"
#include "ovdebugger.h"
#include "ovdownloadbutton.h"
#include "ovdownloadprogresswidget.h"
#include "ovsetting.h"
#include "ovtoolbarrightwidget.h"
#include "ovuser.h"
#include "profilearchivefixture.h"
#include "storeaccountwiring.h"
#include "storefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

namespace {
const QString productPath = QStringLiteral("/interface/user/productInfo/get/");

QString link(const QString &event, const QString &productID)
{
    return "exe;orvane://open?event=" + event + "&token=T0K3N&productID=" + productID;
}
}

// Product links in the assembled window: the account service, scripted over TLS, names each
// product's address; the product is downloaded and installed by its kind.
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

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.start());
        m_content.fallback = [this](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            const QString path = QString::fromUtf8(request.path);
            if (!path.startsWith(productPath) || request.headers.value("authorization") != "T0K3N") {
                response.status = 403;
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
        m_window->restoreWindow(link("getOrvanePlugin", "7"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
        QVERIFY(m_content.gets().contains(productPath + "7"));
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
        m_window->restoreWindow(link("getOrvaneIcon", "..%2F..%2Fuser%2Finfo"));
        m_window->restoreWindow(link("getOrvaneIcon", "../../user/info?x=1"));
        QTRY_VERIFY(m_content.gets().contains(productPath + "..%2F..%2Fuser%2Finfo%3Fx%3D1"));
        QVERIFY(!m_content.gets().contains("/interface/user/info"));
    }

    // A bundle installs its icons, then its profiles, then its plugins; its file goes a second later.
    void bundleInstallsInOrder()
    {
        QTemporaryDir parts;
        const QByteArray icons = StoreFixture::zipped({"f:Sun.ovIconPack/icons.json=[]", "f:Sun.ovIconPack/manifest.json={\"Name\":\"Sun\"}"});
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
        MessageBoxWatch boxes(QMessageBox::Ok);
        QSignalSpy bundles(m_user, &OVUser::sigInstallBundle);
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
    }

    // A number-keycap pack and a keyboard keycap skin land in their folders; their folder names reach
    // the canvas and the settings window. The shown device is no keypad: the pack's box says so.
    void keycapsLandInTheirFolders()
    {
        MessageBoxWatch boxes(QMessageBox::Ok);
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
        m_window->restoreWindow(link("getOrvanePlugin", "12"));
        QTRY_VERIFY_WITH_TIMEOUT(requests >= 0, 20000);
        QTRY_COMPARE(button->downloadCount(), 0);
        user.stop();
        QTRY_VERIFY(!QFileInfo::exists(downloads() + "/com.example.slow.ovPlugin.zip"));
        QVERIFY(!QFileInfo::exists(Utilities::getOrvanePluginsPath() + "/com.example.slow.ovPlugin"));
        QCOMPARE(server.requests().size(), requests);
        m_content.fallback = fallback;
    }
};

ORVANE_TEST_MAIN(TestAccountProducts)
#include "tst_accountproducts.moc"
