#include "mainroad.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "reportscript.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "utilities.h"
#include "windowdriver.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>

using WindowDriver::currentPageButton;
using WindowDriver::screen;

namespace {
const QString serialNumber = QStringLiteral("BIG-1");
constexpr int pages = 1000;
// The bar's buttons are 32 px wide with 10 px between them; the current one is filled light grey.
constexpr int buttonStep = 42;
}

// A scene of 1,000 pages in the real program's X window: the bar starts at its left edge with page 1
// current, a click on a button further along shows that page, and the device's page keys step from
// the first page back to the last one, the bar scrolling along to show it, and on to the first again;
// the bar's scroll bar takes the row to its end, where "+" stands.
class TestBigSceneWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<OrvaneProcess> m_orvane;
    ProfileData m_main;
    QStringList m_ids;
    ReportScript m_script;
    int m_keyCode = -1;

    QString storedCurrent() const
    {
        QFile file(m_main.profilePath + "/manifest.json");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value("Pages").toObject().value("Current").toString();
    }
    static bool click(const QPoint &at)
    {
        return WindowDriver::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    // The highlighted button, once it stands at the place given (within a pixel or two).
    static bool currentButtonAt(const QPoint &at)
    {
        return QTest::qWaitFor([&] {
            const QPoint shown = currentPageButton();
            return !shown.isNull() && (shown - at).manhattanLength() <= 4;
        }, 10000);
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("This test needs an X server (xvfb-run)");
        const QString missing = WindowDriver::missingTool({"xdotool"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh installs it)"));
        OVProfileManager *store = OVProfileManager::instance();
        m_main = store->createProfile(MainRoad::model, serialNumber);
        QVERIFY(!m_main.isEmpty());
        m_ids = {m_main.profileName};
        ProfileData last;
        for (int page = 2; page <= pages; ++page) {
            last = store->createPageProfile(MainRoad::model, m_main.profileName, {});
            m_ids.append(last.profileName);
        }
        QVERIFY(!m_ids.contains(QString()));
        // The first page's step key goes back to the last page, the last one's on to the first.
        QVERIFY(!MainRoad::placeOnPage(m_main, 1, "com.verrow.orvane.page.previous").isEmpty());
        QVERIFY(!MainRoad::placeOnPage(last, 1, "com.verrow.orvane.page.next").isEmpty());
        m_keyCode = MainRoad::keyCode(1);
        QVERIFY(m_keyCode >= 0);
        OVProfileManager::saveProfilePages({{"Current", m_main.profileName}, {"Pages", QJsonArray::fromStringList(m_ids)}},
                                           m_main.profileName, m_main.profilePath);
        Utilities::saveDeviceConfig(MainRoad::model, m_main.profileName, m_main.profilePath, serialNumber, QString());
        QVERIFY(store->flushManifests());

        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        const QString home = TestEnvironment::instance().home();
        const QString fifo = home + "/reports.fifo";
        QVERIFY(m_script.create(fifo));
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        MainRoad::useRecordingDevices(*m_orvane, QString("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber),
                                      fifo, home + "/records.txt", home + "/road.log");
        QVERIFY(m_orvane->start());
        QVERIFY(m_script.open(fifo));
        const qint64 pid = m_orvane->processId();
        QVERIFY2(QTest::qWaitFor([&] { return !WindowDriver::namedWindow(pid, "Device connected").isEmpty(); }, 20000),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([] { return !currentPageButton().isNull(); }, 10000), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // A click on the twelfth button, well inside the window, shows that page; the first comes back
    // where it was.
    void clickShowsAPageFurtherAlong()
    {
        const QPoint first = currentPageButton();
        QVERIFY(click(first + QPoint(11 * buttonStep, 0)));
        QVERIFY2(QTest::qWaitFor([&] { return storedCurrent() == m_ids.at(11); }, 10000), qPrintable(storedCurrent()));
        QVERIFY(currentButtonAt(first + QPoint(11 * buttonStep, 0)));
        screen().save(QStringLiteral(PAGEBAR_SCREENSHOT_DIR "/bigscene.png"));
        QVERIFY(click(first));
        QVERIFY(currentButtonAt(first));
        QCOMPARE(storedCurrent(), m_ids.first());
    }

    void pageKeysStepPastTheButtonsOnScreen()
    {
        const QPoint first = currentPageButton();
        QVERIFY(m_script.report(m_keyCode, 1));
        QVERIFY(m_script.report(m_keyCode, 0));
        QVERIFY2(QTest::qWaitFor([&] { return storedCurrent() == m_ids.last(); }, 10000), qPrintable(storedCurrent()));
        // The bar scrolls to page 1,000: its button shows current, right of where page 1 stood, with
        // only "+" and the bar's end after it.
        QPoint last;
        const bool shown = QTest::qWaitFor([&] {
            last = currentPageButton();
            return !last.isNull() && last.x() > first.x() + 2 * buttonStep;
        }, 10000);
        screen().save(QStringLiteral(PAGEBAR_SCREENSHOT_DIR "/bigscene-last.png"));
        QVERIFY2(shown, qPrintable(QString("current button at %1,%2").arg(last.x()).arg(last.y())));
        QCOMPARE(last.y(), first.y());
        QVERIFY(m_script.report(m_keyCode, 1));
        QVERIFY(m_script.report(m_keyCode, 0));
        QVERIFY2(QTest::qWaitFor([&] { return storedCurrent() == m_ids.first(); }, 10000), qPrintable(storedCurrent()));
        QVERIFY(currentButtonAt(first));
    }

    // The scroll bar under the buttons, dragged to its end, brings the row's end into the bar: "+"
    // stands there and a click on it answers as the bar's "+" does with more than ten pages.
    void scrollBarReachesTheNewPageButton()
    {
        const QPoint first = currentPageButton();
        QVERIFY(!first.isNull());
        // The handle: the light grey bar a few pixels under the buttons.
        const auto handle = [&first] {
            const QRect under(0, first.y() + 16, screen().width(), 12);
            for (const QRect &patch : ScreenRegion::patches(screen(), under, ScreenRegion::near(QColor(100, 100, 100), 4), 3)) {
                if (patch.width() >= 30 && patch.height() <= 8)
                    return patch;
            }
            return QRect();
        };
        const QRect start = handle();
        QVERIFY2(!start.isEmpty(), "no scroll bar under the page buttons");
        QVERIFY(WindowDriver::drag(start.center(), QPoint(screen().width() - 1, start.center().y())));
        QRect end;
        QVERIFY(QTest::qWaitFor([&] { end = handle(); return !end.isEmpty() && end.left() > start.left(); }, 10000));
        // Page 1 went off the bar's left edge with the rest of the row.
        QVERIFY(QTest::qWaitFor([] { return currentPageButton().isNull(); }, 10000));
        screen().save(QStringLiteral(PAGEBAR_SCREENSHOT_DIR "/bigscene-end.png"));
        QVERIFY(click(QPoint(end.right() - 16, first.y())));
        const qint64 pid = m_orvane->processId();
        QString refusal;
        QVERIFY2(QTest::qWaitFor([&] { return !(refusal = WindowDriver::namedWindow(pid, "Add failed")).isEmpty(); }, 10000),
                 qPrintable(WindowDriver::shownWindows(pid).join(", ")));
        // The box takes the keyboard once it is up; Return is its OK.
        const auto gone = [pid] { return WindowDriver::namedWindow(pid, "Add failed").isEmpty(); };
        for (int attempt = 0; attempt < 3 && !gone(); ++attempt) {
            QVERIFY(WindowDriver::xdotool({"key", "Return"}));
            QTest::qWaitFor(gone, 3000);
        }
        QVERIFY(gone());
        QCOMPARE(storedCurrent(), m_ids.first());
    }
};

ORVANE_TEST_MAIN(TestBigSceneWindow)
#include "tst_bigscenewindow.moc"
