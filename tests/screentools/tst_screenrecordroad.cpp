/*
 * Drives the recording and screenshot tools end to end on a real X server, with xdotool moving the
 * actual pointer. initTestCase sets up what the cases share: a window showing a moving pattern, an
 * open device view, and hooks that collect message boxes and logged hand-over lines. A typical
 * case opens a SelectionWindow, drags a region, works the toolbar that appears, then checks the
 * written file and the collected lines. PatternWindow and readFrame belong together: the first
 * paints a counter and a stripe at fixed places, the second reads them back from decoded frames.
 * The cases share one screen, so each has to leave no selection or editor window behind.
 */
#include "custommessagebox.h"
#include "decodedvideo.h"
#include "grabprogram.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "picturebutton.h"
#include "recordingfactory.h"
#include "screencapturer.h"
#include "screenregion.h"
#include "selectionwindow.h"
#include "testenvironment.h"
#include "toolbarwindow.h"
#include "toolbarwindow_screenshot.h"
#include "toolbarwindow_wistel.h"
#include "wistelcaptool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QtTest>

namespace {
// Twelve bits hold 0 to 4095. At 15 ms a tick the painted counter would start again at 0 after
// about 61 seconds, and recordingOfTheLivePattern requires counters that do not go back, so it has
// to be over before then.
constexpr int counterBits = 12;
constexpr int block = 12;
// Mid grey lies between the thresholds readFrame uses for black and white, so a place where no
// block was painted is reported as unreadable and not taken for a 0.
const QColor backdrop(128, 128, 128);

// A window that draws, on every tick, a stripe one step further and its frame counter in binary
// blocks (white 1, black 0) at (40 + 12 i, 40).
class PatternWindow : public QWidget
{
public:
    PatternWindow()
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setGeometry(0, 0, 640, 480);
        // repaint() paints at once, where update() could merge several ticks into one paint, so
        // the counter on screen keeps step with m_count.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_count;
            repaint();
        });
        m_timer.start(15);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), backdrop);
        for (int bit = 0; bit < counterBits; ++bit)
            painter.fillRect(40 + bit * block, 40, block, block, (m_count >> bit) & 1 ? Qt::white : Qt::black);
        // The step of 4 within 380 gives 95 places, x from 40 to 416. With its width of 10 the
        // stripe ends at 425 at most, inside the region 30 to 429 that the recording case selects.
        painter.fillRect(40 + (m_count * 4) % 380, 80, 10, 80, Qt::yellow);
    }

private:
    QTimer m_timer;
    int m_count = 0;
};

// What a frame shows: its counter and where the stripe is; -1 when a block is neither white nor black.
struct FrameReading
{
    int counter = 0;
    // Stays -1 as well when the counter is readable but the sampled row has no yellow pixel.
    int stripe = -1;
};

// x and y of the pattern's origin in the frame.
FrameReading readFrame(const QImage &frame, const QPoint &origin)
{
    // The counter starts at 0 and collects one bit per white block. Blocks showing bits 0 and 2 as
    // white, for example, give 1 + 4 = 5.
    FrameReading reading;
    for (int bit = 0; bit < counterBits; ++bit) {
        // Samples the middle of the block, since lossy video blurs its edges. With origin (-30,
        // -30) the middle of bit 0 is at (40 + 6 - 30, 40 + 6 - 30) = (16, 16).
        const QRect middle = ScreenRegion::around(origin + QPoint(40 + bit * block + block / 2, 40 + block / 2), 2);
        if (ScreenRegion::shows(frame, middle, [](const QColor &c) { return c.lightness() > 200; }))
            reading.counter |= 1 << bit;
        else if (!ScreenRegion::shows(frame, middle, [](const QColor &c) { return c.lightness() <= 60; }))
            return {-1, -1};
    }
    // Row 120 of the pattern is halfway down the stripe, which covers rows 80 to 159. The first
    // yellow column is the stripe's left edge; the loose limits allow for colour shifts from
    // compression.
    for (int x = 0; x < frame.width(); ++x) {
        const QColor c = frame.pixelColor(x, origin.y() + 120);
        if (c.red() > 180 && c.green() > 180 && c.blue() < 90) {
            reading.stripe = x;
            break;
        }
    }
    return reading;
}

