/*
 * Checks how a screen region becomes a key's picture: argument parsing and shaping in-process,
 * then the real capture program driven by xdotool. The end-to-end tests share one order: put a
 * known picture on the screen, wait until it is there, start the capture from the editor, wait for
 * its dimmed window, send the input, wait for sigScreenshotCompleted. The result is read from the
 * action saved on disk, so it must have reached the profile and not just the editor. initTestCase
 * has to place the program beside the test binary before these tests can start it.
 */
#include "captureoptions.h"
#include "captureshaper.h"
#include "keypage.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovpluginmanager.h"
#include "picturemeans.h"
#include "recordingdevicebackend.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>

namespace {
const QString pluginAction = QStringLiteral("com.example.capture.action");

// Every pixel tells its place.
QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // Red and green repeat after 256 pixels, and blue marks the block: 40 more per block across,
    // 80 more per block down. Pixel (300, 130) gets red 44, green 130 and blue 40.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, ((x / 256) * 40 + (y / 256) * 80) % 256));
    return image;
}

// Blocks until the tool ends. A tool that can't be started or that crashes gives a negative code,
// so it counts as a failure just like a non-zero exit.
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// The calls here get one window id per line. A tool that prints nothing within the 10 seconds
// gives an empty list, which the caller takes as "not yet".
QStringList xdotoolLines(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QImage screenImage()
{
    // Converted to the format that pattern() uses, because two images of different formats do not
    // compare equal.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the region of the picture.
bool screenShows(const QImage &picture, const QRect &region)
{
    // Both copies use the same coordinates, so the picture has to lie at the top left corner of
    // the screen.
    return screenImage().copy(region) == picture.copy(region);
}

// Waits until the capture program shows its window, has the keyboard focus and has painted the
// dimmed screen over what was there: from then on it takes the drag and the keys. However long a
// busy machine takes to start it.
bool captureWindowShown()
{
    // The mean colour of this spot is the reference that the dimming is measured against.
    const QImage before = screenImage();
    const QRect probe = ScreenRegion::around(QPoint(200, 200));
    const QColor was = meanColour(before, probe);
    return QTest::qWaitFor(
        [&] {
            const QStringList shown =
                xdotoolLines({"search", "--onlyvisible", "--classname", "ScreenCaptureTool"});
            // The window with the focus must be one of the visible ones found: a window that is
            // visible but has no focus yet would miss an Escape sent to it.
            const QStringList focus = xdotoolLines({"getwindowfocus"});
            if (shown.isEmpty() || focus.isEmpty() || !shown.contains(focus.first()))
                return false;
            return ScreenRegion::shows(screenImage(), probe, [&](const QColor &now) {
                // A grey of value 192 has to drop below 192. Black can't get any darker, so there
                // a change of colour is enough.
                return now.value() < was.value() || (was.value() == 0 && now != was);
            });
        },
        30000);
}
} // namespace

// The screen-capture program: its shaping of a region, and a drag over a known pattern that becomes
// the picture of a real key.
class TestScreenCaptureTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The editor starts the program beside the running one.
        const QString beside = QCoreApplication::applicationDirPath() + "/ScreenCaptureTool";
        // QFile::link does not replace an existing file, so a link left behind by an aborted run
        // would make the next step fail.
        QFile::remove(beside);
        QVERIFY(QFile::link(QStringLiteral(SCREEN_CAPTURE_TOOL), beside));
    }

    void cleanupTestCase() { QFile::remove(QCoreApplication::applicationDirPath() + "/ScreenCaptureTool"); }

    void argumentsAreRead()
    {
        // The list begins with the program's own name, as argv does. The rounded flag is false
        // while the other two are true, and the blank in the path shows that it stays one
        // argument.
        const CaptureOptions options = CaptureOptions::fromArguments(
            {"ScreenCaptureTool", "-language", "en", "-softwareUUID", "HEMBRAST", "-targetQSize", "72,60",
             "-isRoundRect", "false", "-isOVScale", "true", "-isEllipse", "true", "-outputFile", "/tmp/a b.png"});
        QCOMPARE(options.targetSize, QSize(72, 60));
        QVERIFY(!options.roundedCorners && options.proportionalScaling && options.ellipse);
        QCOMPARE(options.outputFile, QStringLiteral("/tmp/a b.png"));
    }

    void shapes_data()
    {
        // cornerClear is the expectation for pixel (0, 0), sideClear the one for the middle pixel.
        QTest::addColumn<bool>("scale");
        QTest::addColumn<bool>("rounded");
        QTest::addColumn<bool>("ellipse");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("cornerClear");
        QTest::addColumn<bool>("sideClear");
        QTest::newRow("plain region") << false << false << false << QSize(200, 100) << false << false;
        // 200 x 100 goes into 72 x 72 at a factor of 0.36, which makes 72 x 36. The 36 rows left
        // over are the clear bands: (0, 0) lies in a band, (36, 36) in the picture.
        QTest::newRow("fitted into the key, bands clear") << true << false << false << QSize(72, 72) << true << false;
        QTest::newRow("rounded corners") << false << true << false << QSize(200, 100) << true << false;
        QTest::newRow("ellipse") << false << false << true << QSize(200, 100) << true << false;
    }

    void shapes()
    {
        QFETCH(bool, scale);
        QFETCH(bool, rounded);
        QFETCH(bool, ellipse);
        QFETCH(QSize, size);
        QFETCH(bool, cornerClear);
        QFETCH(bool, sideClear);
        // RGB32 holds no transparency, so a clear pixel in the result comes from the shaper.
        QImage region(200, 100, QImage::Format_RGB32);
        region.fill(Qt::red);
        CaptureOptions options;
        // Set for the unscaled rows too. They still expect the region's own 200 x 100, so the
        // target size must not matter without proportionalScaling.
        options.targetSize = QSize(72, 72);
        options.proportionalScaling = scale;
        options.roundedCorners = rounded;
        options.ellipse = ellipse;
        const QImage shaped = CaptureShaper::shape(region, options);
        // The size goes first: a failed comparison leaves the function, which keeps the pixel
        // reads below inside the image.
        QCOMPARE(shaped.size(), size);
        QCOMPARE(qAlpha(shaped.pixel(0, 0)) == 0, cornerClear);
        QCOMPARE(qAlpha(shaped.pixel(size.width() / 2, size.height() / 2)) == 0, sideClear);
    }

    void draggedRegionBecomesTheKeyPicture()
    {
        KeyPage::selectModel();
        OVPluginManager::instance()->addUserPlugin(
            "com.example.capture.ovPlugin",
            QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", pluginAction}}}}});
        KeyPage page;
        // The image name starts empty, so a name found at the end was put there by the capture.
        const QJsonObject action{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
        QVERIFY(page.create(QJsonObject{{"0,0", action}}));
        page.load();
        // Drops what loading the page sent, so that the record looked for at the end belongs to
        // the capture.
        page.backend()->clear();
        OVActionPropertyInspectorLabel editor;
        editor.setActionCanvasLabel(page.key(0, 0));

        QWidget window;
        const QImage known = pattern(QGuiApplication::primaryScreen()->size());
        QLabel *picture = new QLabel(&window);
        picture->setPixmap(QPixmap::fromImage(known));
        picture->move(0, 0);
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The capture program grabs the screen as it starts: the pattern must be on it by then.
        QVERIFY(QTest::qWaitFor([&] { return screenShows(known, QRect(100, 120, 200, 150)); }, 10000));
        editor.setOrvaneWidget(&window);

        QSignalSpy completed(&editor, &OVActionPropertyInspectorLabel::sigScreenshotCompleted);
        editor.startScreenCapture();
        QVERIFY2(captureWindowShown(), "the capture window did not appear");
        // The dimmed screen shows nothing that light but the instruction at its top.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QImage top = screenImage().copy(QRect(screen.width() / 2 - 200, 10, 400, 50));
        // Counts pixels with a grey above 220 in the 400 x 50 strip. More than 30 are taken as
        // writing, whatever its language or font.
        int light = 0;
        for (int y = 0; y < top.height(); ++y) {
            for (int x = 0; x < top.width(); ++x)
                light += qGray(top.pixel(x, y)) > 220 ? 1 : 0;
        }
        QVERIFY2(light > 30, "the capture window gives no instruction");
        // The drag runs from (100, 120) to (300, 270), which is 200 x 150 pixels. The stop at
        // (200, 200) gives the program a move with the button held before the end point.
        QVERIFY(xdotool({"mousemove", "100", "120", "mousedown", "1", "mousemove", "200", "200", "mousemove", "300",
                         "270", "mouseup", "1"}));
        // wait() needs a signal that comes after it is called. xdotool() blocks without running
        // the event loop, so a completion that arrives through that loop is still to come here.
        QVERIFY(completed.wait(10000));

        const QString name = page.actionOnDisk("0,0").value("States").toArray().at(0).toObject().value("Image").toString();
        QVERIFY2(name.endsWith(".png"), qPrintable(name));
        const QImage stored = QImage(page.profile().profilePath + "/Images/" + name).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(stored.size(), QSize(200, 150));
        // Equality pixel by pixel means that the picture shows the screen before the dimming, and
        // that it was neither scaled nor moved.
        QCOMPARE(stored, known.copy(100, 120, 200, 150));
        const QList<ImageStruct> records = page.backend()->records();
        QVERIFY(std::any_of(records.begin(), records.end(), [&page](const ImageStruct &record) {
            return record.type == ImageStruct::KeyImage && record.location == page.key(0, 0)->getLocation();
        }));
    }

    // Without a picture file the clipboard marker still answers; a plain picture stays on the clipboard.
    void leavingWithoutAFileFallsBackToTheClipboard_data()
    {
        QTest::addColumn<bool>("marker");
        QTest::newRow("marker on the clipboard: its picture") << true;
        QTest::newRow("no marker: the key stays") << false;
    }

    void leavingWithoutAFileFallsBackToTheClipboard()
    {
        QFETCH(bool, marker);
        KeyPage::selectModel();
        KeyPage page;
        const QJsonObject action{{"UUID", pluginAction}, {"Settings", QJsonObject{}}, {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}}}}};
        QVERIFY(page.create(QJsonObject{{"0,0", action}}));
        page.load();
        OVActionPropertyInspectorLabel editor;
        editor.setActionCanvasLabel(page.key(0, 0));
        QImage blue(33, 22, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // The clipboard takes ownership in setMimeData, so nothing here deletes it.
        auto *data = new QMimeData;
        if (marker) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            blue.save(&buffer, "PNG");
            // The text is the marker, and the picture travels beside it as PNG bytes under a
            // format name of its own. The size of 33 x 22 identifies it later.
            data->setText(QStringLiteral("orvane_screenshot"));
            data->setData(QStringLiteral("imageByteArrayData"), png);
        } else {
            data->setText(QStringLiteral("something else"));
        }
        QGuiApplication::clipboard()->setMimeData(data);

        // Something on the screen, so that the capture program's dimmed copy of it shows.
        QWidget backdrop;
        backdrop.setStyleSheet("background: #c0c0c0");
        backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
        backdrop.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop));
        // captureWindowShown() measures a loss of brightness, so the grey must really be on the
        // screen before the program starts.
        QVERIFY(QTest::qWaitFor(
            [] {
                return ScreenRegion::shows(screenImage(), ScreenRegion::around(QPoint(200, 200)),
                                           ScreenRegion::near(QColor("#c0c0c0"), 0));
            },
            10000));

        QSignalSpy completed(&editor, &OVActionPropertyInspectorLabel::sigScreenshotCompleted);
        editor.startScreenCapture();
        QVERIFY2(captureWindowShown(), "the capture window did not appear");
        // Escape ends the program without a region. The editor must report completion even so, and
        // then look at the clipboard.
        QVERIFY(xdotool({"key", "Escape"}));
        QVERIFY(completed.wait(10000));
        const QString name = page.actionOnDisk("0,0").value("States").toArray().at(0).toObject().value("Image").toString();
        if (!marker) {
            QCOMPARE(name, QString());
            return;
        }
        QCOMPARE(QImage(page.profile().profilePath + "/Images/" + name).size(), QSize(33, 22));
        // The marker text must be gone and the picture readable as an ordinary clipboard image, no
        // longer just as bytes under the private format name.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(33, 22));
    }
};

ORVANE_TEST_MAIN(TestScreenCaptureTool)
#include "tst_screencapturetool.moc"
