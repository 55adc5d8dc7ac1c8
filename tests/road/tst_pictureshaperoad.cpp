#include "mainroad.h"
#include "orvaneprocess.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace WindowDriver;

// Pictures a user hands the real program keep their shape, in an X window under openbox with the
// recording back end standing in for a "YabbetPro" key-pad, nothing written before the first start:
// a wide boot logo chosen on the settings window's Device page reaches the device fitted into the
// key area, and a free screenshot taken from a key's menu shows the screen without that menu.
// Screenshots stay in the build tree.

namespace {
const QString serialNumber = QStringLiteral("YP01");
constexpr int bootLogoType = 1;
// The first key of the model's picture, from the middle of the device view.
const QPoint firstKey(-172, -145);
// In the settings window.
const QPoint deviceTab(160, 22);
const QPoint bootLogoButton(349, 345);

// The mean difference per channel of two pictures of the same size; 255 when the sizes differ.
double meanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return double(total) / (3.0 * a.width() * a.height());
}

// Whether most of the rows of a band of the picture are black.
bool isBlackBand(const QImage &picture, int top, int bottom)
{
    int dark = 0;
    int all = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width(); x += 3, ++all)
            dark += qGray(picture.pixel(x, y)) < 24 ? 1 : 0;
    }
    return all > 0 && dark * 10 >= all * 9;
}
}

class TestPictureShapeRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    QTemporaryDir m_fixtures;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QString m_records;
    QRect m_main;

    void saveScreen(const QString &name) const
    {
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/pictureshape-%1.png").arg(name));
    }

    QList<MainRoad::DeviceRecord> records(int type) const
    {
        QList<MainRoad::DeviceRecord> found;
        for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(m_records, serialNumber)) {
            if (record.type == type)
                found.append(record);
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
        QVERIFY(m_windowManager.start());
        m_records = TestEnvironment::instance().home() + "/records.txt";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_main = MainRoad::startOnRecordingDevices(*m_orvane, "0x5548:0x1008:" + serialNumber, m_records);
        QVERIFY2(!m_main.isEmpty(), qPrintable(m_orvane->logText()));
        QVERIFY2(MainRoad::waitForDeviceRecords(m_records, serialNumber), qPrintable(m_orvane->logText().right(3000)));
        QTest::qWait(testTime(500));
        saveScreen("start");
    }

    // Each walk starts from the main window alone.
    void init()
    {
        for (int round = 0; round < 4; ++round) {
            for (const QString &window : shownWindows(m_orvane->processId())) {
                if (geometry(window) != m_main)
                    closeWindow(m_orvane->processId(), window);
            }
        }
    }

    void cleanupTestCase()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_orvane.reset();
        m_windowManager.stop();
    }

    // A picture four times as wide as high reaches the device fitted into the key area: black above
    // and below it, not stretched over the whole logo.
    void wideBootLogoIsFitted()
    {
        QImage wide(800, 200, QImage::Format_RGB32);
        wide.fill(QColor(40, 200, 60));
        const QString path = m_fixtures.filePath("wide-logo.png");
        QVERIFY(wide.save(path));
        const QString mainId = namedWindow(m_orvane->processId(), "orvane");
        QVERIFY(!mainId.isEmpty());
        const QString settings = openSettings(m_orvane->processId(), mainId);
        QVERIFY2(!settings.isEmpty(), "the settings window did not open");
        QVERIFY(clickIn(settings, deviceTab));
        QTest::qWait(testTime(500));
        QVERIFY(clickIn(settings, bootLogoButton));
        const QString dialog = waitForNamedWindow(m_orvane->processId(), "^(选择Logo|Choose a logo)$", testTime(10000));
        QVERIFY2(!dialog.isEmpty(), "the logo's file dialog did not open");
        QTest::qWait(testTime(500));
        QVERIFY(xdotool({"type", "--delay", "20", path}));
        QVERIFY(xdotool({"key", "Return"}));
        QVERIFY2(QTest::qWaitFor([&] { return !records(bootLogoType).isEmpty(); }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(3000)));
        QTest::qWait(testTime(500));
        saveScreen("bootlogo");
        const QImage logo = QImage::fromData(records(bootLogoType).last().payload, "JPG");
        QVERIFY(!logo.isNull());
        logo.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/pictureshape-bootlogo-device.png"));
        // The picture's 4 : 1 in the logo's width: the rest of its height is black, half above, half below.
        const int shown = logo.width() / 4;
        QVERIFY2(shown < logo.height() - 20, qPrintable(QString("%1 x %2").arg(logo.width()).arg(logo.height())));
        const int band = (logo.height() - shown) / 2;
        QVERIFY(isBlackBand(logo, 0, band - 4));
        QVERIFY(isBlackBand(logo, logo.height() - band + 4, logo.height()));
        const QRect middle = ScreenRegion::around(logo.rect().center(), 6);
        QVERIFY2(ScreenRegion::shows(logo, middle, ScreenRegion::near(QColor(40, 200, 60), 30)),
                 qPrintable(ScreenRegion::describe(logo, middle)));
        const QString upload = waitForNamedWindow(m_orvane->processId(), "^(上传|Upload)$", testTime(5000));
        if (!upload.isEmpty())
            QVERIFY(closeWindow(m_orvane->processId(), upload));
        QVERIFY(closeWindow(m_orvane->processId(), settings));
    }

    // "Free Screenshot" in a key's menu: the selection window shows the screen without that menu, and
    // a screenshot taken where the menu was holds what lies under it.
    void freeScreenshotLeavesItsMenuOut()
    {
        const QPoint key = viewCentre(m_main) + firstKey;
        QVERIFY(clickOnScreen(key)); // selected, as it is while its menu shows
        QTest::qWait(testTime(500));
        const QImage before = screen();
        QVERIFY(clickOnScreen(key, 3));
        QString menuWindow;
        QVERIFY(QTest::qWaitFor([&] { return !(menuWindow = smallWindow(m_orvane->processId())).isEmpty(); },
                                testTime(5000)));
        QTest::qWait(testTime(300));
        const QRect menu = geometry(menuWindow);
        const QImage withMenu = screen();
        QVERIFY2(menu.width() > 80 && menu.height() > 100 && meanDifference(before.copy(menu), withMenu.copy(menu)) > 20,
                 qPrintable(QString("%1 x %2").arg(menu.width()).arg(menu.height())));
        saveScreen("menu");
        // Past the disabled Copy and Paste and the heading: the library, the file, the screenshot.
        QVERIFY(xdotool({"key", "Down", "Down", "Down", "Return"}));
        const QRect full(QPoint(0, 0), before.size());
        QString selection;
        QVERIFY2(QTest::qWaitFor([&] {
            for (const QString &window : shownWindows(m_orvane->processId())) {
                if (geometry(window) == full)
                    selection = window;
            }
            return !selection.isEmpty();
        }, testTime(5000)), "no selection window over the screen");
        QTest::qWait(testTime(500));
        saveScreen("selection");
        // The selection window shows the screen as it was before the menu.
        const QImage shown = screen().copy(menu);
        QVERIFY2(meanDifference(shown, before.copy(menu)) < 8,
                 qPrintable(QString("%1 against the screen before, %2 against the menu")
                                .arg(meanDifference(shown, before.copy(menu)))
                                .arg(meanDifference(shown, withMenu.copy(menu)))));

        const QString shotPath = TestEnvironment::instance().appData() + "/shotscreen.jpg";
        QVERIFY(drag(menu.topLeft(), menu.bottomRight()));
        QTest::qWait(testTime(300));
        const QPoint inside = menu.center();
        QVERIFY(xdotool({"mousemove", QString::number(inside.x()), QString::number(inside.y()), "click", "--repeat",
                         "2", "--delay", "80", "1"}));
        QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(shotPath).size() > 0; }, testTime(10000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QTest::qWait(testTime(300));
        saveScreen("screenshot-taken");
        const QImage shot(shotPath);
        QCOMPARE(shot.size(), menu.size());
        const double withoutMenu = meanDifference(shot, before.copy(menu));
        const double againstMenu = meanDifference(shot, withMenu.copy(menu));
        QVERIFY2(withoutMenu < 8 && againstMenu > 2 * withoutMenu,
                 qPrintable(QString("%1 against the screen before, %2 against the menu").arg(withoutMenu).arg(againstMenu)));
    }
};

ORVANE_TEST_MAIN(TestPictureShapeRoad)
#include "tst_pictureshaperoad.moc"
