#include "httptestserver.h"
#include "orvaneprocess.h"
#include "pictureuri.h"
#include "screenregion.h"
#include "storefixture.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>

using namespace WindowDriver;

namespace {
const QPoint storeButton(62, 26);
const QString plugin = QStringLiteral("com.example.road.ovPlugin");
// The page's blue: the current section's tab and the buttons that install.
const QRgb blue = qRgb(0, 120, 255);
// The page's header holds the section tabs, each 150 pixels wide with 8 between, from x = 16.
constexpr int headerHeight = 57;
QPoint tabCentre(int index)
{
    return QPoint(16 + index * 158 + 75, 28);
}

// The stand-in catalogue: a plugin with a picture, an icon pack, a scene and music, no tutorials.
QByteArray catalogue()
{
    const QJsonObject data{
        {"plugins", QJsonArray{QJsonObject{{"title", "Road tool"},
                                           {"file", plugin + ".zip"},
                                           {"picture", "pictures/tool.png"},
                                           {"description", "Adds the road action to the library."}}}},
        {"icons", QJsonArray{QJsonObject{{"title", "Road icons"}, {"file", "Road.ovIconPack.zip"}}}},
        {"scenes", QJsonArray{QJsonObject{{"title", "Evening"}, {"file", "Evening.orvaneProfile"}}}},
        {"music", QJsonArray{QJsonObject{{"title", "Rain"}, {"file", "rain.mp3"}}}},
    };
    return QJsonDocument(data).toJson();
}

// A store whose two plugins ask with requests of more than 64 KiB: one by its title, one by its file
// name.
const QString longTitle = QString(100000, QLatin1Char('L'));
const QString longFileName = QString(100000, QLatin1Char('n')) + QStringLiteral(".zip");
const QString longTitlePlugin = QStringLiteral("com.example.long.ovPlugin");
constexpr int questionReadMs = 6000;
QByteArray oversizedCatalogue()
{
    const QJsonObject data{
        {"plugins", QJsonArray{QJsonObject{{"title", longTitle}, {"file", longTitlePlugin + ".zip"}},
                               QJsonObject{{"title", "Long name"}, {"file", longFileName}}}},
    };
    return QJsonDocument(data).toJson();
}
}

