#include "mainroad.h"
#include "orvaneprocess.h"
#include "reportscript.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"
#include "windowdriver.h"

using namespace WindowDriver;

// The small screens beside the keys of the default edition's own key-pad and of the Morskal-1 in the
// real program, on the recording back end, started in a fresh home as a user starts it: the
// library's "Info board" tab lists the built-in actions, "Next page" dragged from it onto the top
// small screen is stored there and its picture handed to the device at the screen's location, and a
// press of that screen on the device shows the next page. Screenshots stay in the build tree.

namespace {
const QString nextPage = QStringLiteral("com.verrow.orvane.page.next");
// The page bar's buttons stand this far apart.
constexpr int pageButtonStep = 42;
}

class TestSmallScreenRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
    }

    void nextPageOnTheTopSmallScreen_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("usbId");
        QTest::addColumn<bool>("panelAtLeft");
        QTest::addColumn<int>("location");
        QTest::addColumn<QList<QByteArray>>("press");
        QTest::newRow("TavrikS") << "Orvane[TavrikSV3]" << "0x6603:0x1014" << false << 16
                                 << QList<QByteArray>{"16 1", "16 0"};
        // It reports each press once.
        QTest::newRow("Morskal-1") << "Morskal-1" << "0x0100:0x1005" << true << 18 << QList<QByteArray>{"18 1"};
    }

    void nextPageOnTheTopSmallScreen()
    {
        QFETCH(QString, model);
        QFETCH(QString, usbId);
        QFETCH(bool, panelAtLeft);
        QFETCH(int, location);
        QFETCH(QList<QByteArray>, press);
        const QString tag = QString(QTest::currentDataTag());
        const QString home = TestEnvironment::instance().home() + "/" + tag;
        const QString appData = home + "/.local/share/Verrow/Orvane";
        const QString records = home + "/records.txt";
        const QString serial = QStringLiteral("SMALL1");
        ReportScript script;
        OrvaneProcess orvane(home);
        const QRect window = MainRoad::startWithReports(orvane, script, home, usbId + ":" + serial);
        QVERIFY2(!window.isEmpty(), qPrintable(orvane.logText().right(3000)));

        // The library's second tab, "Info board", lists what a small screen takes.
        const QRect column = libraryColumn(window);
        QVERIFY(clickOnScreen(column.topLeft() + QPoint(183, 58)));
        const QPoint row = searchedLibraryRow(column, "Next page");
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/smallscreen-%1-infoboard.png").arg(tag));
        QVERIFY2(!row.isNull(), "the Info board tab lists no \"Next page\"");

        // A second page to go to, then the action onto the top small screen.
        QPoint firstPage;
        QVERIFY(QTest::qWaitFor([&] { return !(firstPage = currentPageButton()).isNull(); }, testTime(10000)));
        QVERIFY(clickOnScreen(firstPage + QPoint(pageButtonStep, 0)));
        const QPoint place = Utilities::getCoordinatesByLocation(model, location);
        const QString stored = QString("%1,%2").arg(place.x()).arg(place.y());
        const int recordsBefore = int(MainRoad::deviceRecords(records, serial).size());
        QVERIFY(drag(row, smallScreenCentre(window, panelAtLeft, 1)));
        const auto storedAt = [&] { return MainRoad::storedPlaceOfType(appData, nextPage); };
        const bool placed = QTest::qWaitFor([&] { return storedAt() == stored; }, testTime(10000));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/smallscreen-%1-dropped.png").arg(tag));
        QVERIFY2(placed, qPrintable(QString("stored at \"%1\", not at \"%2\"").arg(storedAt(), stored)));
        // Its picture reaches the device at the small screen's location.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QList<MainRoad::DeviceRecord> all = MainRoad::deviceRecords(records, serial);
                         return std::any_of(all.cbegin() + recordsBefore, all.cend(), [&](const MainRoad::DeviceRecord &r) {
                             return r.type == 5 && r.location == location && !QImage::fromData(r.payload).isNull();
                         });
                     },
                     testTime(10000)),
                 "no picture for the small screen was handed to the device");

        // Pressed on the device, the small screen shows the next page: the bar, centred again for its
        // two pages, marks the button right of the first.
        const QPoint shown = currentPageButton();
        QVERIFY(!shown.isNull());
        for (const QByteArray &line : press)
            QVERIFY(script.line(line));
        const bool turned =
            QTest::qWaitFor([&] { return currentPageButton() == shown + QPoint(pageButtonStep, 0); }, testTime(10000));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/smallscreen-%1-pressed.png").arg(tag));
        QVERIFY2(turned, qPrintable(orvane.logText().right(2000)));
        QCOMPARE(orvane.stop(), 0);
    }
};

ORVANE_TEST_MAIN(TestSmallScreenRoad)
#include "tst_smallscreenroad.moc"
