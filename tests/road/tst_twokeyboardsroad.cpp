#include "mainroad.h"
#include "orvaneprocess.h"
#include "recordtail.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"

using namespace WindowDriver;

// Two keyboards met on a first start, as a user meets them: a "Tovrin75" announced first, so its
// card strip is shown, and a "SibrowProUS" beside it, whose keyboard scene loads its keyboard page
// out of sight. Nothing is written into the settings before. The keyboard page of the keyboard not
// shown leaves the inspector under the card strip where it is. Screenshots stay in the build tree.

namespace {
const QString cardStripSerial = QStringLiteral("TWOKB-T");
const QString keyboardSerial = QStringLiteral("TWOKB-S");
const QByteArray webModeOn("CRT\0\0WEB\0\0\x01", 11);
// What the inspector's tip ("Select the key ...") shows of light text at least.
constexpr int tipPixels = 100;
}

class TestTwoKeyboardsRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<OrvaneProcess> m_orvane;
    std::unique_ptr<RecordTail> m_keyboard;

    static QString shotPath(const QString &name) { return QStringLiteral(ROAD_SCREENSHOT_DIR "/") + name; }

    // The light pixels under the shown device's view, left of the library: the inspector's text.
    int inspectorText()
    {
        const QRect window = mainWindow(m_orvane->processId());
        const QRect below(QPoint(window.left() + 200, window.center().y() + 60),
                          QPoint(libraryColumn(window).left() - 20, window.bottom() - 10));
        return ScreenRegion::count(screen(), below, [](const QColor &colour) {
            return colour.red() > 180 && colour.green() > 180 && colour.blue() > 180;
        });
    }

private slots:
    void initTestCase()
    {
        WINDOW_TEST_NEEDS({"xdotool"});
        const QString home = TestEnvironment::instance().home();
        const QString records = home + "/records.txt";
        m_keyboard = std::make_unique<RecordTail>(records, keyboardSerial);
        m_orvane = std::make_unique<OrvaneProcess>(home);
        const QString devices = QString("0x6603:0x1022:%1,0x6603:0x1015:%2").arg(cardStripSerial, keyboardSerial);
        QVERIFY2(!MainRoad::startOnRecordingDevices(*m_orvane, devices, records).isEmpty(), qPrintable(m_orvane->logText()));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
    }

    void inspectorStaysUnderTheCardStrip()
    {
        QVERIFY2(!waitForNamedWindow(m_orvane->processId(), " - Device connected$").isEmpty(),
                 qPrintable(m_orvane->logText().right(3000)));
        // The other keyboard has shown its keyboard page: it told the keyboard to draw its web layout.
        const bool web = QTest::qWaitFor([this] { return m_keyboard->sentRecordStarting(webModeOn); }, testTime(20000));
        QVERIFY2(web, qPrintable(m_orvane->logText().right(3000)));
        const bool shown = QTest::qWaitFor([this] { return inspectorText() >= tipPixels; }, testTime(5000));
        screen().save(shotPath("twokeyboards-cardstrip.png"));
        QVERIFY2(shown, qPrintable(QString("%1 light pixels under the card strip").arg(inspectorText())));
        // It stays.
        QTest::qWait(testTime(1000));
        QVERIFY(inspectorText() >= tipPixels);
    }
};

ORVANE_TEST_MAIN(TestTwoKeyboardsRoad)
#include "tst_twokeyboardsroad.moc"
