#include "freeport.h"
#include "httptestserver.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "storefixture.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>

using namespace WindowDriver;

namespace {
const QString accountSite = QStringLiteral("https://account.road.invalid/");
}

// The account of the real program in an X window, against an account service of the test's own: a
// sign-in link asks the user first; the account site's page hands a token to the login-token server,
// which signs in and tells the road plugin once; other origins are refused; the token is never
// written down in the clear.
class TestAccountRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    HttpTestServer m_service;
    quint16 m_tokenPort = 0;
    QString m_pluginLog;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QRect m_window;
    QPoint m_accountButton; // found before the pointer first lies over it and turns it blue
    QString m_handedOver;  // what the stand-in xdg-open was handed
    QString m_xdgStatus;   // the status it exits with

    // The account service's requests whose path starts with the text.
    int requestsFor(const QByteArray &path) const
    {
        int count = 0;
        for (const HttpTestServer::Request &request : m_service.requests())
            count += request.path.startsWith(path);
        return count;
    }
    // The account service's requests for the user of the token.
    int userInfoRequests() const
    {
        int count = 0;
        for (const HttpTestServer::Request &request : m_service.requests())
            count += request.path == "/interface/user/info" && request.headers.value("authorization") == "T0K3N";
        return count;
    }
    bool secondStart(const QString &argument)
    {
        OrvaneProcess second(TestEnvironment::instance().home());
        second.environment().insert("QT_QPA_PLATFORM", "xcb");
        return second.start({argument}) && second.waitForExit() == 0;
    }
    // Answers the program's question of that title with a key, typed into the activated box; its
    // picture is kept under the name, when one is given.
    bool answerQuestion(const QString &key, const QString &title = QStringLiteral("^Account$"),
                        const QString &picture = QString())
    {
        const auto question = [this, title] { return namedWindow(m_orvane->processId(), title); };
        QString box;
        if (!QTest::qWaitFor([&] { return !(box = question()).isEmpty(); }, testTime(15000)))
            return false;
        QTest::qWait(300);
        if (!picture.isEmpty())
            windowPicture(box).save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + picture + ".png");
        return xdotool({"windowactivate", "--sync", box}) && xdotool({"key", "--clearmodifiers", key})
               && QTest::qWaitFor([&] { return question().isEmpty(); }, testTime(5000));
    }
    // The lines a Node client printed after sending its input to the login-token server.
    QStringList tokenClient(const QString &origin, const QByteArray &input)
    {
        QProcess node;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("NODE_PATH", "/usr/share/nodejs");
        node.setProcessEnvironment(environment);
        QStringList arguments{QStringLiteral(ORVANE_TEST_SOURCE_DIR "/tools/pluginpeer.js"), "-port",
                              QString::number(m_tokenPort), "-registerEvent", "none"};
        if (!origin.isEmpty())
            arguments << "-origin" << origin;
        node.start("node", arguments);
        if (!node.waitForStarted())
            return {"did not start"};
        if (!QTest::qWaitFor([&] { return node.canReadLine() || node.state() == QProcess::NotRunning; }, testTime(10000)))
            return {"no first line"};
        node.write(input);
        node.closeWriteChannel();
        // A refused client ends by itself; an accepted one is ended here.
        (void)QTest::qWaitFor([&] { return node.state() == QProcess::NotRunning; }, testTime(3000));
        node.terminate();
        node.waitForFinished(5000);
        return QString::fromUtf8(node.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    int userInfoEvents() const { return int(MainRoad::pluginMessages(m_pluginLog, "sendUserInfo").size()); }
    // Whether a banner came into the window's top right corner, its grey box in whole; the screen is
    // kept under the name once it has settled.
    bool bannerShown(const QString &picture)
    {
        const QRect corner(m_window.right() - 460, m_window.top(), 460, 160);
        if (!QTest::qWaitFor([&] { return colourArea(screen().copy(corner), qRgb(56, 56, 56)).width() >= 300; },
                             testTime(10000)))
            return false;
        QTest::qWait(800);
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/") + picture + ".png");
        return true;
    }
    // Starts the program as the user does, the desktop's xdg-open the test's own, and finds its
    // account button.
    bool startProgram()
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("NODE_PATH", "/usr/share/nodejs");
        m_orvane->environment().insert("ORVANE_ROAD_LOG", m_pluginLog);
        m_orvane->environment().insert("PATH", TestEnvironment::instance().home() + "/bin:/usr/bin:/bin");
        m_orvane->environment().remove("BROWSER");
        if (!m_orvane->start())
            return false;
        m_window = waitForMainWindow(m_orvane->processId());
        if (m_window.isEmpty()) {
            qWarning().noquote() << m_orvane->logText();
            return false;
        }
        return QTest::qWaitFor([&] { return !(m_accountButton = accountButton()).isNull(); }, testTime(10000));
    }
    // The addresses the desktop's stand-in xdg-open was handed, one a line.
    QStringList handedToTheDesktop() const
    {
        return QString::fromUtf8(readFile(m_handedOver)).split('\n', Qt::SkipEmptyParts);
    }
    int noBrowserNotices() const { return int(m_orvane->logText().count("Notice: Cannot open the web page - ")); }
    // The middle of the toolbar's account button, found by its grey figure in the toolbar row just
    // left of the library column; null while it is not drawn.
    QPoint accountButton() const
    {
        const QRect band(libraryColumn(m_window).left() - 56, m_window.top(), 56, 60);
        const QRect figure = colourArea(screen().copy(band), qRgb(0x9a, 0x9a, 0x9a));
        return figure.isEmpty() ? QPoint() : band.topLeft() + figure.center();
    }
    // Chooses Login in the toolbar's account menu, its last entry.
    bool chooseLogin()
    {
        const int windows = int(shownWindows(m_orvane->processId()).size());
        // A click the busy window has not yet taken in opens nothing: click again then.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!clickOnScreen(m_accountButton))
                return false;
            // The menu, a window of its own, holds the keyboard once it is shown.
            if (QTest::qWaitFor([&] { return shownWindows(m_orvane->processId()).size() > windows; }, testTime(5000)))
                return xdotool({"key", "Up", "Return"});
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop", "node"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        const QByteArray localPlugin =
            StoreFixture::pluginArchive("com.example.local.ovPlugin", "com.example.local.act", "Local act");
        QVERIFY(!localPlugin.isEmpty());
        m_service.setHandler([this, localPlugin](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            if (request.path == "/store/com.example.local.ovPlugin.zip")
                return HttpTestServer::fileResponse(request, localPlugin);
            if (request.headers.value("authorization") != "T0K3N")
                response.body = R"({"code": 401})";
            else if (request.path == "/interface/user/info")
                response.body = R"({"code": 200, "data": {"nickName": "Road tester", "id": 12345, "avatar": ""}})";
            else if (request.path == "/interface/user/productInfo/get/P3")
                response.body = QString(R"({"code": 200, "data": {"name": "Local tool", "url": "%1"}})")
                                    .arg(m_service.url("/store/com.example.local.ovPlugin.zip"))
                                    .toUtf8();
            else if (request.path == "/interface/user/productInfo/get/P2")
                response.body = R"({"code": 200, "data": {"name": "Linked tool",)"
                                R"( "url": "https://downloads.road.invalid/com.example.linked.ovPlugin.zip"}})";
            else
                response.body = R"({"code": 200, "data": []})";
            return response;
        });
        QVERIFY(m_service.listen());
        m_tokenPort = freeLoopbackPort();
        const QString appData = TestEnvironment::instance().appData();
        QVERIFY(MainRoad::installPlugin(appData));
        {
            QSettings settings(appData + "/config/OrvaneConfig.plist", QSettings::IniFormat);
            settings.setValue("Services/PortalBaseUrl", m_service.url("/interface"));
            // The README's local test store: the content address on this machine over plain http.
            settings.setValue("Services/StoreContentBaseUrl", m_service.url("/store/"));
            settings.setValue("Services/AIServiceBaseUrl", m_service.url("/ai"));
            settings.setValue("Services/AIServiceFallbackBaseUrl", m_service.url("/ai"));
            settings.setValue("AccountSites/Orvane", accountSite);
            settings.setValue("Account/LoginTokenPort", m_tokenPort);
        }
        m_pluginLog = TestEnvironment::instance().home() + "/road.log";
        // The desktop's xdg-open: a script of the test's own that writes down what it is handed and
        // exits with the status in a file (xdg-utils' 3 when it finds no browser).
        const QString bin = TestEnvironment::instance().home() + "/bin";
        m_handedOver = TestEnvironment::instance().home() + "/handed-over.txt";
        m_xdgStatus = TestEnvironment::instance().home() + "/xdg-open-status";
        writeFile(m_xdgStatus, "0");
        writeFile(bin + "/xdg-open",
                  QString("#!/bin/sh\nstatus=\"$(cat '%2')\"\necho \"$1\" >> '%1'\nexit \"$status\"\n")
                      .arg(m_handedOver, m_xdgStatus)
                      .toUtf8(),
                  true);
        QVERIFY(startProgram());
        QVERIFY2(m_orvane->waitForLog(MainRoad::pluginFolder + " is now connected"),
                 qPrintable(m_orvane->logText()));
        QVERIFY(m_orvane->logText().contains(QString("Login-token server listening on port %1").arg(m_tokenPort)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
        // The token is in no log and in no file in the clear.
        QCOMPARE(filesHolding(TestEnvironment::instance().home(), "T0K3N"), QStringList());
    }

    // Sign-in goes on in the browser the desktop starts: taken, nothing more is said; where xdg-open
    // finds no browser, the window says so with the address to copy.
    void signInWithoutABrowserSaysWhatToDo()
    {
        QVERIFY2(chooseLogin(), qPrintable(m_orvane->logText().right(2000)));
        QVERIFY2(QTest::qWaitFor([&] { return handedToTheDesktop().size() == 1; }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        const QString address = handedToTheDesktop().first();
        QVERIFY2(address.startsWith(accountSite) && address.contains("login"), qPrintable(address));

        writeFile(m_xdgStatus, "3");
        QVERIFY(chooseLogin());
        QVERIFY2(QTest::qWaitFor([&] { return noBrowserNotices() == 1; }, testTime(15000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QVERIFY(bannerShown("account-road-no-browser"));
        QCOMPARE(handedToTheDesktop().size(), 2);
        // The one notice is the refused hand-over's, naming the address to copy into a browser.
        const QString told = "Notice: Cannot open the web page - No web browser opened "
                             + QUrl::fromEncoded(address.toUtf8()).toString()
                             + ". Copy the address into a web browser, or install one.";
        QVERIFY2(m_orvane->logText().contains(told), qPrintable(m_orvane->logText().right(2000)));
        QCOMPARE(noBrowserNotices(), 1);
        writeFile(m_xdgStatus, "0");
    }

    // The account site hands the sign-in to the login-token port: while another program holds it
    // (another session's program), Login opens no browser and says why on screen; once the port is
    // free again, the next Login takes it and the sign-in goes on in the browser.
    void signInWaitsForItsOwnPort()
    {
        QCOMPARE(m_orvane->stop(), 0);
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, m_tokenPort));
        QVERIFY(startProgram());
        QVERIFY(m_orvane->waitForLog(QString("Login-token server cannot listen on port %1").arg(m_tokenPort)));
        const int handed = int(handedToTheDesktop().size());
        QVERIFY(chooseLogin());
        QVERIFY2(m_orvane->waitForLog("Sign-in not started: another program holds the login-token port", testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QVERIFY(bannerShown("account-road-port-taken"));
        QCOMPARE(int(handedToTheDesktop().size()), handed);

        other.close();
        QVERIFY(chooseLogin());
        QVERIFY2(QTest::qWaitFor([&] { return int(handedToTheDesktop().size()) == handed + 1; }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QVERIFY(handedToTheDesktop().last().startsWith(accountSite));
        QVERIFY(m_orvane->logText().contains(QString("Login-token server listening on port %1").arg(m_tokenPort)));
    }

    // A product link handed over while nobody is signed in asks the sign-in question, once the
    // account service has named the token's account: refused, nothing else is asked of the service and
    // nothing is installed.
    void productLinkAsksBeforeSigningIn()
    {
        QVERIFY(secondStart("orvane://x?event=getOrvanePlugin&token=T0K3N&productID=P1"));
        QVERIFY2(answerQuestion("Escape"), qPrintable(m_orvane->logText().right(2000)));
        QVERIFY(m_orvane->waitForLog("Product not installed: P1"));
        QCOMPARE(userInfoRequests(), 1);
        QCOMPARE(requestsFor("/interface/user/productInfo"), 0);
        QCOMPARE(requestsFor("/interface/client/"), 0);
        QCOMPARE(QDir(TestEnvironment::instance().appData() + "/plugins").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{MainRoad::pluginFolder});
    }

    // A sign-in link asks first, naming the account: refused, the program stays signed out; agreed,
    // the token signs in and the bought products are fetched with it.
    void signInLinkAsksFirst()
    {
        const int before = userInfoRequests();
        QVERIFY(secondStart("orvane://open?event=login&token=T0K3N"));
        QVERIFY(answerQuestion("Escape"));
        QVERIFY(m_orvane->waitForLog("The user declined the sign-in of a link"));
        QCOMPARE(userInfoRequests(), before + 1);
        QCOMPARE(requestsFor("/interface/client/"), 0);
        QVERIFY(secondStart("orvane://open?event=login&token=T0K3N"));
        QVERIFY(answerQuestion("Return", QStringLiteral("^Account$"), "account-road-sign-in-question"));
        QVERIFY2(QTest::qWaitFor([&] { return userInfoRequests() == before + 2; }, testTime(10000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY(m_orvane->waitForLog("Bought products: 0", testTime(10000)));
        // Signed in without a token hand-over: the plugins are not told.
        QCOMPARE(userInfoEvents(), 0);
    }

    // The account site's page hands the token over: a sign-in that the road plugin hears of exactly
    // once; a later sign-in without a hand-over tells it nothing.
    void tokenFromTheAccountSiteSignsIn()
    {
        const int before = userInfoRequests();
        const QStringList client = tokenClient(accountSite.chopped(1), R"({"token":"T0K3N"})" "\n");
        QVERIFY2(client.contains("{\"open\":true}"), qPrintable(client.join('\n')));
        QVERIFY2(QTest::qWaitFor([&] { return userInfoRequests() == before + 1; }, testTime(10000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([&] { return userInfoEvents() == 1; }, testTime(15000)), qPrintable(m_orvane->logText()));
        const QJsonObject payload = MainRoad::pluginMessages(m_pluginLog, "sendUserInfo").first().value("payload").toObject();
        QCOMPARE(payload.value("loginName").toString(), QString("Road tester"));
        QVERIFY(!payload.value("loginID").toString().isEmpty());

        QVERIFY(secondStart("orvane://open?event=login&token=T0K3N"));
        QVERIFY(answerQuestion("Return"));
        QVERIFY(QTest::qWaitFor([&] { return userInfoRequests() == before + 2; }, testTime(10000)));
        QVERIFY(QTest::qWaitFor([&] { return m_orvane->logText().count("Bought products: 0") == 3; }, testTime(10000)));
        QCOMPARE(userInfoEvents(), 1);
    }

    // Signed in, a product link's own token is not used: the account service is asked with the user's,
    // and the product's name, kind and source are put to the user before any download.
    void signedInProductLinkAsksBeforeDownloading()
    {
        const int before = requestsFor("/interface/user/productInfo/get/P2");
        QVERIFY(secondStart("orvane://x?event=getOrvanePlugin&token=ANY&productID=P2"));
        QVERIFY2(answerQuestion("Escape", "^Install from a link$"), qPrintable(m_orvane->logText().right(2000)));
        QCOMPARE(requestsFor("/interface/user/productInfo/get/P2"), before + 1);
        QVERIFY(m_orvane->waitForLog("The user declined the product of a link: Linked tool"));
        QVERIFY(!QFileInfo::exists(TestEnvironment::instance().appData() + "/plugins/com.example.linked.ovPlugin"));
        QVERIFY(!QFileInfo::exists(TestEnvironment::instance().appData() + "/downloads/com.example.linked.ovPlugin.zip"));
    }

    // A product of the local test store, over plain http from this machine: agreed, it is downloaded,
    // installed into the plugins and its archive removed, and the download list's row says so.
    void localTestStoreProductInstalls()
    {
        QVERIFY(secondStart("orvane://x?event=getOrvanePlugin&token=ANY&productID=P3"));
        QVERIFY2(answerQuestion("Return", "^Install from a link$"), qPrintable(m_orvane->logText().right(2000)));
        QVERIFY2(m_orvane->waitForLog("Product installed: Local tool", testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const QString plugins = TestEnvironment::instance().appData() + "/plugins";
        QVERIFY(QFileInfo(plugins + "/com.example.local.ovPlugin/manifest.json").isFile());
        QVERIFY(!QFileInfo::exists(TestEnvironment::instance().appData() + "/downloads/com.example.local.ovPlugin.zip"));
        QVERIFY(!QFileInfo::exists(plugins + "/com.example.local.ovPlugin.zip"));
    }

    // A page of another site, or a program without an Origin, is refused at the handshake.
    void otherOriginsAreRefused_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::newRow("another site") << "https://shop.example";
        QTest::newRow("the account site on plain http") << "http://account.road.invalid";
        QTest::newRow("no origin") << "";
    }
    void otherOriginsAreRefused()
    {
        QFETCH(QString, origin);
        const int before = userInfoRequests();
        const QStringList client = tokenClient(origin, R"({"token":"T0K3N"})" "\n");
        QVERIFY2(client.contains("{\"refused\":403}"), qPrintable(client.join('\n')));
        QCOMPARE(userInfoRequests(), before);
    }
};

ORVANE_TEST_MAIN(TestAccountRoad)
#include "tst_accountroad.moc"