// Gives false when the program can't be started, takes longer than 30 seconds or ends with another
// code than 0. waitForFinished() blocks without running the event loop, so the test's own windows
// handle nothing until it returns.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

// The caller has to know the frame size beforehand, as it is passed in along with the path.
QList<QImage> decode(const QString &path, const QSize &size)
{
    return DecodedVideo::frames(path, size);
}

// -count_frames makes the tool decode the stream and report the real number as nb_read_frames, a
// string in the JSON, which is why callers go through toString(). If there is no stream the object
// is empty and the count reads as 0.
QJsonObject probe(const QString &path)
{
    return DecodedVideo::probe(path, {"-show_streams", "-count_frames"})["streams"].toArray().first().toObject();
}

// A failed QVERIFY2 leaves only this helper: the test is marked as failed, but its body goes on
// with the next statement.
void xdotool(const QStringList &arguments)
{
    QVERIFY2(run("xdotool", arguments), qPrintable("xdotool " + arguments.join(' ')));
}

// Drags with the real pointer from one screen point to another.
void drag(const QPoint &from, const QPoint &to)
{
    // The halfway stop gives the window pointer moves with the button held, as a hand would. Both
    // end points belong to the selection, so (30, 30) to (429, 173) makes 400 x 144. The events
    // wait in the queue until the test next runs the event loop, so callers follow a drag with a
    // QTRY check.
    const QPoint middle = (from + to) / 2;
    xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.1", "mousedown", "1",
             "sleep", "0.1", "mousemove", QString::number(middle.x()), QString::number(middle.y()), "sleep", "0.1",
             "mousemove", QString::number(to.x()), QString::number(to.y()), "sleep", "0.1", "mouseup", "1"});
}

// The click lands on whatever window is topmost at that point, so unlike QAbstractButton::click()
// it also shows that the widget is visible and not covered.
void click(QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.1", "click", "1"});
}

// A capture tool of the background editor, as far as the Wistel toolbar uses one.
class StandInCapTool : public QWidget, public WistelCapTool
{
public:
    // Corners 20 and 499 are both inside, which makes 480 x 480, the size auto-size gives a round
    // target.
    QRect selection{QPoint(20, 20), QPoint(499, 499)};
    bool rectangle = false;
    bool sizeLocked = false;
    // idle and movable start as true so that the test can see Record switch both off.
    bool idle = true;
    bool movable = true;
    // One entry per finished selection, so a test can tell a button press that resized from one
    // that didn't.
    QList<QRect> completed;
    QRect region() const override { return selection; }
    void setRegion(const QRect &region) override { selection = region; }
    bool isRectangleMode() const override { return rectangle; }
    bool isAutoSize() const override { return sizeLocked; }
    void setAutoSize(bool autoSize) override { sizeLocked = autoSize; }
    void setIdleMarker(bool marker) override { idle = marker; }
    void onSetCanMov(bool canMove) override { movable = canMove; }
    void onSelectionCompleted(const QRect &rect) override { completed.append(rect); }
};

// The hand-over lines the device view logs.
QStringList handOvers;
// qInstallMessageHandler takes a plain function that can't capture a test object, so the handler's
// state lives at namespace scope.
QtMessageHandler previousHandler = nullptr;
// Passes each message on after looking at it, so the test log stays complete and Qt Test still
// sees warnings.
void collectHandOvers(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith("background editor:"))
        handOvers.append(message);
    previousHandler(type, context, message);
}
}

