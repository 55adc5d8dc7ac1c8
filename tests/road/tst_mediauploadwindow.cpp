#include "configfile.h"
#include "mediaprobe.h"
#include "orvaneprocess.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "testtime.h"
#include "windowdriver.h"
#include "windowmanager.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

// The media uploads of the real program in an X window under openbox, with the recording back end
// standing in for a Vizezo and a PLENVAR-family key-pad that answer each upload in ten steps (or stop
// answering midway): the mode buttons show the screensaver and animation panels with their notes,
// each edit button opens its window (the same one again on a second click), an upload through each
// window reaches the device, and one the device leaves unanswered ends or is closed. Screenshots
// stay in the build tree.

namespace {
// Where the panels' controls sit from the middle of the device view, as the pictures lay them out.
namespace Vizezo {
const QPoint screensaverMode(190, -67);
const QPoint keyMode(175, -23);
const QPoint animationMode(180, 19);
const QPoint editButton(-60, -116);
}
namespace Plenvar {
const QPoint screensaverMode(245, -45);
const QPoint editButton(-1, -115);
}
// Inside an upload window.
const QPoint pathField(230, 22);
const QPoint uploadButton(240, 140);

struct Record
{
    int type;
    int location;
    QByteArray payload;
};

QList<Record> records(const QString &path, const QString &serialNumber)
{
    QList<Record> found;
    for (const QByteArray &line : readFile(path).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 5 && fields[0] == "record" && fields[1] == serialNumber.toUtf8())
            found.append({fields[2].toInt(), fields[3].toInt(), fields[4] == "-" ? QByteArray() : QByteArray::fromBase64(fields[4])});
    }
    return found;
}

QStringList steps(const QString &path, const QString &serialNumber)
{
    QStringList found;
    for (const QByteArray &line : readFile(path).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() >= 4 && fields[0] == "step" && fields[1] == serialNumber.toUtf8())
            found.append(QString::fromUtf8(fields[2] + ' ' + fields[3]));
    }
    return found;
}

// How far a window's progress bar is filled, from its picture: the columns holding a good run of the
// bar's blue (a focus frame has only a pixel or two), and the rightmost of them (-1: none). Only the
// rows above the given one count (all rows when it is -1): the dialog's focused button below its bar
// has a blue frame.
struct BarFill
{
    int columns = 0;
    int right = -1;
    int width = 0;

    bool empty() const { return columns < 4; }
    // The fill reaches the bar's end, a few pixels short of the window's edge.
    bool full() const { return right >= width - 20; }
};

BarFill barFill(const QString &window, int aboveRow = -1)
{
    const QImage picture = WindowDriver::windowPicture(window);
    BarFill fill;
    fill.width = picture.width();
    const int rows = aboveRow < 0 ? picture.height() : qMin(aboveRow, picture.height());
    for (int x = 0; x < picture.width(); ++x) {
        int blue = 0;
        for (int y = 0; y < rows; ++y) {
            const QRgb pixel = picture.pixel(x, y);
            blue += qBlue(pixel) > 150 && qBlue(pixel) - qRed(pixel) > 100 ? 1 : 0;
        }
        if (blue >= 8) {
            ++fill.columns;
            fill.right = x;
        }
    }
    return fill;
}

bool hasRecord(const QString &path, const QString &serialNumber, int type)
{
    for (const Record &record : records(path, serialNumber)) {
        if (record.type == type)
            return true;
    }
    return false;
}
}

