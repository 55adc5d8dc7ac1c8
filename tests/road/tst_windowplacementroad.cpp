#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

using namespace WindowDriver;

// The windows of the real program open over its main window and on the screen, with nothing in
// them cut: in an X window under openbox, with the recording back end standing in for a "YabbetPro"
// key-pad and a "Pestow" magnetic-key pad, nothing written before the first start. The settings
// window's General page keeps its rows whole (they scroll), the OBS window shows its captions on
// one line each, the calibration wizard grows to hold its texts. Screenshots stay in the build tree.

namespace {
// The first key of each model's picture, from the middle of the device view.
const QPoint yabbetFirstKey(-172, -145);
// In the action library's column: its search box, and the first action a search leaves, under its
// plugin's row.
const QPoint searchBox(90, 3);
const QPoint searchedAction(84, 127);

// The bands of rows holding text (pixels brighter than the grey given) in the columns of area.
QList<std::pair<int, int>> textLines(const QImage &picture, const QRect &area, int bright)
{
    QList<std::pair<int, int>> lines;
    int start = -1;
    for (int y = area.top(); y <= area.bottom() + 1; ++y) {
        bool lit = false;
        for (int x = area.left(); y <= area.bottom() && x <= area.right() && !lit; ++x)
            lit = qGray(picture.pixel(x, y)) > bright;
        if (lit && start < 0)
            start = y;
        if (!lit && start >= 0) {
            lines.append({start, y - 1});
            start = -1;
        }
    }
    return lines;
}

// The widest run of text columns over the band of rows.
int textWidth(const QImage &picture, const QRect &area, int bright)
{
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (qGray(picture.pixel(x, y)) > bright) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}
}

class TestWindowPlacementRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QRect m_main;
    QRect m_mainFrame;
    QRect m_screen;

    void saveScreen(const QString &name) const
    {
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/placement-%1.png").arg(name));
    }

    bool start(const QString &device)
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_main = MainRoad::startOnRecordingDevices(*m_orvane, device);
        m_mainFrame = frameOf(namedWindow(m_orvane->processId(), "orvane"));
        return !m_main.isEmpty();
    }

    // A window of the program is on the screen with its frame and centred over the main window as far
    // as the screen lets it be.
    void checkPlacement(const QString &window, const QString &what)
    {
        const QRect shown = frameOf(window);
        QVERIFY2(m_screen.contains(shown),
                 qPrintable(QString("%1 at %2,%3 %4 x %5 leaves the screen")
                                .arg(what).arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        const QPoint offset = shown.center() - m_mainFrame.center();
        QVERIFY2(qAbs(offset.x()) <= 40 && qAbs(offset.y()) <= 40,
                 qPrintable(QString("%1 is %2,%3 away from the main window's middle").arg(what).arg(offset.x()).arg(offset.y())));
    }

    // The settings window over the main window; its General page scrolls, so that none of its rows is
    // squeezed, and its last row shows whole at the end.
    void checkSettingsWindow(const QString &shot)
    {
        const QString settings = openSettings(m_orvane->processId(), namedWindow(m_orvane->processId(), "orvane"));
        QVERIFY2(!settings.isEmpty(), "the settings window did not open");
        QTest::qWait(testTime(500));
        saveScreen(shot);
        checkPlacement(settings, "the settings window");

        const QImage top = windowPicture(settings);
        const QPoint page = geometry(settings).center() + QPoint(0, 60);
        QVERIFY(xdotool({"mousemove", QString::number(page.x()), QString::number(page.y())}));
        for (int turn = 0; turn < 12; ++turn)
            QVERIFY(xdotool({"click", "5"}));
        QTest::qWait(testTime(500));
        saveScreen(shot + "-scrolled");
        const QImage end = windowPicture(settings);
        QVERIFY2(end != top, "the General page does not scroll: its rows are squeezed into the window");
        // The last text of the page (the MCP row's state) stands above the window's lower edge.
        const QList<std::pair<int, int>> lines =
            textLines(end, QRect(150, end.height() / 2, end.width() - 300, end.height() / 2 - 1), 120);
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.last().second < end.height() - 6,
                 qPrintable(QString("the last line ends at %1 of %2").arg(lines.last().second).arg(end.height())));
        QVERIFY(closeWindow(m_orvane->processId(), settings));
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop", "xwininfo"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
        QVERIFY(m_windowManager.start());
        m_screen = QGuiApplication::primaryScreen()->geometry();
    }

    void cleanup()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_orvane.reset();
    }

    void cleanupTestCase() { m_windowManager.stop(); }

    void settingsWindow()
    {
        QVERIFY2(start("0x5548:0x1008:YP01"), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(1500));
        checkSettingsWindow("settings");
    }

    // An OBS key's first drop opens the OBS window over the main window, each caption on one line.
    void obsWindow()
    {
        QVERIFY2(start("0x5548:0x1008:YP02"), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(1500));
        const QRect column = libraryColumn(m_main);
        QVERIFY(clickOnScreen(column.topLeft() + searchBox));
        QVERIFY(xdotool({"type", "--delay", "60", "Record"}));
        QTest::qWait(testTime(800));
        saveScreen("obs-search");
        QVERIFY(drag(column.topLeft() + searchedAction, viewCentre(m_main) + yabbetFirstKey));
        QString window;
        QVERIFY2(QTest::qWaitFor([&] { return !(window = namedWindow(m_orvane->processId(), "OBS Studio Plugin")).isEmpty(); },
                                 testTime(10000)),
                 "the OBS window did not open");
        QTest::qWait(testTime(500));
        saveScreen("obs");
        checkPlacement(window, "the OBS window");
        // Three captions left of the fields, each one line of text.
        const QImage picture = windowPicture(window);
        int fieldLeft = picture.width();
        for (int x = 0; x < picture.width() && fieldLeft == picture.width(); ++x) {
            int grey = 0;
            for (int y = 0; y < picture.height() / 2; ++y) {
                const QRgb pixel = picture.pixel(x, y);
                grey += qAbs(qRed(pixel) - 122) <= 6 && qAbs(qGreen(pixel) - 122) <= 6 && qAbs(qBlue(pixel) - 122) <= 6;
            }
            if (grey > 40)
                fieldLeft = x;
        }
        QVERIFY(fieldLeft < picture.width() / 2);
        const QRect captions(0, 0, fieldLeft - 2, picture.height() / 2);
        const QList<std::pair<int, int>> lines = textLines(picture, captions, 160);
        QVERIFY2(lines.size() == 3, qPrintable(QString("%1 lines of captions").arg(lines.size())));
        for (const auto &[from, to] : lines)
            QVERIFY2(to - from < 18, qPrintable(QString("a caption %1 rows high").arg(to - from + 1)));
        QVERIFY(textWidth(picture, QRect(0, lines.last().first, fieldLeft - 2, lines.last().second - lines.last().first + 1),
                          160) > 80);
        QVERIFY(closeWindow(m_orvane->processId(), window));
    }

    // The background library of a key's menu over the main window.
    void backgroundLibrary()
    {
        QVERIFY2(start("0x5548:0x1008:YP03"), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(1500));
        QVERIFY(clickOnScreen(viewCentre(m_main) + yabbetFirstKey, 3));
        QVERIFY(QTest::qWaitFor([&] { return !smallWindow(m_orvane->processId()).isEmpty(); }, testTime(5000)));
        QTest::qWait(testTime(300));
        // Past the disabled Copy and Paste and the heading.
        QVERIFY(xdotool({"key", "Down", "Return"}));
        const QString library = waitForNamedWindow(m_orvane->processId(), "^(视频背景库|Background Library)$", testTime(10000));
        QVERIFY2(!library.isEmpty(), "the background library did not open");
        QTest::qWait(testTime(500));
        saveScreen("library");
        checkPlacement(library, "the background library");
        QVERIFY(closeWindow(m_orvane->processId(), library));
    }

    // A magnetic-key pad's first connection opens the calibration wizard over the main window, tall
    // enough for its texts.
    void calibrationWizard()
    {
        QVERIFY2(start("0x5548:0x1020:PW01"), qPrintable(m_orvane->logText()));
        QString wizard;
        QVERIFY2(QTest::qWaitFor([&] { return !(wizard = smallWindow(m_orvane->processId())).isEmpty(); }, testTime(20000)),
                 "the calibration wizard did not open");
        QTest::qWait(testTime(500));
        saveScreen("calibration");
        checkPlacement(wizard, "the calibration wizard");
        // The ready page's three numbered steps, two lines each in English, need more than 368 rows.
        const QRect shown = geometry(wizard);
        QVERIFY(clickOnScreen(QPoint(shown.center().x(), shown.bottom() - 50)));
        QTest::qWait(testTime(700));
        saveScreen("calibration-ready");
        QVERIFY2(geometry(wizard).height() > 368, qPrintable(QString::number(geometry(wizard).height())));
    }

    // With a remembered device that is away chosen in the Device box under the scene list, the
    // General page also shows "Forget device": its rows still show whole, the MCP row's last.
    void settingsWindowWithForgetDevice()
    {
        QVERIFY2(start("0x5548:0x1008:YP06"), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(1500));
        // The box is 32 high, 233 above the lower edge of the main window's frame.
        const QPoint deviceBox(m_mainFrame.left() + 102, m_mainFrame.bottom() - 233);
        QVERIFY(clickOnScreen(deviceBox));
        QTest::qWait(testTime(1500));
        saveScreen("device-box");
        // The list ends with the connected device; the one above it is away.
        QVERIFY(xdotool({"key", "Up", "Up", "Return"}));
        QTest::qWait(testTime(1000));
        saveScreen("device-away");
        checkSettingsWindow("settings-forget");
    }
};

ORVANE_TEST_MAIN(TestWindowPlacementRoad)
#include "tst_windowplacementroad.moc"
