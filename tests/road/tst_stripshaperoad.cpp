#include "mainroad.h"
#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QPainter>
#include <QTransform>

using namespace WindowDriver;

// A 16:9 picture put behind the card strip of the keyboard with three touch screens keeps its shape,
// in the real program under openbox with the recording back end standing in for a "Tovrin75", started
// in a fresh home: the strip's menu opens the background editor, the picture chosen in its file dialog
// is drawn in its shape, and after Apply the strip's frames the device is handed show it in the same
// shape. The picture is a red disc in the middle of a blue ground; the frame's band holds the whole
// disc. Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("STRIP1");
const QColor ground(40, 60, 200);
const QColor disc(220, 30, 30);
// In the editor window.
const QPoint localImageButton(46, 618);
const QPoint applyButton(754, 618);
// The frame of the strip's whole screen, with a pixel to spare.
const QRect frame(119, 289, 562, 62);
const QByteArray tileWord("CRT\0\0BAT", 8);

// Red, also where the editor darkens the picture.
bool isRed(const QColor &pixel)
{
    return pixel.red() > 70 && pixel.red() > 2 * pixel.green() && pixel.red() > 2 * pixel.blue();
}

// The width over the height of the red disc's extent in the picture; 0 when none is there.
double discShape(const QImage &picture, QRect *extent = nullptr)
{
    const QRect found = ScreenRegion::area(picture, picture.rect(), isRed, 2);
    if (extent)
        *extent = found;
    return found.height() > 0 ? double(found.width()) / found.height() : 0;
}

// The middle screen's picture of the strip's last frame, turned back upright (560 x 176); null
// while no frame came.
QImage middleTile(const QString &records)
{
    const QList<MainRoad::DeviceRecord> all = MainRoad::deviceRecords(records, serialNumber);
    for (qsizetype i = all.size() - 2; i >= 0; --i) {
        const MainRoad::DeviceRecord &header = all.at(i);
        if (header.type == 15 && header.payload.startsWith(tileWord) && header.payload.size() > 8
            && header.payload.at(8) == 1) {
            const QImage turned = QImage::fromData(all.at(i + 1).payload, "JPG");
            return turned.isNull() ? QImage() : turned.transformed(QTransform().rotate(90));
        }
    }
    return {};
}
}

class TestStripShapeRoad : public QObject
{
    Q_OBJECT

    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_records;
    QString m_picture;
    QRect m_main;

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
        QVERIFY(m_windowManager.start());
        const QString home = TestEnvironment::instance().home();
        QImage picture(1920, 1080, QImage::Format_RGB32);
        picture.fill(ground);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(disc);
            painter.drawEllipse(QPoint(960, 540), 75, 75);
        }
        m_picture = home + "/disc.png";
        QVERIFY(picture.save(m_picture));
        m_records = home + "/records.txt";
        m_orvane = std::make_unique<OrvaneProcess>(home);
        m_main = MainRoad::startOnRecordingDevices(*m_orvane, "0x6603:0x1022:" + serialNumber, m_records);
        QVERIFY2(!m_main.isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(MainRoad::waitForDeviceRecords(m_records, serialNumber), qPrintable(m_orvane->logText().right(3000)));
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_orvane.reset();
        m_windowManager.stop();
    }

    void pictureKeepsItsShapeOnTheStrip()
    {
        // The empty strip, #070707, and its menu's "Choose File" (past the heading and the library).
        QRect strip;
        QVERIFY(QTest::qWaitFor([&] { return (strip = colourArea(screen(), qRgb(7, 7, 7))).width() > 500; },
                                testTime(10000)));
        QVERIFY(clickOnScreen(strip.center(), 3));
        QTest::qWait(testTime(500));
        QVERIFY(xdotool({"key", "--delay", "80", "Down", "Down", "Return"}));
        const QString editor = waitForNamedWindow(m_orvane->processId(), "^(背景选择|Background Selection)$", 10000);
        QVERIFY2(!editor.isEmpty(), qPrintable(m_orvane->logText().right(3000)));
        QTest::qWait(testTime(500));
        QVERIFY(clickIn(editor, localImageButton));
        QVERIFY(!waitForNamedWindow(m_orvane->processId(), "^(选择文件|Select file)$", 10000).isEmpty());
        QTest::qWait(testTime(500));
        QVERIFY(xdotool({"type", "--delay", "20", m_picture}));

        // The editor draws the disc in its frame, 560 x 59 in the middle of the window (a second Return
        // when the first only took the file name's completion).
        QImage shown;
        QRect drawn;
        const auto inFrame = [&] {
            shown = windowPicture(editor);
            discShape(shown.copy(frame), &drawn);
            return drawn.width() > 30;
        };
        bool loaded = false;
        for (int attempt = 0; attempt < 3 && !loaded; ++attempt) {
            QVERIFY(xdotool({"key", "Return"}));
            loaded = QTest::qWaitFor(inFrame, testTime(3000));
        }
        shown.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/stripshape-editor.png"));
        QVERIFY2(loaded, "the editor shows no picture");

        // Applied, the strip's frames show it round on the device's middle screen, as the editor drew it.
        QVERIFY(clickIn(editor, applyButton));
        QImage tile;
        QRect received;
        const bool came = QTest::qWaitFor([&] { return discShape(tile = middleTile(m_records), &received) > 0; },
                                          testTime(10000));
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/stripshape-applied.png"));
        tile.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/stripshape-device-tile.png"));
        QVERIFY2(came, qPrintable(m_orvane->logText().right(3000)));
        QCOMPARE(tile.size(), QSize(560, 176));
        QVERIFY2(received.width() > 100 && qAbs(received.width() - received.height()) <= received.width() / 25,
                 qPrintable(QString("the device is handed the disc %1 x %2").arg(received.width()).arg(received.height())));
        QVERIFY2(qAbs(drawn.width() - drawn.height()) <= 2,
                 qPrintable(QString("the editor drew the disc %1 x %2").arg(drawn.width()).arg(drawn.height())));
    }
};

ORVANE_TEST_MAIN(TestStripShapeRoad)
#include "tst_stripshaperoad.moc"