// The screen tools on a real X server: a recording of a moving pattern through the selection
// window and its toolbar, the Wistel toolbar with a round target, and screenshots.
class TestScreenRecordRoad : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the compositor has to be settled before windows are shown, and the hooks
    // are in place before the device view is made. A failed check here keeps the test cases from
    // running.
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs a real X server (xvfb-run)");
        QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is needed");
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        // The variable chooses between two ways to run the same cases, with and without a
        // compositing manager. Both branches check the actual state, so a run can't silently test
        // the other one.
        if (qEnvironmentVariableIsSet("ORVANE_TEST_COMPOSITOR")) {
            m_compositor.start("xcompmgr", {});
            QVERIFY2(m_compositor.waitForStarted(), "xcompmgr is needed (scripts/install-deps.sh --tests)");
            // A started process has not yet claimed the compositing role on the X server, hence
            // the polling for up to 10 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(ScreenCapturer::hasCompositingManager(), 10000);
        } else {
            QVERIFY(!ScreenCapturer::hasCompositingManager());
        }
        previousHandler = qInstallMessageHandler(collectHandOvers);
        // Answers message boxes with Ok in place of a user and keeps them as title/text, such as
        // "ERROR/dev is null". The lambda captures this, so cleanupTestCase has to take it out
        // again.
        CustomMessageBox::setAnswerer([this](const CustomMessageBox::Asked &asked) {
            m_boxes.append(asked.title + "/" + asked.text);
            return QMessageBox::Ok;
        });
        // The pattern covers the screen from (0, 0) to (639, 479). Cases that need other contents
        // place their windows to the right of it or below.
        m_pattern = std::make_unique<PatternWindow>();
        m_pattern->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pattern.get()));
        m_view = std::make_unique<OVDeviceDisplayWidget>("Orvane[TavrikSV3]", "SN-REC");
        m_view->initWidget(m_view->getCurrentDeviceUUID());
        // SN-REC is the name that the hand-over lines later repeat after "device".
        QVERIFY(m_view->openDevice(0x6603, 0x1014, "SN-REC", 0xFFA0, 1, 4));
        QVERIFY(m_view->getCurrentDevice());
    }

    void cleanupTestCase()
    {
        // The hooks go first, so that closing the view can't call into them any more.
        CustomMessageBox::setAnswerer({});
        qInstallMessageHandler(previousHandler);
        m_view.reset();
        // Without the environment variable the process was not started, and there is nothing to
        // end.
        if (m_compositor.state() != QProcess::NotRunning) {
            m_compositor.terminate();
            m_compositor.waitForFinished(5000);
        }
    }

    void init()
    {
        // Runs before every case and every data row. The cases compare the whole lists, so a
        // leftover entry from the case before would fail them.
        handOvers.clear();
        m_boxes.clear();
    }

    // A hand-over opens the device's background editor, modal: it goes before the next case.
    void cleanup()
    {
        // inherits() compares the class name at run time, so the editor's header isn't needed
        // here. Renaming that class would make this loop find nothing.
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->inherits("OVFrostelBackGroundStyle"))
                window->close();
    }

    // Drag, Record, three seconds, Finish: a video of the live pattern, handed to the device view.
    void recordingOfTheLivePattern()
    {
        // The window deletes itself when the recording is finished, so the test holds a QPointer
        // and takes its turning null as the sign that the tool has closed.
        QPointer<SelectionWindow> window = openSelection(true);
        drag(QPoint(30, 30), QPoint(429, 173));
        QTRY_VERIFY(window->recordingToolbar() && window->recordingToolbar()->isVisible());
        ToolbarWindow *toolbar = window->recordingToolbar();
        QCOMPARE(window->selectionRect, QRect(30, 30, 400, 144));
        QCOMPARE(toolbar->GetWlabel()->text(), QString("400PX"));
        QCOMPARE(toolbar->GetHlabel()->text(), QString("144PX"));
        QVERIFY(QTest::qWaitForWindowExposed(toolbar));
        saveScreen("selection-recording.png");
        click(toolbar->recordButton());
        QTRY_VERIFY(toolbar->isRecording());
        QElapsedTimer recorded;
        recorded.start();
        // Moving the region while frames are being grabbed is ruled out until Finish or Reset.
        QVERIFY(!window->isMovable());
        // The pointer waits over Finish, clicked as soon as the label reads three seconds.
        const QPoint finish = toolbar->finishButton()->mapToGlobal(toolbar->finishButton()->rect().center());
        // Moving the pointer now leaves just the click for later, so little time is added to the
        // recording once the label reads 00:03.
        xdotool({"mousemove", QString::number(finish.x()), QString::number(finish.y())});
        QTRY_COMPARE_WITH_TIMEOUT(toolbar->timeLabel()->text(), QString("00:01"), 5000);
        saveScreen("toolbar-recording.png");
        // The toolbar stays over the locked selection window, undimmed.
        const QRect onToolbar = ScreenRegion::around(toolbar->mapToGlobal(QPoint(8, 40)));
        // Taken from the real screen, so a dimming selection window stacked above the toolbar
        // would darken the sampled place and fail the check.
        const QImage seen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QVERIFY2(ScreenRegion::shows(seen, onToolbar, ScreenRegion::near(QColor(8, 20, 54), 4)),
                 qPrintable(ScreenRegion::describe(seen, onToolbar)));
        // A tight loop notices the label change sooner than the QTRY macros, which sleep between
        // tries. After 8 seconds it gives up, and the comparison below reports the label it found.
        QDeadlineTimer deadline(8000);
        while (toolbar->timeLabel()->text() != "00:03" && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QCOMPARE(toolbar->timeLabel()->text(), QString("00:03"));
        xdotool({"click", "1"});
        QTRY_VERIFY(!window);
        // Read after the window has gone, so it includes the closing as well as the recording, and
        // the frame limit below is generous.
        const qint64 recordedMs = recorded.elapsed();

        const QString path = TestEnvironment::instance().appData() + "/CAP.mov";
        // Comparing the whole list also proves that there was a single hand-over. The area is top
        // because openSelection defaults to isTop.
        QCOMPARE(handOvers, QStringList{"background editor: " + path + " device SN-REC area top"});
        const QJsonObject stream = probe(path);
        QCOMPARE(stream["codec_name"].toString(), QString("mjpeg"));
        QCOMPARE(stream["width"].toInt(), 400);
        QCOMPARE(stream["height"].toInt(), 144);
        // Frames start at least 41 ms apart: about 73 in three seconds, never more than the time
        // allows (a late clock on a busy machine makes the recording a little longer than 3 s, and
        // may drop a few frames).
        const int frames = stream["nb_read_frames"].toString().toInt();
        const QString counted = QString("%1 frames in %2 ms").arg(frames).arg(recordedMs);
        QVERIFY2(frames >= 50, qPrintable(counted));
        // The second bound grows with the measured time: after 3200 ms it allows 3200 / 41 + 2 =
        // 80 frames.
        QVERIFY2(frames <= 76 || frames <= recordedMs / 41 + 2, qPrintable(counted));

        const QList<QImage> decoded = decode(path, QSize(400, 144));
        QCOMPARE(decoded.size(), frames);
        // The pattern starts at screen (0, 0) and the frame at (30, 30), so seen from the frame
        // the pattern's origin is at (-30, -30).
        const QPoint origin(-30, -30);
        int last = -1;
        QSet<int> stripes;
        for (int i = 0; i < decoded.size(); ++i) {
            const QImage &frame = decoded.at(i);
            const FrameReading reading = readFrame(frame, origin);
            QVERIFY2(reading.counter >= 0, qPrintable(QString("frame %1: the counter is unreadable").arg(i)));
            // Equal counters are allowed, since two grabs may fall within one tick of a busy
            // pattern window. A smaller one would mean frames out of order.
            QVERIFY2(reading.counter >= last, qPrintable(QString("frame %1 goes back: %2 after %3").arg(i)
                                                             .arg(reading.counter).arg(last)));
            last = reading.counter;
            stripes.insert(reading.stripe);
            // Neither the dimming nor the border: the backdrop as it is, at the frame's edges too.
            // (Two pixels around each place, clipped at the edge: a line along it would fill a third.)
            for (const QPoint at : {QPoint(5, 5), QPoint(0, 140), QPoint(399, 0), QPoint(399, 143), QPoint(300, 20)}) {
                // The five places stay clear of the counter and the stripe. (300, 20), for
                // example, is (330, 50) in the pattern, right of the last block, which ends at
                // 183, and above the stripe, which starts at 80.
                const QRect place = ScreenRegion::around(at, 2);
                QVERIFY2(ScreenRegion::shows(frame, place, ScreenRegion::near(QColor(128, 128, 128), 13)),
                         qPrintable(QString("frame %1: %2").arg(i).arg(ScreenRegion::describe(frame, place))));
            }
        }
        // The stripe has 95 places and comes round again during the recording, so some repeats are
        // expected; a frozen picture would give a single place.
        QVERIFY2(stripes.size() > decoded.size() / 2, "the stripe hardly moves");
    }

    // Auto-size: 400 x 144 for the top area, 400 x 100 for the bottom one, each with a new toolbar.
    void autoSize_data()
    {
        QTest::addColumn<bool>("isTop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("top") << true << QSize(400, 144);
        QTest::newRow("bottom") << false << QSize(400, 100);
    }

    void autoSize()
    {
        QFETCH(bool, isTop);
        QFETCH(QSize, size);
        QPointer<SelectionWindow> window = openSelection(true, isTop);
        drag(QPoint(100, 100), QPoint(300, 400));
        QTRY_VERIFY(window->recordingToolbar());
        // The click replaces the toolbar. If the old one is already deleted, first.data() is null
        // and the later comparison simply asks for a new toolbar to exist.
        QPointer<ToolbarWindow> first = window->recordingToolbar();
        first->autoSizePictureButton()->click();
        // Auto-size keeps the top left corner of the drag and replaces the size.
        QCOMPARE(window->selectionRect, QRect(QPoint(100, 100), size));
        QVERIFY(window->recordingToolbar() != first.data());
        QCOMPARE(window->recordingToolbar()->GetHlabel()->text(), QString("%1PX").arg(size.height()));
        closeSelection(window);
    }

    // Reset, then Record: the file starts empty again and the time from 00:00.
    void resetThenRecordStartsAnew()
    {
        QPointer<SelectionWindow> window = openSelection(true);
        drag(QPoint(30, 30), QPoint(429, 173));
        QTRY_VERIFY(window->recordingToolbar());
        ToolbarWindow *toolbar = window->recordingToolbar();
        // Finish closes the tool, so the path is read while the toolbar still exists.
        const QString path = toolbar->recordingPath();
        toolbar->recordButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(toolbar->timeLabel()->text(), QString("00:01"), 5000);
        toolbar->resetButton()->click();
        QCOMPARE(toolbar->timeLabel()->text(), QString("00:00"));
        QVERIFY(window->isMovable());
        QVERIFY(!toolbar->finishButton()->isEnabled());
        // The size after about one second of recording. It has to be above 0, or the comparison
        // after the second Record could not succeed.
        const qint64 first = QFileInfo(path).size();
        QVERIFY(first > 0);
        toolbar->recordButton()->click();
        QCOMPARE(toolbar->timeLabel()->text(), QString("00:00"));
        // Checked straight after Record, before the new recording can grow to the old size. A file
        // that was appended to would be larger than first.
        QVERIFY(QFileInfo(path).size() < first);
        toolbar->finishButton()->click();
        QTRY_VERIFY(!window);
        QCOMPARE(handOvers.size(), 1);
    }

    // Finish without a device view: the error box, and everything stays.
    void finishWithoutAViewShowsTheError()
    {
        // A null host stands for a tool opened without a device view.
        QPointer<SelectionWindow> window = openSelectionFor(nullptr, true);
        drag(QPoint(30, 30), QPoint(429, 173));
        QTRY_VERIFY(window->recordingToolbar());
        ToolbarWindow *toolbar = window->recordingToolbar();
        toolbar->recordButton()->click();
        toolbar->finishButton()->click();
        QCOMPARE(m_boxes, QStringList{"ERROR/Cant not Create CapWindow"});
        QVERIFY(handOvers.isEmpty());
        // One turn of the event loop lets a pending deletion take place, so the next check would
        // notice a window that was about to go.
        QTest::qWait(0);
        QVERIFY(window);
        QVERIFY(toolbar->recordButton()->isEnabled());
        closeSelection(window);
    }

    // A round target on the Wistel toolbar: every frame has black corners; auto-size gives 480 x 480.
    void wistelRoundTarget()
    {
        StandInCapTool tool;
        // The tool starts at x 600 and the toolbar at y 540, both clear of the recorded region,
        // which covers (30, 30) to (229, 149) of the pattern.
        tool.setGeometry(600, 0, 600, 600);
        tool.show();
        auto *toolbar = new ToolbarWindow_Wistel(QRect(0, 540, 360, 48), QRect(30, 30, 200, 120),
                                                 m_view->getCurrentDevice(), &tool);
        toolbar->SetIsTop(false);
        toolbar->show();
        toolbar->recordButton()->click();
        QVERIFY(!tool.idle);
        QVERIFY(!tool.movable);
        QTRY_COMPARE_WITH_TIMEOUT(toolbar->timeLabel()->text(), QString("00:01"), 5000);
        saveWidget(toolbar, "toolbar-wistel.png");
        toolbar->finishButton()->click();
        const QString path = TestEnvironment::instance().appData() + "/CAP.mov";
        QCOMPARE(toolbar->recordingPath(), path);
        QCOMPARE(handOvers, QStringList{"background editor: " + path + " device SN-REC area bottom"});
        const QList<QImage> frames = decode(path, QSize(200, 120));
        // About one second at 41 ms a frame gives some 24 frames; 10 leaves room for a slow
        // machine.
        QVERIFY(frames.size() >= 10);
        for (const QImage &frame : frames) {
            // At these four places the pattern shows grey or the yellow stripe, both with a
            // lightness near 128. Black there can come only from the ellipse cut.
            for (const QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 119), QPoint(199, 119)}) {
                QVERIFY2(ScreenRegion::shows(frame, ScreenRegion::around(corner, 2),
                                             [](const QColor &c) { return c.lightness() < 20; }),
                         qPrintable(ScreenRegion::describe(frame, ScreenRegion::around(corner, 2))));
            }
            // The centre must keep its picture: grey and yellow are both well above 60, so this
            // fails if the whole frame was blacked out.
            QVERIFY(ScreenRegion::shows(frame, ScreenRegion::around(QPoint(100, 60)),
                                        [](const QColor &c) { return c.lightness() > 60; }));
        }

        toolbar->autoSizePictureButton()->click();
        QCOMPARE(tool.selection, QRect(20, 20, 480, 480));
        QVERIFY(tool.sizeLocked);
        QCOMPARE(tool.completed, QList<QRect>{QRect(20, 20, 480, 480)});
        // The lock is cleared by hand because a press on a locked button does something else, as
        // the last press below shows.
        tool.rectangle = true;
        tool.sizeLocked = false;
        toolbar->autoSizePictureButton()->click();
        QCOMPARE(tool.selection, QRect(20, 20, 400, 144));
        // With the lock set, the press releases it and reports no new selection, so completed
        // stays at two entries.
        toolbar->autoSizePictureButton()->click();
        QVERIFY(!tool.sizeLocked);
        QCOMPARE(tool.completed.size(), 2);
    }

    // The thread stopped at once still writes one frame.
    void stoppingAtOnceGivesOneFrame()
    {
        const QString path = TestEnvironment::instance().appData() + "/once.mov";
        grabProgram thread(QRect(10, 10, 64, 48), path, false);
        // Set before start(), so the thread finds the request waiting from its first moment and
        // the result doesn't depend on timing.
        thread.stopRequested = true;
        thread.start();
        QVERIFY(thread.wait(10000));
        // Read after wait() has returned, when the thread has ended and its result is final.
        QVERIFY(thread.succeeded());
        QCOMPARE(probe(path)["nb_read_frames"].toString(), QString("1"));
    }

    // A toolbar destroyed mid-recording (as when the program quits) leaves a finished file.
    void destroyingMidRecordingFinishesTheFile()
    {
        QPointer<SelectionWindow> window = openSelection(true);
        drag(QPoint(30, 30), QPoint(429, 173));
        QTRY_VERIFY(window->recordingToolbar());
        ToolbarWindow *toolbar = window->recordingToolbar();
        const QString path = toolbar->recordingPath();
        toolbar->recordButton()->click();
        QTest::qWait(300);
        // The file is probed right after this, with no turn of the event loop between, so the
        // destructor itself has to wait until the recording is completely written.
        delete toolbar;
        QVERIFY(probe(path)["nb_read_frames"].toString().toInt() >= 1);
        closeSelection(window);
    }

    // A 300 x 200 selection over known colours, captured by the button and by a double-click.
    void screenshotOfKnownColours_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("capture button") << false;
        QTest::newRow("double-click") << true;
    }

    void screenshotOfKnownColours()
    {
        QFETCH(bool, doubleClick);
        QWidget colours;
        colours.setWindowFlags(Qt::FramelessWindowHint);
        colours.setGeometry(700, 100, 400, 300);
        colours.setStyleSheet("background: rgb(200, 30, 30);");
        auto *green = new QWidget(&colours);
        // The green part starts at screen x 700 + 150 = 850. The selection starts at 750, so in
        // the screenshot red covers columns 0 to 99 and green the rest.
        green->setGeometry(150, 0, 250, 300);
        green->setStyleSheet("background: rgb(30, 180, 60);");
        colours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&colours));
        QTest::qWait(100);
        const QString path = TestEnvironment::instance().appData() + "/shotscreen.jpg";
        // Both data rows write to the same path; without the removal the second could pass on the
        // first one's file.
        QFile::remove(path);
        QPointer<SelectionWindow> window = openSelection(false);
        drag(QPoint(750, 150), QPoint(1049, 349));
        QTRY_VERIFY(window->screenshotToolBar() && window->screenshotToolBar()->isVisible());
        if (!doubleClick) {
            QTest::qWait(300);
            saveScreen("selection-screenshot.png");
            // findChild without a name takes the first QPushButton it meets, so this relies on the
            // capture button being that one.
            click(window->screenshotToolBar()->findChild<QPushButton *>());
        } else {
            // The point lies inside the selection, and 80 ms between the clicks is short enough to
            // count as a double-click.
            xdotool({"mousemove", "900", "250", "sleep", "0.1", "click", "--repeat", "2", "--delay", "80", "1"});
        }
        QTRY_VERIFY(!window);
        QCOMPARE(handOvers, QStringList{"background editor: " + path + " device SN-REC area default"});
        const QImage shot(path);
        QCOMPARE(shot.size(), QSize(300, 200));
        const QRect onRed = ScreenRegion::around(QPoint(40, 100));
        const QRect onGreen = ScreenRegion::around(QPoint(200, 100));
        // The samples are well away from the colour border at column 100, and the tolerance of 19
        // covers the loss from saving as JPEG.
        QVERIFY2(ScreenRegion::shows(shot, onRed, ScreenRegion::near(QColor(200, 30, 30), 19)),
                 qPrintable(ScreenRegion::describe(shot, onRed)));
        QVERIFY2(ScreenRegion::shows(shot, onGreen, ScreenRegion::near(QColor(30, 180, 60), 19)),
                 qPrintable(ScreenRegion::describe(shot, onGreen)));
    }

    // The device gone: "dev is null", no hand-over, the selection stays until Escape.
    void screenshotWithTheDeviceGone()
    {
        // Declared before the window is opened, so the host exists for as long as the test uses
        // that window.
        StandInHost host;
        QPointer<SelectionWindow> window = openSelectionFor(&host, false);
        drag(QPoint(100, 100), QPoint(300, 250));
        QTRY_VERIFY(window->screenshotToolBar());
        window->screenshotToolBar()->CapShotScreen();
        QCOMPARE(m_boxes, QStringList{"ERROR/dev is null"});
        QVERIFY(host.opened.isEmpty());
        QVERIFY(window);
        QVERIFY(!window->screenshotToolBar()->isVisible());
        closeSelection(window);
    }

    // The view gone while its selection is open: Capture names no device and hands nothing over.
    void screenshotAfterTheViewIsGone()
    {
        auto host = std::make_unique<StandInHost>();
        QPointer<SelectionWindow> window = openSelectionFor(host.get(), false);
        drag(QPoint(100, 100), QPoint(300, 250));
        QTRY_VERIFY(window->screenshotToolBar());
        // Nothing is told to the window here: it has to find out by itself that its host is gone,
        // or the capture below would use a deleted object.
        host.reset();
        QVERIFY(!window->deviceView());
        window->screenshotToolBar()->CapShotScreen();
        QCOMPARE(m_boxes, QStringList{"ERROR/Cant not Create CapWindow"});
        QVERIFY(handOvers.isEmpty());
        closeSelection(window);
    }

    // A click without a drag selects nothing: Capture writes no file.
    void clickWithoutDragCapturesNothing()
    {
        const QString path = TestEnvironment::instance().appData() + "/shotscreen.jpg";
        QFile::remove(path);
        QPointer<SelectionWindow> window = openSelection(false);
        xdotool({"mousemove", "500", "500", "sleep", "0.1", "click", "1"});
        QTRY_VERIFY(window->screenshotToolBar());
        // A click leaves a selection whose bottom edge is at 0, and the toolbar goes 11 below that
        // edge, held at the screen's left side.
        QCOMPARE(window->screenshotToolBar()->geometry().topLeft(), QPoint(0, 11));
        window->screenshotToolBar()->CapShotScreen();
        QVERIFY(!QFile::exists(path));
        QVERIFY(handOvers.isEmpty());
        closeSelection(window);
    }