// The store page of the real program in an X window, opened from the toolbar: the catalogue of a
// local stand-in store with its sections, a plugin installed from it, and the page a user reads
// when the store cannot be reached, in English and German, or when the build knows no store, in
// French.
class TestStorePageRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    HttpTestServer m_catalogue;
    QStringList m_gets;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_store;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QString appData() const { return m_home->path() + "/.local/share/Verrow/Orvane"; }

    // Starts the program in a new home in the desktop language given, its store at the address (the
    // build's own when empty: nothing written), and opens the store with the toolbar's button. The README's edition speaks English only; the
    // test-device edition speaks the desktop's language.
    bool openStore(const QString &locale, const QString &storeAddress)
    {
        if (m_orvane && m_orvane->stop() != 0) {
            qWarning("The program before did not stop");
            return false;
        }
        m_home = std::make_unique<QTemporaryDir>();
        if (!storeAddress.isEmpty()) {
            QSettings settings(appData() + "/config/OrvaneConfig.plist", QSettings::IniFormat);
            // The README's local test store: the content address on this machine over plain http.
            settings.setValue("Services/StoreContentBaseUrl", storeAddress);
        }
        m_orvane = std::make_unique<OrvaneProcess>(m_home->path());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("LC_ALL", locale);
        m_orvane->environment().insert("LANG", locale);
        const bool english = locale.startsWith(QLatin1String("en"));
        if (!m_orvane->start({}, english ? QStringLiteral(ORVANE_BINARY) : QStringLiteral(ORVANE_TEST_DEVICE_BINARY))
            || !m_orvane->waitForLog("Run a.exec()."))
            return false;
        if (waitForMainWindow(m_orvane->processId()).isEmpty())
            return false;
        QString main;
        if (!QTest::qWaitFor([&] { return !(main = namedWindow(m_orvane->processId(), "orvane")).isEmpty(); },
                             testTime(10000)))
            return false;
        QTest::qWait(testTime(500));
        if (!clickIn(main, storeButton)) {
            qWarning("No click on the store button");
            return false;
        }
        if (!QTest::qWaitFor([&] { return !(m_store = namedWindow(m_orvane->processId(), "^Store$|^Store ")).isEmpty(); },
                             testTime(15000))) {
            // The title is in the user's language: the store is the window of its minimum width.
            for (const QString &window : shownWindows(m_orvane->processId())) {
                if (geometry(window).width() >= 1080 && window != main)
                    m_store = window;
            }
        }
        if (m_store.isEmpty()) {
            qWarning("The store window did not come");
            return false;
        }
        return m_orvane->waitForLog("Store page registered", testTime(20000));
    }

    // The page as the store window shows it, below its header.
    QImage content() const
    {
        const QImage picture = windowPicture(m_store);
        return picture.copy(0, headerHeight, picture.width(), picture.height() - headerHeight);
    }
    // Whether the tab of the section is the one drawn as current.
    bool isCurrentTab(int index) const
    {
        const QImage picture = windowPicture(m_store);
        for (int tab = 0; tab < 3; ++tab) {
            const QPoint centre = tabCentre(tab);
            const bool filled = !colourArea(picture.copy(centre.x() - 70, 14, 140, 28), blue).isEmpty();
            if (filled != (tab == index))
                return false;
        }
        return true;
    }
    bool clickTab(int index)
    {
        return clickIn(m_store, tabCentre(index)) && xdotool({"mousemove", "--window", m_store, "1000", "30"});
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        const QByteArray archive = StoreFixture::pluginArchive(plugin, "com.example.road.act", "Road act", 2 << 20);
        const QByteArray longArchive = StoreFixture::pluginArchive(longTitlePlugin, "com.example.long.act", "Long act");
        const QByteArray list = catalogue();
        const QByteArray oversized = oversizedCatalogue();
        const QByteArray png = picturePng(QColor(230, 120, 30), QSize(320, 180));
        m_catalogue.setHandler([this, archive, longArchive, list, oversized, png](const HttpTestServer::Request &request) {
            m_gets.append(QString::fromUtf8(request.path.left(200)));
            HttpTestServer::Response response;
            if (request.path == "/store/catalogue.json" || request.path == "/oversized/catalogue.json") {
                response.body = request.path.startsWith("/store/") ? list : oversized;
                // The page comes from a local file: the store lets it read the catalogue.
                response.headers = {{"Content-Type", "application/json"}, {"Access-Control-Allow-Origin", "*"}};
            } else if (request.path == "/oversized/" + longTitlePlugin.toUtf8() + ".zip") {
                return HttpTestServer::fileResponse(request, longArchive);
            } else if (request.path == "/store/pictures/tool.png") {
                response.body = png;
                response.headers = {{"Content-Type", "image/png"}};
            } else if (request.path == "/store/" + plugin.toUtf8() + ".zip") {
                // The later parts come a while after the first: the page shows the download's progress.
                HttpTestServer::Response file = HttpTestServer::fileResponse(request, archive);
                if (HttpTestServer::rangeStart(request) > 0)
                    file.delayMs = 2500;
                return file;
            } else {
                response.status = 404;
            }
            return response;
        });
        QVERIFY(m_catalogue.listen());
    }

    void cleanup()
    {
        // What the program logged, beside the screenshots.
        if (m_orvane) {
            QFile log(shotPath(QString("storepage-%1.log").arg(QTest::currentTestFunction())));
            if (log.open(QIODevice::WriteOnly))
                log.write(m_orvane->logText().toUtf8());
        }
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // The catalogue shows at the section the toolbar asked for; the tabs switch sections, an empty one
    // says so, and a plugin installs from the page with the user's consent.
    void catalogueSectionsAndAnInstall()
    {
        QVERIFY(openStore("en_US.UTF-8", m_catalogue.url("/store/")));
        QVERIFY2(QTest::qWaitFor([&] { return m_gets.contains("/store/pictures/tool.png"); }, testTime(20000)),
                 qPrintable(m_gets.join(' ')));
        // Discover: every kind, each item with its install button.
        QVERIFY(QTest::qWaitFor([&] { return isCurrentTab(0) && !colourArea(content(), blue).isEmpty(); }, testTime(10000)));
        QTest::qWait(testTime(500));
        windowPicture(m_store).save(shotPath("storepage-en-discover.png"));
        const QRect discoverButtons = colourArea(content(), blue);

        // Tutorials: the stand-in store has none, and the page says so, without a button.
        QVERIFY(clickTab(2));
        QVERIFY(QTest::qWaitFor([&] { return isCurrentTab(2) && colourArea(content(), blue).isEmpty(); }, testTime(10000)));
        windowPicture(m_store).save(shotPath("storepage-en-tutorials.png"));

        // Plugins: the one plugin, its one button.
        QVERIFY(clickTab(1));
        QRect install;
        QVERIFY(QTest::qWaitFor([&] { return isCurrentTab(1) && !(install = colourArea(content(), blue)).isEmpty(); },
                                testTime(10000)));
        QVERIFY2(install.width() < 300 && install.height() < 60 && install.height() < discoverButtons.height(),
                 qPrintable(QString("%1x%2 in %3x%4").arg(install.width()).arg(install.height())
                                .arg(discoverButtons.width()).arg(discoverButtons.height())));
        windowPicture(m_store).save(shotPath("storepage-en-plugins.png"));
        QVERIFY(clickIn(m_store, install.center() + QPoint(0, headerHeight)));
        QString question;
        QVERIFY(QTest::qWaitFor([&] { return !(question = smallWindow(m_orvane->processId())).isEmpty(); }, testTime(10000)));
        // The question takes the keyboard as it opens: Return answers OK.
        QTest::qWait(testTime(300));
        QVERIFY(xdotool({"key", "Return"}));
        // While it downloads, a thin bar where the button was.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QRect bar = colourArea(content(), blue);
                return !bar.isEmpty() && bar.height() <= 10 && qAbs(bar.left() - install.left()) < 4;
            },
            testTime(10000)));
        windowPicture(m_store).save(shotPath("storepage-en-downloading.png"));
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(appData() + "/plugins/" + plugin + "/manifest.json").isFile(); },
                                 testTime(30000)),
                 qPrintable(m_orvane->logText()));
        QVERIFY(m_gets.contains("/store/" + plugin + ".zip"));
        // Installed: no install button is left, the plugin offers to be uninstalled.
        QVERIFY(QTest::qWaitFor([&] { return colourArea(content(), blue).isEmpty(); }, testTime(10000)));
        windowPicture(m_store).save(shotPath("storepage-en-installed.png"));
        const QJsonArray records =
            QJsonDocument::fromJson([&] {
                QFile file(appData() + "/storecache/StoreCache.json");
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }()).object().value("plugins").toArray();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().toObject().value("title").toString(), QString("Road tool"));

        // Uninstall, where the install button was: the plugin goes and the page offers it again.
        QVERIFY(clickIn(m_store, install.center() + QPoint(0, headerHeight)));
        QVERIFY(QTest::qWaitFor([&] { return !(question = smallWindow(m_orvane->processId())).isEmpty(); }, testTime(10000)));
        QTest::qWait(testTime(300));
        QVERIFY(xdotool({"key", "Return"}));
        QVERIFY2(QTest::qWaitFor([&] { return !QFileInfo::exists(appData() + "/plugins/" + plugin); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QVERIFY(QTest::qWaitFor([&] { return colourArea(content(), blue) == install; }, testTime(10000)));
    }

    // Install requests of more than 64 KiB, a 100,000-character title and a 100,000-character file
    // name, each answered Cancel and then OK: the program lives on, answers the page each time, and
    // installs the plugin of the long title.
    void oversizedRequestsAreAnswered()
    {
        QVERIFY(openStore("en_US.UTF-8", m_catalogue.url("/oversized/")));
        QVERIFY(clickTab(1));
        // The two install buttons side by side.
        QRect buttons;
        QVERIFY(QTest::qWaitFor([&] { return isCurrentTab(1) && (buttons = colourArea(content(), blue)).width() > 250; },
                                testTime(20000)));
        const QPoint longTitleButton = QPoint(buttons.left() + 40, buttons.center().y() + headerHeight);
        const QPoint longNameButton = QPoint(buttons.right() - 40, buttons.center().y() + headerHeight);
        // The question is titled "Store" as the store window is; its long text may make it the larger.
        const auto questionWindow = [&] {
            QStringList windows = namedWindows(m_orvane->processId(), "^Store$");
            windows.removeAll(m_store);
            return windows.value(0);
        };
        const auto answer = [&](const QPoint &button, const char *key, const QString &shot) {
            if (!clickIn(m_store, button))
                return false;
            QString question;
            if (!QTest::qWaitFor([&] { return !(question = questionWindow()).isEmpty(); }, testTime(10000))) {
                qWarning(m_orvane->processId() > 0 ? "No question came" : "The program has ended");
                return false;
            }
            // Read for a while, as a user does: longer than a socket waits for the rest of a frame.
            QTest::qWait(questionReadMs);
            if (!shot.isEmpty())
                windowPicture(question).save(shotPath(shot));
            if (!xdotool({"windowactivate", "--sync", question}) || !xdotool({"key", "--clearmodifiers", key}))
                return false;
            return QTest::qWaitFor([&] { return questionWindow().isEmpty(); }, testTime(10000));
        };
        const auto alive = [&] { return m_orvane->processId() > 0; };

        QVERIFY(answer(longTitleButton, "Escape", "storepage-oversized-question.png"));
        QVERIFY(answer(longNameButton, "Escape", QString()));
        // Both asked again: the page was answered and offers both buttons once more.
        QVERIFY(QTest::qWaitFor([&] { return colourArea(content(), blue) == buttons; }, testTime(10000)));
        QVERIFY(alive());

        QVERIFY(answer(longTitleButton, "Return", QString()));
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(appData() + "/plugins/" + longTitlePlugin + "/manifest.json").isFile(); },
                                 testTime(30000)),
                 qPrintable(m_gets.join(' ')));
        // No file can have the long name: the download fails, and the program says so.
        QVERIFY(answer(longNameButton, "Return", QString()));
        QString error;
        QVERIFY(QTest::qWaitFor([&] { return !(error = namedWindow(m_orvane->processId(), "^Error$")).isEmpty(); },
                                testTime(20000)));
        QTest::qWait(testTime(300));
        windowPicture(error).save(shotPath("storepage-oversized-error.png"));
        QVERIFY(xdotool({"windowactivate", "--sync", error}) && xdotool({"key", "--clearmodifiers", "Return"}));
        QVERIFY(QTest::qWaitFor([&] { return namedWindow(m_orvane->processId(), "^Error$").isEmpty(); }, testTime(10000)));
        // Both still answered: the long name offers its install again.
        QVERIFY(QTest::qWaitFor([&] { return colourArea(content(), blue).width() > 60; }, testTime(10000)));
        QVERIFY(alive());
        // What the page and the server gave reaches the log cut: no line carries the long name whole.
        const QStringList lines = m_orvane->logText().split('\n');
        const auto longest = std::max_element(lines.cbegin(), lines.cend(),
                                              [](const QString &a, const QString &b) { return a.size() < b.size(); });
        QVERIFY2(longest == lines.cend() || longest->size() < 4000, qPrintable(longest->left(300)));
        QCOMPARE(m_orvane->stop(), 0);
    }

    // The German catalogue, and the page a German user reads when the store's address answers nothing:
    // it offers to try again.
    void unreachableStoreInGerman()
    {
        QVERIFY(openStore("de_DE.UTF-8", m_catalogue.url("/store/")));
        // The items' install buttons at the left, not a message in the middle.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QRect buttons = colourArea(content(), blue);
                return isCurrentTab(0) && !buttons.isEmpty() && buttons.left() < 100;
            },
            testTime(20000)));
        QTest::qWait(testTime(500));
        windowPicture(m_store).save(shotPath("storepage-de-discover.png"));

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QVERIFY(openStore("de_DE.UTF-8", QString("http://127.0.0.1:%1/store/").arg(port)));
        QRect retry;
        QVERIFY(QTest::qWaitFor([&] { return isCurrentTab(0) && !(retry = colourArea(content(), blue)).isEmpty(); },
                                testTime(20000)));
        // One button in the middle of the page.
        const int width = windowPicture(m_store).width();
        QVERIFY2(qAbs(retry.center().x() - width / 2) < 20 && retry.width() < 300,
                 qPrintable(QString("%1 of %2").arg(retry.center().x()).arg(width)));
        windowPicture(m_store).save(shotPath("storepage-de-unreachable.png"));
    }

    // A French user's first start of a build that knows no store: the page says no store is set up,
    // without blaming the network and without a button to try again.
    void noStoreInFrench()
    {
        QVERIFY(openStore("fr_FR.UTF-8", QString()));
        // The message's title, white in the middle of the page.
        const auto titleShown = [&] {
            const QImage page = content();
            const QRect middle(page.width() / 4, 60, page.width() / 2, 200);
            return ScreenRegion::count(page, middle, ScreenRegion::near(Qt::white, 20)) > 40;
        };
        QVERIFY(QTest::qWaitFor(titleShown, testTime(20000)));
        // An address that never resolves fails in a moment: no retry button follows.
        QVERIFY(!QTest::qWaitFor([&] { return !colourArea(content(), blue).isEmpty(); }, testTime(8000)));
        windowPicture(m_store).save(shotPath("storepage-fr-nostore.png"));
    }
};

ORVANE_TEST_MAIN(TestStorePageRoad)
#include "tst_storepageroad.moc"