class TestMediaUploadWindow : public QObject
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
        WindowDriver::screen().save(QStringLiteral(ROAD_SCREENSHOT_DIR "/media-%1.png").arg(name));
    }

    // The program with one recording key-pad, selected and shown.
    bool start(const QString &model, const QString &device, const QString &serialNumber, const QString &firmware,
               const QString &uploadScript = "10:1-9:finished:150")
    {
        ConfigFile::setValue("OrvaneCurrentDevice/Device", model);
        ConfigFile::setValue("OrvaneCurrentDevice/" + model + "/SerialNumber", serialNumber);
        m_records = TestEnvironment::instance().home() + "/records-" + serialNumber + ".txt";
        m_orvane = std::make_unique<OrvaneProcess>(TestEnvironment::instance().home());
        m_orvane->environment().insert("QT_QPA_PLATFORM", "xcb");
        m_orvane->environment().insert("ORVANE_DEVICE_BACKEND",
                                       QString("recording:%1:%2:%3,out=%4,upload=%5")
                                           .arg(device, serialNumber, firmware, m_records, uploadScript));
        if (!m_orvane->start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)))
            return false;
        if (!!(m_main = WindowDriver::waitForMainWindow(m_orvane->processId(), 1001)).isEmpty())
            return false;
        // The device is connected a second after the window shows, and then gets the whole display.
        return QTest::qWaitFor([&] { return steps(m_records, serialNumber).contains("STP 0"); }, testTime(20000));
    }

    bool click(const QPoint &fromCentre)
    {
        const QPoint at = WindowDriver::viewCentre(m_main) + fromCentre;
        return WindowDriver::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    QString uploadWindow(const QString &title)
    {
        QString window;
        QTest::qWaitFor([&] { return !(window = WindowDriver::namedWindow(m_orvane->processId(), title)).isEmpty(); },
                        testTime(5000));
        return window;
    }

    // The PLENVAR-family device's screensaver mode chosen and its upload window opened; empty when the
    // window did not come.
    QString plenvarWindow(const QString &serialNumber)
    {
        if (!click(Plenvar::screensaverMode)
            || !QTest::qWaitFor([&] { return steps(m_records, serialNumber).contains("MODE 49"); }, testTime(5000)))
            return QString();
        QTest::qWait(testTime(300));
        return click(Plenvar::editButton) ? uploadWindow("^Upload screensaver$") : QString();
    }

    // The program with a PLENVAR-family device answering uploads as the script says, its window open
    // and a 320 x 480 picture handed over through it, the upload dialog moved aside; false when the
    // window or the dialog did not come.
    bool plenvarUploadRuns(const QString &serialNumber, const QString &uploadScript, QString &window, QString &dialog)
    {
        return start("FellorinPlayDeck", "0x0200:0x3004", serialNumber, "V1.0", uploadScript)
            && !(window = plenvarWindow(serialNumber)).isEmpty() && uploadThrough(window, m_fixtures.filePath("tall.png"))
            && !(dialog = dialogAside()).isEmpty();
    }

    bool uploadThrough(const QString &window, const QString &path)
    {
        return WindowDriver::clickIn(window, pathField) && WindowDriver::xdotool({"key", "ctrl+a", "BackSpace"})
            && WindowDriver::xdotool({"type", "--delay", "5", path}) && WindowDriver::clickIn(window, uploadButton);
    }

    // The upload dialog opens over the window's bar; it is moved aside to see both.
    QString dialogAside()
    {
        const QString dialog = WindowDriver::waitForNamedWindow(m_orvane->processId(), "^Upload$", testTime(10000));
        if (!dialog.isEmpty())
            WindowDriver::xdotool({"windowmove", "--sync", dialog, "0", "0"});
        return dialog;
    }

    static QString fills(const QString &dialog, const QString &window)
    {
        const BarFill inDialog = barFill(dialog);
        const BarFill inWindow = barFill(window);
        return QString("dialog filled to %1 of %2, window to %3 of %4")
            .arg(inDialog.right).arg(inDialog.width).arg(inWindow.right).arg(inWindow.width);
    }

    bool closeWindow(const QString &window)
    {
        const auto shown = [&] {
            return WindowDriver::run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_orvane->processId())})
                .split('\n')
                .contains(window);
        };
        return WindowDriver::xdotool({"windowactivate", "--sync", window}) && WindowDriver::xdotool({"key", "alt+F4"})
            && QTest::qWaitFor([&] { return !shown(); }, testTime(5000));
    }

