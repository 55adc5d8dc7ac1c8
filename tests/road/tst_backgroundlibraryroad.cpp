#include "mainroad.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

using namespace WindowDriver;

// The background and motion-effect libraries of the real program are not empty out of the box and
// say where the user's own files go: in an X window under openbox, with the recording back end
// standing in for a "YabbetPro" key-pad and a "Pestow" magnetic-key pad, nothing written before the
// first start. Screenshots stay in the build tree.

namespace {
// The first key of each model's picture, from the middle of the device view.
const QPoint yabbetFirstKey(-172, -145);
const QPoint pestowFirstKey(-219, -110);
// In the action library's column: its search box, and the first action a search leaves.
const QPoint searchBox(90, 3);
const QPoint searchedAction(84, 127);

// The share of the area's pixels that are not the library's plain background rgb(48, 48, 48).
double filledShare(const QImage &picture, const QRect &area)
{
    int filled = 0, all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2, ++all) {
            const QRgb pixel = picture.pixel(x, y);
            filled += qAbs(qRed(pixel) - 48) + qAbs(qGreen(pixel) - 48) + qAbs(qBlue(pixel) - 48) > 24 ? 1 : 0;
        }
    }
    return all == 0 ? 0 : double(filled) / all;
}

// The rows holding text between the thumbnails and the buttons (pixels brighter than 110).
std::pair<int, int> noteLine(const QImage &picture)
{
    // The button bar is 40 high at the bottom; the note sits right above it.
    int first = -1, last = -1;
    for (int y = picture.height() - 90; y < picture.height() - 41; ++y) {
        for (int x = 10; x < picture.width() - 10; ++x) {
            if (qGray(picture.pixel(x, y)) > 110) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}
}

class TestBackgroundLibraryRoad : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<OrvaneProcess> m_orvane;
    QRect m_main;

    void saveScreen(const QString &name) const
    {
        screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/library-%1.png").arg(name));
    }

    bool start(const QString &device)
    {
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_main = MainRoad::startOnRecordingDevices(*m_orvane, device);
        return !m_main.isEmpty();
    }

    // Opens the key's menu and chooses an entry with the keys given.
    bool chooseFromKeyMenu(const QPoint &key, const QStringList &keys)
    {
        if (!clickOnScreen(key, 3))
            return false;
        if (!QTest::qWaitFor([&] { return !smallWindow(m_orvane->processId()).isEmpty(); }, testTime(5000)))
            return false;
        QTest::qWait(testTime(300));
        return xdotool(QStringList{"key"} + keys + QStringList{"Return"});
    }

    // The note under the thumbnails, selected with the mouse: what the X selection holds then.
    QString selectedNote(const QString &window)
    {
        const QImage picture = windowPicture(window);
        const auto [top, bottom] = noteLine(picture);
        if (top < 0)
            return QString();
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        // Across the whole note.
        if (!dragIn(window, QPoint(4, top + 3), QPoint(picture.width() - 4, bottom + 2)))
            return QString();
        QString selected;
        const auto read = [&] { return !(selected = QGuiApplication::clipboard()->text(QClipboard::Selection)).isEmpty(); };
        return QTest::qWaitFor(read, testTime(3000)) ? selected : QString();
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingTool({"xdotool", "openbox", "xprop"});
        if (!missing.isEmpty())
            QFAIL(qPrintable("This test needs " + missing + " (scripts/install-deps.sh --tests installs it)"));
        QVERIFY(m_windowManager.start());
    }

    void cleanup()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_orvane.reset();
    }

    void cleanupTestCase() { m_windowManager.stop(); }

    // A key's background library shows the videos the program comes with, and where the user's own go.
    void videoLibraryHasVideos()
    {
        QVERIFY2(start("0x5548:0x1008:YP01"), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(1500));
        // Past the disabled Copy and Paste and the heading.
        QVERIFY(chooseFromKeyMenu(viewCentre(m_main) + yabbetFirstKey, {"Down"}));
        const QString library = waitForNamedWindow(m_orvane->processId(), "^(视频背景库|Background Library)$", testTime(10000));
        QVERIFY2(!library.isEmpty(), "the background library did not open");
        QTest::qWait(testTime(700));
        saveScreen("videos");
        const QImage picture = windowPicture(library);
        // Thumbnails fill a good part of the scrolled area above the note and the buttons.
        const double share = filledShare(picture, QRect(0, 0, picture.width(), picture.height() - 100));
        QVERIFY2(share > 0.15, qPrintable(QString("%1 of the library filled").arg(share)));
        const QString own = QDir::toNativeSeparators(TestEnvironment::instance().appData() + "/videoBackground");
        const QString note = selectedNote(library);
        QVERIFY2(note.contains(own), qPrintable("the note says: " + note));
    }

    // The motion-effect library of a key with an action shows the key effects the program comes
    // with, and where the user's own go.
    void motionLibraryHasEffects()
    {
        QVERIFY2(start("0x5548:0x1020:PW01"), qPrintable(m_orvane->logText()));
        // The first connection's calibration wizard is put off.
        QString wizard;
        QVERIFY(QTest::qWaitFor([&] { return !(wizard = smallWindow(m_orvane->processId())).isEmpty(); }, testTime(20000)));
        QVERIFY(xdotool({"windowactivate", "--sync", wizard}));
        QVERIFY(xdotool({"key", "Escape"}));
        QVERIFY(QTest::qWaitFor([&] { return !shownWindows(m_orvane->processId()).contains(wizard); }, testTime(5000)));
        // An action on the first key.
        const QRect column = libraryColumn(m_main);
        QVERIFY(clickOnScreen(column.topLeft() + searchBox));
        QVERIFY(xdotool({"type", "--delay", "60", "Brightness"}));
        QTest::qWait(testTime(800));
        const QPoint key = viewCentre(m_main) + pestowFirstKey;
        QVERIFY(drag(column.topLeft() + searchedAction, key));
        QTest::qWait(testTime(1000));
        saveScreen("pestow-key");
        // From the bottom of its menu: the reset, then the library.
        QVERIFY(chooseFromKeyMenu(key, {"Up", "Up"}));
        const QString library = waitForNamedWindow(m_orvane->processId(), "^(动效库|MotionEffectsLib|Motion.*)$", testTime(10000));
        QVERIFY2(!library.isEmpty(), "the motion-effect library did not open");
        QTest::qWait(testTime(700));
        // The key-effect section opens with its header.
        const QRect shown = geometry(library);
        QVERIFY(clickOnScreen(QPoint(shown.center().x(), shown.top() + 30)));
        QTest::qWait(testTime(700));
        saveScreen("effects");
        const QImage picture = windowPicture(library);
        const double share = filledShare(picture, QRect(0, 70, picture.width(), picture.height() - 170));
        QVERIFY2(share > 0.05, qPrintable(QString("%1 of the section filled").arg(share)));
        const QString own = QDir::toNativeSeparators(TestEnvironment::instance().appData() + "/motionGraphLib/motionGraphLib");
        const QString note = selectedNote(library);
        QVERIFY2(note.contains(own), qPrintable("the note says: " + note));
    }
};

ORVANE_TEST_MAIN(TestBackgroundLibraryRoad)
#include "tst_backgroundlibraryroad.moc"
