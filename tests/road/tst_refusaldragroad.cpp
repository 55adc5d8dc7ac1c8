#include "devicedatasheet.h"
#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"


using namespace WindowDriver;

// "Next page" dragged from the real program's library over the one-page scene of a fresh home, on
// the recording back end, as a hand drags it: slowly, across several keys, then dropped on one. The
// page cannot take it, and the user is told so in one "Tips" box for the drag, however many keys the
// drag crosses; the next drag is told again. Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("REFUSE1");
const QString tipsTitle = QStringLiteral("^Tips$");
const QString nextPage = QStringLiteral("com.verrow.orvane.page.next");
}

class TestRefusalDragRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_records;
    QRect m_window;

    QStringList boxes() const { return namedWindows(m_orvane->processId(), tipsTitle); }
    // The centre of the key at a place of the picture, counted along its rows from 1.
    QPoint keyAt(int place) const
    {
        return keyCentre(m_window, MainRoad::model, DeviceDatasheet::mapToDeviceLocation(MainRoad::model, place - 1));
    }
    // Whether any scene of the home holds a "Next page" key.
    static bool nextPagePlaced()
    {
        return !MainRoad::storedActionOfType(TestEnvironment::instance().appData(), nextPage).isEmpty();
    }
    // Presses on the library's "Next page" row, moves in small steps over the keys at the places,
    // and releases on the last one.
    bool dragAcross(const QList<int> &places)
    {
        const QPoint row = searchedLibraryRow(libraryColumn(m_window), "Next page");
        if (row.isNull())
            return false;
        const auto moveTo = [](const QPoint &at) {
            return xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
        };
        if (!moveTo(row) || !xdotool({"mousedown", "1"}))
            return false;
        QPoint from = row;
        for (int place : places) {
            const QPoint to = keyAt(place);
            for (int step = 1; step <= 8; ++step) {
                if (!moveTo(from + (to - from) * step / 8))
                    return false;
                QTest::qWait(40);
            }
            from = to;
        }
        QTest::qWait(200);
        return xdotool({"mouseup", "1"});
    }
    // The one box of a drag: it comes, and no second one follows while the program settles.
    int boxesOfOneDrag()
    {
        if (!QTest::qWaitFor([&] { return !boxes().isEmpty(); }, testTime(10000)))
            return 0;
        (void)QTest::qWaitFor([&] { return boxes().size() > 1; }, testTime(2000));
        return int(boxes().size());
    }
    // Closes each box with Escape, as a user does without a window manager's close button.
    bool closeBoxes()
    {
        for (const QString &box : boxes()) {
            if (!xdotool({"windowfocus", "--sync", box}) || !xdotool({"key", "Escape"}))
                return false;
        }
        return QTest::qWaitFor([&] { return boxes().isEmpty(); }, testTime(5000));
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        m_records = TestEnvironment::instance().home() + "/records.txt";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        const QString pad = QStringLiteral("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serialNumber);
        QVERIFY2(!(m_window = MainRoad::startOnRecordingDevices(*m_orvane, pad, m_records)).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(MainRoad::waitForDeviceRecords(m_records, serialNumber), qPrintable(m_orvane->logText().right(3000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    // A slow drag over five keys of the first row, dropped on the last: one box, nothing placed.
    void oneBoxForADragAcrossKeys()
    {
        QVERIFY(boxes().isEmpty());
        QVERIFY(dragAcross({5, 4, 3, 2, 1}));
        const int shown = boxesOfOneDrag();
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/refusaldrag-across.png"));
        QCOMPARE(shown, 1);
        QVERIFY(!nextPagePlaced());
        QVERIFY(closeBoxes());
    }

    // The next drag is refused again, and says so again, once.
    void theNextDragIsToldAgain()
    {
        QVERIFY(boxes().isEmpty());
        QVERIFY(dragAcross({7}));
        QCOMPARE(boxesOfOneDrag(), 1);
        QVERIFY(!nextPagePlaced());
        QVERIFY(closeBoxes());
    }
};

ORVANE_TEST_MAIN(TestRefusalDragRoad)
#include "tst_refusaldragroad.moc"
