#include "httptestserver.h"
#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QSettings>

using namespace WindowDriver;

namespace {
const QString tutorial = QStringLiteral("https://tutorials.road.invalid/first-steps");
// The page's blue: the current section's tab and its buttons.
const QRgb blue = qRgb(0, 120, 255);
// The banner's grey box.
const QRgb bannerGrey = qRgb(56, 56, 56);
// The section tabs of the page's header, each 150 pixels wide with 8 between, from x = 16.
QPoint tabCentre(int index)
{
    return QPoint(16 + index * 158 + 75, 28);
}
constexpr int headerHeight = 57;
}

// The store window of the real program on a laptop's screen (1366 x 768) whose panel at the bottom
// holds the tray, under openbox, in a first start: the main window put away into the tray, the
// tray menu's Store opens the store whole above the panel, and a notice that comes while the user is
// at the store (a tutorial no browser opens) slides in over the store, not behind it. Screenshots
// stay in the build tree.
class TestTrayStoreRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    QProcess m_tray;
    HttpTestServer m_catalogue;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_store;

    qint64 pid() const { return m_orvane->processId(); }
    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    // The program's tray icon, once it shows; empty when it never did.
    QString trayIcon() const
    {
        QString icon;
        (void)QTest::qWaitFor([&] {
            for (const QString &window : shownWindows(pid())) {
                const QRect shown = geometry(window);
                if (shown.width() <= 64 && shown.height() <= 64)
                    icon = window;
            }
            return !icon.isEmpty();
        }, testTime(10000));
        return icon;
    }

    // The tray menu opened with a right click on the icon; empty when none came. A busy program may
    // take the first click before its icon is ready for it: one more click, once.
    QString openTrayMenu(const QString &icon) const
    {
        const QStringList before = shownWindows(pid());
        QString menu;
        const auto opens = [&](int ms) {
            if (!clickOnScreen(geometry(icon).center(), 3))
                return false;
            return QTest::qWaitFor([&] {
                for (const QString &window : shownWindows(pid())) {
                    const QRect shown = geometry(window);
                    if (!before.contains(window) && shown.height() >= 80 && shown.width() < 600)
                        menu = window;
                }
                return !menu.isEmpty();
            }, ms);
        };
        return opens(testTime(5000)) || opens(testTime(10000)) ? menu : QString();
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop", "xwininfo", "trayer"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
        QVERIFY(m_windowManager.start());
        // The panel keeps its strip of the screen: the free area ends above it.
        m_tray.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120",
                                "--height", "28", "--SetDockType", "true", "--SetPartialStrut", "true"});
        QVERIFY(m_tray.waitForStarted());
        QVERIFY(QTest::qWaitFor([] { return QGuiApplication::primaryScreen()->availableGeometry().height() < 768; },
                                testTime(10000)));

        const QByteArray list = QJsonDocument(QJsonObject{
            {"tutorials", QJsonArray{QJsonObject{{"title", "First steps"}, {"url", tutorial}}}}}).toJson();
        m_catalogue.setHandler([list](const HttpTestServer::Request &request) {
            HttpTestServer::Response response;
            if (request.path == "/store/catalogue.json") {
                response.body = list;
                response.headers = {{"Content-Type", "application/json"}, {"Access-Control-Allow-Origin", "*"}};
            } else {
                response.status = 404;
            }
            return response;
        });
        QVERIFY(m_catalogue.listen());
        const QString home = TestEnvironment::instance().home();
        {
            QSettings settings(TestEnvironment::instance().appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
            // The README's local test store.
            settings.setValue("Services/StoreContentBaseUrl", m_catalogue.url("/store/"));
        }
        // The desktop's xdg-open finds no browser (xdg-utils' status 3).
        writeFile(home + "/bin/xdg-open", "#!/bin/sh\nexit 3\n", true);
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("PATH", home + "/bin:/usr/bin:/bin");
        m_orvane->environment().remove("BROWSER");
        QVERIFY(m_orvane->start());
        QVERIFY2(!waitForMainWindow(pid()).isEmpty(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_tray.terminate();
        m_tray.waitForFinished(5000);
        m_windowManager.stop();
    }

    // With the main window in the tray, the tray menu's Store opens the store in the middle of the
    // screen, whole above the panel: the free area is less high than the store's least height, which
    // gives way.
    void storeFromTheTrayFitsAboveThePanel()
    {
        const QString icon = trayIcon();
        QVERIFY2(!icon.isEmpty(), "the tray icon never showed");
        const QString main = namedWindow(pid(), "orvane");
        QVERIFY(!main.isEmpty());
        QVERIFY(closeWindow(pid(), main));
        const QString menu = openTrayMenu(icon);
        QVERIFY2(!menu.isEmpty(), "the tray menu did not open");
        // Its second entry of five.
        const QRect entries = geometry(menu);
        QVERIFY(clickOnScreen(QPoint(entries.center().x(), entries.top() + entries.height() * 3 / 10)));
        QVERIFY2(!(m_store = waitForNamedWindow(pid(), "^Store$", 20000)).isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(m_orvane->waitForLog("Store page registered", testTime(20000)), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(500));
        screen().save(shotPath("traystore-opened.png"));
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect shown = frameOf(m_store);
        QVERIFY2(free.contains(shown), qPrintable(QString("the store at %1,%2 %3 x %4 leaves the free area %5 x %6")
                                                      .arg(shown.x()).arg(shown.y()).arg(shown.width())
                                                      .arg(shown.height()).arg(free.width()).arg(free.height())));
        QVERIFY2(qAbs(shown.center().x() - free.center().x()) <= 40, qPrintable(QString::number(shown.center().x())));
        QVERIFY(shown.width() >= 1080);
    }

    // The tutorial's button hands its address to the desktop, which opens no browser: the notice
    // slides in at the store's top right.
    void noticeShowsOverTheStore()
    {
        QVERIFY(!m_store.isEmpty());
        QVERIFY(clickIn(m_store, tabCentre(2)));
        QRect button;
        QVERIFY(QTest::qWaitFor([&] {
            const QImage page = windowPicture(m_store);
            button = colourArea(page.copy(0, headerHeight, page.width(), page.height() - headerHeight), blue);
            return !button.isEmpty();
        }, testTime(15000)));
        QVERIFY(clickIn(m_store, button.center() + QPoint(0, headerHeight)));
        QVERIFY2(m_orvane->waitForLog("Notice: Cannot open the web page", testTime(15000)),
                 qPrintable(m_orvane->logText().right(3000)));
        const auto bannerInTheCorner = [&] {
            const QImage page = windowPicture(m_store);
            const QRect corner(page.width() - 460, 0, 460, 160);
            return colourArea(page.copy(corner), bannerGrey).width() >= 300;
        };
        QVERIFY2(QTest::qWaitFor(bannerInTheCorner, testTime(5000)), "no banner over the store");
        QTest::qWait(300);
        windowPicture(m_store).save(shotPath("traystore-notice.png"));
    }
};

ORVANE_TEST_MAIN(TestTrayStoreRoad)
#include "tst_traystoreroad.moc"
