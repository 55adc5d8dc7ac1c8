#include "mainroad.h"
#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QProcess>

using namespace WindowDriver;

// The "Pomdrel" keyboard in the real program under openbox: the recording back end stands in for
// it and writes what it is handed to a file; xdotool clicks its F-key row and the function list of
// the window that opens, and the window's closing sends the "KEYNUM" packet. Screenshots stay in the
// build tree.

namespace {
const QString model = QStringLiteral("Pomdrel");
const QString serialNumber = QStringLiteral("FKEY-1");
const QString vid = QStringLiteral("0x1200");
const QString pid = QStringLiteral("0x2000");
const QByteArray keynum("CRT\0\0KEYNUM", 11);
}

class TestFunctionKeyRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_records;

    QString shotPath(const QString &name) const { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }
    QList<QByteArray> packets() const
    {
        QList<QByteArray> found;
        for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(m_records, serialNumber)) {
            if (record.type == 15 && record.payload.startsWith(keynum))
                found.append(record.payload);
        }
        return found;
    }
    QString popup() const { return smallWindow(m_orvane->processId()); }
    // Escape reaches the pop-up once it holds the keyboard: pressed again until it is gone (Escape
    // while it is hidden sends nothing).
    bool escape()
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!xdotool({"key", "Escape"}))
                return false;
            if (QTest::qWaitFor([this] { return popup().isEmpty(); }, 3000))
                return true;
        }
        return false;
    }
    // The F-key row: the white frames of twelve keys in a line above the keyboard's keys. The centre
    // of key n (0 for F1) from the first frame pixels found, 46 pixels a key.
    QPoint fKey(int n) const
    {
        const QImage shot = screen();
        const QRect window = mainWindow(m_orvane->processId());
        for (int y = window.top() + 60; y < window.bottom(); ++y) {
            int run = 0;
            for (int x = window.left() + 240; x < window.right() - 280; ++x) {
                const QRgb pixel = shot.pixel(x, y);
                run = qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235 ? run + 1 : 0;
                // The top edge of F1's frame: a white line of about 30 pixels.
                if (run == 25)
                    return QPoint(x - 24 + 17 + n * 46, y + 17);
            }
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool", "openbox", "xprop"});
        QVERIFY(m_windowManager.start());
        // A first start: the keyboard becomes the shown device when it connects.
        const QString home = TestEnvironment::instance().home();
        m_records = home + "/records.txt";
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,everymodel,out=%4")
                                                                    .arg(vid, pid, serialNumber, m_records));
        QVERIFY(m_orvane->start());
        QVERIFY2(!waitForMainWindow(m_orvane->processId()).isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(!waitForNamedWindow(m_orvane->processId(), " - Device connected$").isEmpty(),
                 qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([this] { return !fKey(0).isNull(); }, 20000), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_windowManager.stop();
    }

    // F1 opens the window under it; PlayOrPause picked, Escape closes it and one packet goes:
    // checksum 00 00 00 CE at 11, 01 CD 00 00 at 15. Escape while it is hidden sends nothing.
    void escapeSendsThePacket()
    {
        screen().save(shotPath("pomdrel-row.png"));
        const QPoint f1 = fKey(0);
        QVERIFY(clickOnScreen(f1));
        QVERIFY2(QTest::qWaitFor([this] { return !popup().isEmpty(); }, 10000), qPrintable(m_orvane->logText()));
        const QRect window = geometry(popup());
        QCOMPARE(window.size(), QSize(556, 426));
        QVERIFY(qAbs(window.top() - (f1.y() + 20 + 10)) < 6);
        // The list: thirteen rows of 29 pixels from the top of the function column, PlayOrPause the eighth.
        QTest::qWait(300);
        // The open key, under the pointer, shows its name in white on the blue.
        const auto white = ScreenRegion::near(Qt::white, 40);
        QVERIFY2(ScreenRegion::count(screen(), QRect(f1 - QPoint(10, 7), QSize(20, 14)), white) > 15,
                 qPrintable(ScreenRegion::describe(screen(), QRect(f1 - QPoint(10, 7), QSize(20, 14)))));
        QVERIFY(clickOnScreen(window.topLeft() + QPoint(100, 53 + 1 + 9 + 7 * 29 + 14)));
        QTest::qWait(300);
        screen().save(shotPath("pomdrel-window.png"));
        QVERIFY(escape());
        QVERIFY2(QTest::qWaitFor([this] { return !packets().isEmpty(); }, 10000), qPrintable(m_orvane->logText()));
        // F1 now wears the mark of a bound key, and the line under the row names its function.
        QTest::qWait(300);
        const QImage bound = screen();
        bound.save(shotPath("pomdrel-bound.png"));
        QVERIFY2(ScreenRegion::count(bound, ScreenRegion::around(f1 + QPoint(12, -12)), ScreenRegion::near(QColor("#01EAD0"), 40)) > 8,
                 qPrintable(ScreenRegion::describe(bound, ScreenRegion::around(f1 + QPoint(12, -12)))));
        QVERIFY(ScreenRegion::count(bound, QRect(f1.x() - 25, f1.y() + 24, 560, 20), ScreenRegion::near(QColor("#b8bcc4"), 50)) > 20);
        QTest::qWait(300);
        QCOMPARE(packets().size(), 1);
        const QByteArray packet = packets().first();
        QCOMPARE(packet.size(), 63);
        QCOMPARE(packet.mid(11, 4), QByteArray::fromHex("000000CE"));
        QCOMPARE(packet.mid(15, 4), QByteArray::fromHex("01CD0000"));
        QVERIFY(xdotool({"key", "Escape"}));
        QTest::qWait(500);
        QCOMPARE(packets().size(), 1);
    }

    // A press inside the shown window keeps it open; one outside closes it and sends once.
    void pressOutsideSends()
    {
        QVERIFY(clickOnScreen(fKey(1)));
        QVERIFY(QTest::qWaitFor([this] { return !popup().isEmpty(); }, 10000));
        QTest::qWait(300);
        const QRect window = geometry(popup());
        QVERIFY(clickOnScreen(window.topLeft() + QPoint(400, 200)));
        QTest::qWait(300);
        QVERIFY(!popup().isEmpty());
        QCOMPARE(packets().size(), 1);
        QVERIFY(clickOnScreen(window.topLeft() + QPoint(-60, 200)));
        QVERIFY2(QTest::qWaitFor([this] { return packets().size() == 2; }, 10000), qPrintable(m_orvane->logText()));
        QVERIFY(QTest::qWaitFor([this] { return popup().isEmpty(); }, 10000));
        // F1 keeps its choice in the packet of F2's commit.
        QCOMPARE(packets().last().mid(15, 8), QByteArray::fromHex("01CD000000000000"));
    }
};

ORVANE_TEST_MAIN(TestFunctionKeyRoad)
#include "tst_functionkeyroad.moc"