private slots:
    void initTestCase()
    {
        const QString missing = WindowDriver::missingTool({"xdotool", "openbox", "xprop", "ffmpeg", "gifsicle"});
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_windowManager.start());
        QImage landscape(320, 240, QImage::Format_RGB32);
        landscape.fill(Qt::darkMagenta);
        QVERIFY(landscape.save(m_fixtures.filePath("landscape.png")));
        QImage tall(320, 480, QImage::Format_RGB32);
        tall.fill(Qt::darkCyan);
        QVERIFY(tall.save(m_fixtures.filePath("tall.png")));
        QVERIFY(MediaProbe::makeGif(m_fixtures.filePath("ten.gif"), QSize(320, 240), 10, 5));
    }

    void cleanup()
    {
        if (m_orvane)
            QCOMPARE(m_orvane->stop(), 0);
        m_orvane.reset();
    }

    void cleanupTestCase()
    {
        m_windowManager.stop();
    }

    void vizezoPanelsOpenTheirWindows()
    {
        QVERIFY2(start("VizezoV3", "0x5548:0x1009", "VZ-1", "V3.0.1"), qPrintable(m_orvane->logText()));
        QTest::qWait(testTime(500));
        saveScreen("vizezo-keys");

        // The screensaver mode tells the device and shows the screensaver panel with its notes.
        QVERIFY(click(Vizezo::screensaverMode));
        QVERIFY(QTest::qWaitFor([&] { return steps(m_records, "VZ-1").contains("MODE 49"); }, testTime(5000)));
        QTest::qWait(testTime(300));
        saveScreen("vizezo-screensaver");
        QVERIFY(click(Vizezo::editButton));
        const QString saver = uploadWindow("^Upload screensaver$");
        QVERIFY2(!saver.isEmpty(), "the screensaver window did not open");
        QCOMPARE(WindowDriver::geometry(saver).size(), QSize(480, 160));
        QVERIFY(uploadThrough(saver, m_fixtures.filePath("landscape.png")));
        QVERIFY(QTest::qWaitFor([&] { return hasRecord(m_records, "VZ-1", 3); }, testTime(5000)));
        QTest::qWait(testTime(600));
        saveScreen("vizezo-screensaver-progress");
        QVERIFY(closeWindow(saver));
        // A second click shows the window again, and no other.
        QVERIFY(click(Vizezo::editButton));
        const QString again = uploadWindow("^Upload screensaver$");
        QVERIFY(!again.isEmpty());
        QCOMPARE(WindowDriver::run("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(m_orvane->processId()),
                                               "--name", "^Upload screensaver$"})
                     .split('\n', Qt::SkipEmptyParts)
                     .size(),
                 1);
        QVERIFY(closeWindow(again));

        // The animation mode and its window: the video goes out after its announcement, the window's
        // bar follows the device, and once the device took it the window closes.
        QVERIFY(click(Vizezo::animationMode));
        QVERIFY(QTest::qWaitFor([&] { return steps(m_records, "VZ-1").contains("MODE 51"); }, testTime(5000)));
        QTest::qWait(testTime(300));
        saveScreen("vizezo-animation");
        QVERIFY(click(Vizezo::editButton));
        const QString gif = uploadWindow("^Edit animation$");
        QVERIFY2(!gif.isEmpty(), "the GIF window did not open");
        const qsizetype stops = steps(m_records, "VZ-1").filter("STOPUPLOAD").size();
        QVERIFY(uploadThrough(gif, m_fixtures.filePath("ten.gif")));
        QVERIFY(QTest::qWaitFor([&] { return hasRecord(m_records, "VZ-1", 18); }, testTime(10000)));
        QVERIFY2(QTest::qWaitFor([&] { return !barFill(gif).empty() && !barFill(gif).full(); }, testTime(10000)),
                 "the window showed no progress");
        saveScreen("vizezo-animation-progress");
        QVERIFY2(QTest::qWaitFor([&] { return WindowDriver::namedWindow(m_orvane->processId(), "^Edit animation$").isEmpty(); },
                                 testTime(10000)),
                 "the GIF window stayed after the upload");
        QCOMPARE(steps(m_records, "VZ-1").filter("STOPUPLOAD").size(), stops);
        saveScreen("vizezo-animation-done");
        const QList<Record> sent = records(m_records, "VZ-1");
        const MediaProbe::Video video = MediaProbe::probeBytes(sent.at(sent.size() - 2).payload);
        QCOMPARE(video.size, QSize(240, 320));

        // A window left open goes with the program.
        QVERIFY(click(Vizezo::keyMode));
        QVERIFY(click(Vizezo::screensaverMode));
        QVERIFY(click(Vizezo::editButton));
        QVERIFY(!uploadWindow("^Upload screensaver$").isEmpty());
    }

    void plenvarPanelOpensItsWindow()
    {
        QVERIFY2(start("FellorinPlayDeck", "0x0200:0x3004", "FD-1", "V1.0"), qPrintable(m_orvane->logText()));
        QVERIFY(click(Plenvar::screensaverMode));
        QVERIFY(QTest::qWaitFor([&] { return steps(m_records, "FD-1").contains("MODE 49"); }, testTime(5000)));
        QTest::qWait(testTime(300));
        saveScreen("plenvar-screensaver");
        QVERIFY(click(Plenvar::editButton));
        const QString window = uploadWindow("^Upload screensaver$");
        QVERIFY2(!window.isEmpty(), "the PLENVAR window did not open");
        saveScreen("plenvar-window");
        QVERIFY(uploadThrough(window, m_fixtures.filePath("tall.png")));
        QVERIFY(QTest::qWaitFor([&] { return hasRecord(m_records, "FD-1", 2); }, testTime(5000)));
        QVERIFY(steps(m_records, "FD-1").contains("DIS 0")); // woken before the picture
        QTest::qWait(testTime(600));
        saveScreen("plenvar-dialog");
        QVERIFY(!WindowDriver::namedWindow(m_orvane->processId(), "^Upload$").isEmpty());
    }

    // The window and the upload dialog over it tell one story: both end full, and when the next upload
    // is handed over the window's bar starts again while the dialog says the upload is starting,
    // before the video goes out.
    void plenvarWindowFollowsItsDialog()
    {
        QVERIFY2(start("FellorinPlayDeck", "0x0200:0x3004", "FD-3", "V1.0"), qPrintable(m_orvane->logText()));
        const QString window = plenvarWindow("FD-3");
        QVERIFY2(!window.isEmpty(), "the PLENVAR window did not open");
        const auto full = [](const QString &shown) { return barFill(shown).full(); };
        const auto empty = [](const QString &shown) { return barFill(shown).empty(); };

        QVERIFY(uploadThrough(window, m_fixtures.filePath("tall.png")));
        const QString still = dialogAside();
        QVERIFY(!still.isEmpty());
        QVERIFY2(QTest::qWaitFor([&] { return full(still) && full(window); }, testTime(10000)),
                 qPrintable(fills(still, window)));
        saveScreen("plenvar-both-full");
        QVERIFY(closeWindow(still));

        QVERIFY(uploadThrough(window, m_fixtures.filePath("ten.gif")));
        QVERIFY2(QTest::qWaitFor([&] { return empty(window); }, testTime(10000)), "the window's bar did not start again");
        QVERIFY2(!hasRecord(m_records, "FD-3", 18), "the window's bar started again only with the video");
        saveScreen("plenvar-window-starting");
        const QString video = dialogAside();
        QVERIFY(!video.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return hasRecord(m_records, "FD-3", 18); }, testTime(10000)));
        QVERIFY2(QTest::qWaitFor([&] { return full(video) && full(window); }, testTime(10000)),
                 qPrintable(fills(video, window)));
        saveScreen("plenvar-both-full-video");
    }

    // Closing the dialog stops the upload, and the window says so and takes the next file.
    void plenvarDialogClosedMidway()
    {
        QString window, dialog;
        QVERIFY2(plenvarUploadRuns("FD-4", "10:1-9:hold:50", window, dialog), qPrintable(m_orvane->logText()));
        // The device got as far as it goes: 9 of 10.
        QVERIFY2(QTest::qWaitFor([&] { return barFill(window).right > barFill(window).width / 2; }, testTime(10000)),
                 qPrintable(fills(dialog, window)));
        QVERIFY(!barFill(window).full());
        QVERIFY(closeWindow(dialog));
        QVERIFY(QTest::qWaitFor([&] { return steps(m_records, "FD-4").contains("STOPUPLOAD 0"); }, testTime(5000)));
        // The bar gives way to the message, and the path field takes a new file.
        QVERIFY2(QTest::qWaitFor([&] { return barFill(window).empty(); }, testTime(5000)), "the window still shows the bar");
        saveScreen("plenvar-dialog-closed");
        QVERIFY(uploadThrough(window, m_fixtures.filePath("tall.png")));
        QVERIFY(!dialogAside().isEmpty());
        QVERIFY(QTest::qWaitFor([&] {
            const QList<Record> sent = records(m_records, "FD-4");
            return std::count_if(sent.cbegin(), sent.cend(), [](const Record &record) { return record.type == 2; }) == 2;
        }, testTime(5000)));
    }

    // A device that stops answering at 3 of 10: once the record's answer time (5 s) has passed without
    // a word, the upload is dropped (the device told so), the window's bar gives way to the failure
    // and the dialog offers Close.
    void plenvarStalledUploadEnds()
    {
        QString window, dialog;
        QVERIFY2(plenvarUploadRuns("FD-5", "10:1-3:hold:50", window, dialog), qPrintable(m_orvane->logText()));
        // The dialog's bar lies above its button, in the upper 70 of its 120 rows.
        const auto atThirty = [](const QString &shown, int aboveRow = -1) {
            const BarFill fill = barFill(shown, aboveRow);
            return !fill.empty() && fill.right < fill.width / 2;
        };
        const bool thirty = QTest::qWaitFor([&] { return atThirty(dialog, 70) && atThirty(window); }, testTime(10000));
        saveScreen("plenvar-stalled");
        QVERIFY2(thirty, qPrintable(fills(dialog, window)));
        QVERIFY2(QTest::qWaitFor([&] { return steps(m_records, "FD-5").contains("STOPUPLOAD 0") && barFill(window).empty(); },
                                 testTime(5000 + 10000)),
                 qPrintable(fills(dialog, window)));
        QVERIFY(m_orvane->logText().contains("no answer for 5000 ms"));
        QVERIFY(!WindowDriver::namedWindow(m_orvane->processId(), "^Upload$").isEmpty());
        QCOMPARE(WindowDriver::bottomButtons(dialog, 50).size(), 1);
        saveScreen("plenvar-stall-ended");
    }

    // A device that answers slowly but steadily: the dialog's Close, disabled while the upload runs,
    // takes no click; the title bar's close stops the upload at once: the dialog goes, the device is
    // told, the window says so.
    void plenvarCloseWaitsForTheUpload()
    {
        QString window, dialog;
        QVERIFY2(plenvarUploadRuns("FD-6", "100:1-99:finished:150", window, dialog), qPrintable(m_orvane->logText()));
        QVERIFY2(QTest::qWaitFor([&] { return !barFill(window).empty() && !barFill(window).full(); }, testTime(10000)),
                 qPrintable(fills(dialog, window)));
        saveScreen("plenvar-running");
        // The button stands centred under the bar: 64 x 32 at the dialog's bottom margin.
        const QSize size = WindowDriver::geometry(dialog).size();
        QVERIFY(WindowDriver::clickIn(dialog, QPoint(size.width() / 2, size.height() - 11 - 16)));
        QTest::qWait(testTime(500));
        QVERIFY2(!WindowDriver::namedWindow(m_orvane->processId(), "^Upload$").isEmpty(),
                 "a click on Close ended the running upload");
        QVERIFY(steps(m_records, "FD-6").filter("STOPUPLOAD").isEmpty());
        QVERIFY(closeWindow(dialog));
        QVERIFY(QTest::qWaitFor([&] { return steps(m_records, "FD-6").contains("STOPUPLOAD 0") && barFill(window).empty(); },
                                testTime(5000)));
        QVERIFY(!m_orvane->logText().contains("no answer"));
        saveScreen("plenvar-closed");
    }

    // A wide MP4 becomes the screensaver video fitted into the 320 x 480 screen: black above and
    // below it (the frame is turned for the device), not stretched over the screen.
    void plenvarMp4IsFitted()
    {
        QVERIFY2(start("FellorinPlayDeck", "0x0200:0x3004", "FD-2", "V1.0"), qPrintable(m_orvane->logText()));
        const QString wide = m_fixtures.filePath("wide.mp4");
        QVERIFY(MediaProbe::makeMp4(wide, QSize(640, 360), 1, false));
        const QString window = plenvarWindow("FD-2");
        QVERIFY2(!window.isEmpty(), "the PLENVAR window did not open");
        QVERIFY(uploadThrough(window, wide));
        QVERIFY2(QTest::qWaitFor([&] { return hasRecord(m_records, "FD-2", 18); }, testTime(20000)),
                 qPrintable(m_orvane->logText().right(2000)));
        QByteArray mov;
        for (const Record &record : records(m_records, "FD-2")) {
            if (record.type == 18)
                mov = record.payload;
        }
        const QString sent = m_fixtures.filePath("sent.mov");
        writeFile(sent, mov);
        const QImage first = MediaProbe::firstFrame(sent);
        QCOMPARE(first.size(), QSize(320, 480));
        first.save(QStringLiteral(ROAD_SCREENSHOT_DIR "/media-plenvar-mp4-frame.png"));
        const auto dark = [&first](int top, int bottom) {
            int darkPixels = 0, all = 0;
            for (int y = top; y < bottom; y += 2) {
                for (int x = 0; x < first.width(); x += 2, ++all)
                    darkPixels += qGray(first.pixel(x, y)) < 24 ? 1 : 0;
            }
            return darkPixels * 10 >= all * 9;
        };
        // 640 x 360 shows as 320 x 180 in the middle: 150 rows of black above and below.
        QVERIFY(dark(0, 140));
        QVERIFY(dark(340, 480));
        QVERIFY(!dark(160, 320));
    }
};

ORVANE_TEST_MAIN(TestMediaUploadWindow)
#include "tst_mediauploadwindow.moc"