private:
    // The device view's part, for a view whose device has gone.
    struct StandInHost : QObject, ScreenToolHost
    {
        // The paths handed over; it stays empty as long as no editor was asked for.
        QStringList opened;
        QPointer<OVDevice> getCurrentDevice() const override { return nullptr; }
        void openBackgroundEditor(OVDevice *, const QString &path, std::optional<bool>) override { opened.append(path); }
    };

    QPointer<SelectionWindow> openSelection(bool recordMode, bool isTop = true)
    {
        return openSelectionFor(m_view.get(), recordMode, isTop);
    }

    // Opens the selection as a key's opener does, for host (may be null).
    QPointer<SelectionWindow> openSelectionFor(ScreenToolHost *host, bool recordMode, bool isTop = true)
    {
        auto *window = new SelectionWindow(host);
        // Both are set before show(), so the mode is settled when the first pointer event arrives.
        window->recordMode = recordMode;
        window->isTop = isTop;
        connect(window, &SelectionWindow::selectionCompleted, window, &SelectionWindow::onSelectionCompleted);
        window->show();
        // QVERIFY returns without a value and can't be used in a function that returns one, so a
        // failure is only logged here and shows up in the caller's next check.
        if (!QTest::qWaitForWindowExposed(window))
            qWarning() << "the selection window was not exposed";
        QTest::qWait(100);
        return window;
    }

    // Escape ends the selection and leaves no window.
    void closeSelection(QPointer<SelectionWindow> &window)
    {
        // A case may have ended the selection itself, and then there is nothing to close.
        if (!window)
            return;
        window->activateWindow();
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window);
        // Looks through the application's top-level widgets, so it also finds a toolbar that
        // outlived its selection window. The check is repeated because deletion may take a turn of
        // the event loop.
        const auto toolLeft = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.cbegin(), windows.cend(), [](QWidget *w) {
                return qobject_cast<ToolbarWindow *>(w) || qobject_cast<SelectionWindow *>(w);
            });
        };
        QTRY_VERIFY(!toolLeft());
    }

    void saveScreen(const QString &name)
    {
        // The prefix keeps the pictures of a composited run from overwriting those of a plain one.
        // They are for looking at; no check reads them.
        const QString tag = qEnvironmentVariableIsSet("ORVANE_TEST_COMPOSITOR") ? "composited-" : "";
        QGuiApplication::primaryScreen()->grabWindow(0).save(QCoreApplication::applicationDirPath() + "/" + tag + name);
    }

    void saveWidget(QWidget *widget, const QString &name)
    {
        // Grabs the widget's area from the screen and not the widget itself, so the picture shows
        // what a user would see there, including anything on top.
        const QPoint at = widget->mapToGlobal(QPoint(0, 0));
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
            .save(QCoreApplication::applicationDirPath() + "/" + name);
    }

    QProcess m_compositor;
    std::unique_ptr<PatternWindow> m_pattern;
    std::unique_ptr<OVDeviceDisplayWidget> m_view;
    RecordingFactory m_recording;
    // The message boxes of the current case as title/text, filled by the answerer and cleared by
    // init().
    QStringList m_boxes;
};

ORVANE_TEST_MAIN(TestScreenRecordRoad)
#include "tst_screenrecordroad.moc"
