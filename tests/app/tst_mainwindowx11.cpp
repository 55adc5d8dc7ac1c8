/*
 * Builds one main window in initTestCase and lets the test functions share it, along with its
 * canvas and the stored page behind it. The store and the settings are filled first, then the
 * recording factory and the window are made; attach() feeds devices in through the canvas and
 * hands back the back end that records what they are sent. The capture tests put a shell script at
 * the tool's path and take it away again, and they follow the window's state through xprop. Qt
 * Test runs the functions in declared order, and the last one counts on a device attached earlier.
 */
#include "mainroad.h"
#include "mainwindowfixture.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovbaseselectbutton.h"
#include "ovdevice.h"
#include "ovdeviceconnectlabel.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovdeviceprofilemanagewidget.h"
#include "ovprofilemanager.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "recordedoutput.h"
#include "recordingfactory.h"
#include "screencapturerun.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"
#include "windowmanager.h"

#include <QCheckBox>
#include <QMenu>
#include <QJsonArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>

namespace {
// The same string keys the stored profile, the saved current device and the canvas lookup, so vid
// and pid must resolve to this model for the tests to find their device.
const QString model = QStringLiteral("Orvane[TavrikSV3]");
constexpr int vid = 0x6603;
constexpr int pid = 0x1014;

// One carousel item in stored form. Each call takes a fresh ActionID, so the red and the blue item
// stay distinct, and the colour travels inside the item as its first state's Image.
QJsonObject itemShowing(const QColor &colour)
{
    return QJsonObject{{"UUID", "com.verrow.orvane.page.next"},
                       {"ActionID", OVProfileManager::instance()->getTheUniqueActionID()},
                       {"Name", "next"},
                       {"Settings", QJsonObject{}},
                       {"States", QJsonArray{QJsonObject{{"Image", RecordedOutput::pictureUri(colour)}}}}};
}

// The colour in the middle of a key picture the device was handed.
QColor middle(const ImageStruct &record)
{
    // A payload that does not decode gives an invalid colour, whose channels read 0; it is neither
    // reddish nor bluish, so the alternation check fails on it.
    const QImage picture = QImage::fromData(record.payload);
    return picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

// A margin, not an exact match: (230, 20, 15) passes and (170, 0, 0) does not. No colour can pass
// both this and bluish, since red would have to be above 180 and below 80.
bool reddish(const QColor &colour)
{
    return colour.red() > 180 && colour.green() < 80 && colour.blue() < 80;
}
bool bluish(const QColor &colour)
{
    return colour.blue() > 180 && colour.red() < 80 && colour.green() < 80;
}
}

// The assembled window in an X session under a window manager, on the recording back end: a key
// picture's screen capture brings the window back and gets the settings window's shape options; a
// carousel steps on after its editor closes; a device chosen in the device list becomes the
// selected one.
class TestMainWindowX11 : public QObject
{
    Q_OBJECT

private:
    WindowManager m_windowManager;
    std::unique_ptr<RecordingFactory> m_factory;
    std::unique_ptr<Orvane> m_window;
    // Owned by the window and looked up once, so it is valid only until cleanupTestCase resets
    // m_window.
    OVActionCanvasWidget *m_canvas = nullptr;
    QString m_carouselContext;
    ProfileData m_page;

    // The window manager's state atoms of the main window.
    QString windowState() const
    {
        // Asks the X server and not Qt, whose own idea of the state can lag behind. If xprop fails
        // or times out the answer is empty, which reads as no state set.
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(m_window->winId()), "_NET_WM_STATE"});
        xprop.waitForFinished(5000);
        return QString::fromUtf8(xprop.readAllStandardOutput());
    }

    // Plays the arrival of a device of the fixed model, told apart by its serial number alone. The
    // list is read straight after the call, so the back end must exist by the time
    // onDeviceConnected returns. The result is null if there is none, and turns null if the back
    // end is deleted later.
    QPointer<RecordingDeviceBackend> attach(const QString &serialNumber)
    {
        m_canvas->onDeviceConnected(vid, pid, serialNumber, -1, -1, 0);
        return m_factory->backends.isEmpty() ? nullptr : m_factory->backends.last();
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them meets a
        // null window.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("This test needs an X display (run it under xvfb-run)");
        QVERIFY2(m_windowManager.start(), "openbox and xprop are needed (scripts/install-deps.sh --tests)");

        // The first device's scene holds a carousel of a red and a blue item, stepping every 300 ms.
        OVProfileManager *store = OVProfileManager::instance();
        const ProfileData main = store->createProfile(model, "SN-A");
        const ProfileData page = store->getCurrentPageProfileData(main);
        m_carouselContext = MainRoad::placeImage(page, MainRoad::coordinatesOf(1),
                                                 "com.verrow.orvane.multiactions.LunBo", QString(),
                                                 {{"StepTime", 300}}, {itemShowing(Qt::red), itemShowing(Qt::blue)});
        QVERIFY(!m_carouselContext.isEmpty());
        // The plain key at location 5 is the one the circular capture later finds in the view and
        // reads back from m_page.
        QVERIFY(!MainRoad::placeImage(page, MainRoad::coordinatesOf(5), "com.verrow.orvane.page.next", QString()).isEmpty());
        m_page = page;
        Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, "SN-A", QString());
        Utilities::saveCurrentDevice(model);
        Utilities::saveCurrentSerialNumber("SN-A");

        m_factory = std::make_unique<RecordingFactory>();
        m_window = makeMainWindow();
        m_canvas = m_window->findChild<OVActionCanvasWidget *>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the factory and the window manager it was working with
        // still stand.
        m_window.reset();
        m_factory.reset();
        m_windowManager.stop();
    }

    // A capture tool that cannot start: the window, put away for the capture, comes back.
    void captureThatDoesNotStartBringsTheWindowBack()
    {
        // The case depends on nothing being at the tool's path. The later capture tests keep this
        // true by removing their scripts on every way out.
        QVERIFY(!QFile::exists(ScreenCaptureRun::programPath()));
        OVActionPropertyInspectorLabel *preview =
            m_window->findChild<OVPropertyInspectorWidget *>()->getActionPropertyInspectorLabel();
        OVActionCanvasLabel key(nullptr, nullptr);
        preview->setActionCanvasLabel(&key);
        preview->startScreenCapture();
        // Seeing the window hidden first matters: without this wait the next one could succeed
        // before the window was ever put away.
        QTRY_VERIFY(windowState().contains("_NET_WM_STATE_HIDDEN"));
        QTRY_VERIFY_WITH_TIMEOUT(!windowState().contains("_NET_WM_STATE_HIDDEN"), 10000);
        // The window hears of its new state after the window manager has set it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isMinimized(), 5000);
        // The key lives on this function's stack, so the preview has to let go of it before it is
        // destroyed.
        preview->setActionCanvasLabel(nullptr);
    }

    // The tool is started with the shape the settings window's Screenshot boxes hold.
    void captureToolGetsTheSettingsBoxes()
    {
        const QString argumentsFile = TestEnvironment::instance().home() + "/capture-arguments.txt";
        const QString tool = ScreenCaptureRun::programPath();
        // The shell's printf repeats its format for every argument, so each one lands on a line of
        // its own: -isEllipse true becomes two lines, which the split below turns into
        // neighbouring list entries.
        writeFile(tool, QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(argumentsFile).toUtf8(), true);
        // Runs on an early return from a failed check too, so the script does not stay behind for
        // the next test.
        const auto removeTool = qScopeGuard([tool] { QFile::remove(tool); });
        auto *setting = topLevelWindow<OVSetting>();
        setting->circularBox()->setChecked(true);
        setting->proportionalScalingBox()->setChecked(false);
        OVActionPropertyInspectorLabel *preview =
            m_window->findChild<OVPropertyInspectorWidget *>()->getActionPropertyInspectorLabel();
        OVActionCanvasLabel key(nullptr, nullptr);
        key.resize(80, 80);
        preview->setActionCanvasLabel(&key);
        preview->startScreenCapture();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!windowState().contains("_NET_WM_STATE_HIDDEN"), 10000);
        const QStringList arguments = QString::fromUtf8(readFile(argumentsFile)).split('\n');
        // The value is the entry right after the name. For an absent name indexOf gives -1, so the
        // first argument comes back, not an empty string.
        const auto after = [&arguments](const QString &name) { return arguments.value(arguments.indexOf(name) + 1); };
        QCOMPARE(after("-isEllipse"), QString("true"));
        QCOMPARE(after("-isRoundRect"), QString("false"));
        QCOMPARE(after("-isOVScale"), QString("false"));
        QCOMPARE(after("-targetQSize"), QString("80,80"));
        preview->setActionCanvasLabel(nullptr);
    }

    // The Circular box of the editor's sub-menu ticks the settings window's and clears Rounded
    // corners; the real capture tool is started with -isEllipse true, and a drag over a known
    // pattern gives the key a picture whose corners are transparent; the window is shown again.
    void circularCaptureGivesTheKeyARoundPicture()
    {
        QVERIFY(attach("SN-A"));
        QPointer<OVDeviceDisplayWidget> view = m_canvas->getDeviceWidget(model, "SN-A");
        QVERIFY(view);
        OVActionCanvasLabel *key = nullptr;
        for (OVActionCanvasLabel *each : view->getActionCanvasLabelList()) {
            if (each->getLocation() == 5)
                key = each;
        }
        QVERIFY(key);
        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        inspector->showActionPropertyInspectorWidget(key);
        OVActionPropertyInspectorLabel *preview = inspector->getActionPropertyInspectorLabel();
        preview->setActionCanvasLabel(key);

        auto *setting = topLevelWindow<OVSetting>();
        // Both boxes start opposite to what is expected after the click, so the two checks below
        // prove that each of them changed.
        setting->circularBox()->setChecked(false);
        setting->roundedCornersBox()->setChecked(true);
        // Queued before showMenu so that it runs from the event loop that turns while the menu is
        // open; closing the menu then lets showMenu return. With no popup open nothing is clicked
        // and the checks below fail.
        QTimer::singleShot(0, this, [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // A click, unlike setChecked, also emits clicked, as a user's press would.
            if (auto *circular = menu->findChild<QCheckBox *>(QStringLiteral("circular")))
                circular->click();
            menu->close();
        });
        preview->showMenu();
        QVERIFY(setting->circularBox()->isChecked());
        QVERIFY(!setting->roundedCornersBox()->isChecked());

        // The real tool, started through a wrapper that keeps its arguments.
        const QString argumentsFile = TestEnvironment::instance().home() + "/circular-arguments.txt";
        const QString tool = ScreenCaptureRun::programPath();
        // After noting the arguments, exec replaces the shell with the real tool, so the started
        // process becomes the tool itself and gets the same arguments unchanged.
        writeFile(tool, QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexec '%2' \"$@\"\n")
                            .arg(argumentsFile, QStringLiteral(SCREEN_CAPTURE_TOOL)).toUtf8(), true);
        const auto removeTool = qScopeGuard([tool] { QFile::remove(tool); });
        // One flat colour over the whole primary screen, so the captured centre is known wherever
        // the selection falls.
        QWidget pattern;
        pattern.setWindowFlags(Qt::FramelessWindowHint);
        pattern.setStyleSheet("background: rgb(40, 160, 220);");
        pattern.setGeometry(QGuiApplication::primaryScreen()->geometry());
        pattern.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pattern));

        const QString imagesBefore = QDir(m_page.profilePath + "/Images").entryList(QDir::Files).join(',');
        preview->startScreenCapture();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
        const QStringList arguments = QString::fromUtf8(readFile(argumentsFile)).split('\n');
        QCOMPARE(arguments.value(arguments.indexOf("-isEllipse") + 1), QString("true"));
        bool shown = false;
        // Up to 100 rounds of 100 ms, about ten seconds plus the xdotool runs. qWait keeps this
        // program's events moving meanwhile. xdotool exits with 0 only once a visible match is
        // found; if it cannot start, the result is negative and the loop runs out.
        for (int i = 0; i < 100 && !shown; ++i) {
            QTest::qWait(100);
            shown = QProcess::execute("xdotool", {"search", "--onlyvisible", "--classname", "ScreenCaptureTool"}) == 0;
        }
        QVERIFY2(shown, "the capture window did not appear");
        QTest::qWait(300);
        // Press at (300, 300), pass through (400, 400), release at (500, 500): a selection 200
        // pixels each way, with a move in between while the button is down.
        QCOMPARE(QProcess::execute("xdotool", {"mousemove", "300", "300", "mousedown", "1", "mousemove", "400", "400",
                                               "mousemove", "500", "500", "mouseup", "1"}),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(!windowState().contains("_NET_WM_STATE_HIDDEN"), 15000);
        QVERIFY(!m_window->isMinimized());

        const QJsonObject stored = MainRoad::storedAction(m_page, 5);
        const QString name = stored["States"].toArray().first().toObject()["Image"].toString();
        // The name must be missing from the listing taken before the capture, so a picture stored
        // earlier cannot pass for the new one.
        QVERIFY2(name.endsWith(".png") && !imagesBefore.contains(name), qPrintable(name));
        const QImage picture(m_page.profilePath + "/Images/" + name);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.hasAlphaChannel());
        const int w = picture.width() - 1;
        const int h = picture.height() - 1;
        // An alpha channel alone would not show a round shape; a circle inside the picture leaves
        // all four corners uncovered, so each must be fully transparent.
        for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
            QCOMPARE(qAlpha(picture.pixel(corner)), 0);
        const QColor centre = picture.pixelColor(w / 2, h / 2);
        QVERIFY2(qAbs(centre.red() - 40) < 20 && qAbs(centre.green() - 160) < 20 && qAbs(centre.blue() - 220) < 20,
                 qPrintable(centre.name()));
        // The settings window is shared by the tests, so the box is cleared again.
        setting->circularBox()->setChecked(false);
        preview->setActionCanvasLabel(nullptr);
    }

    // The carousel, stopped while its editor is open, steps on within its step time once the editor
    // closes: the device is handed its red and blue pictures in turn.
    void carouselStepsOnAfterItsEditorCloses()
    {
        const QPointer<RecordingDeviceBackend> backend = attach("SN-A");
        QVERIFY(backend);
        QPointer<OVDeviceDisplayWidget> view = m_canvas->getDeviceWidget(model, "SN-A");
        QVERIFY(view);
        OVActionCanvasLabel *carousel = nullptr;
        for (OVActionCanvasLabel *key : view->getActionCanvasLabelList()) {
            if (key->getActionUUID() == QLatin1String("com.verrow.orvane.multiactions.LunBo"))
                carousel = key;
        }
        QVERIFY(carousel);
        const int location = carousel->getLocation();
        // Reads the records afresh at each call, in the order they were kept, so a polling check
        // sees new steps. Other keys and other record types are passed over.
        const auto colours = [&backend, location] {
            QList<QColor> seen;
            for (const ImageStruct &record : backend->records()) {
                if (record.type == ImageStruct::KeyImage && record.location == location)
                    seen.append(middle(record));
            }
            return seen;
        };
        // The carousel has to be running first, or the missing timer below would not show that
        // opening the editor stopped it.
        QTRY_VERIFY(carousel->isCarouselRunning());

        auto *inspector = m_window->findChild<OVPropertyInspectorWidget *>();
        inspector->showActionPropertyInspectorWidget(carousel);
        m_window->showMultiActionConfigWidgetLunBo(carousel);
        QVERIFY(!carousel->hasCarouselTimer());

        // Drops what was recorded so far, so the pictures counted below were all sent from here
        // on.
        backend->clear();
        m_window->showActionCanvasWidget();
        // Stepping again as the editor closes, not once a page reload starts it later.
        QVERIFY(carousel->isCarouselRunning());
        // Four pictures at 300 ms a step take about 1.2 seconds, well within the limit, and give
        // three changes to check.
        QTRY_VERIFY_WITH_TIMEOUT(colours().size() >= 4, 5000);
        const QList<QColor> seen = colours();
        // Either colour may come first: red, blue, red, blue passes, while red, red fails at the
        // second picture.
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY2((reddish(seen.at(i - 1)) && bluish(seen.at(i))) || (bluish(seen.at(i - 1)) && reddish(seen.at(i))),
                     qPrintable(QString("%1 then %2").arg(seen.at(i - 1).name(), seen.at(i).name())));
    }

    // With two devices attached, the one clicked in the device list becomes the selected device and
    // the profile panel's selector shows it.
    void deviceChosenInTheListIsSelected()
    {
        QVERIFY(attach("SN-B"));
        auto *list = m_window->findChild<OVDeviceConnectListWidget *>();
        QVERIFY(list->isVisible());
        // One of the two entries is SN-A, which the earlier tests attached and this function does
        // not.
        QTRY_COMPARE(list->barEntries().size(), 2);
        OVDeviceConnectLabel *second = nullptr;
        for (OVDeviceConnectLabel *entry : list->barEntries()) {
            if (entry->getSerialNumber() == QLatin1String("SN-B"))
                second = entry;
        }
        QVERIFY(second);
        // If the new device is already the selected one, the other entry is clicked first, so the
        // click on SN-B below makes a real change.
        if (Utilities::getCurrentSerialNumber() == QLatin1String("SN-B")) {
            for (OVDeviceConnectLabel *entry : list->barEntries()) {
                if (entry != second)
                    QTest::mouseClick(entry, Qt::LeftButton);
            }
            QTRY_VERIFY(Utilities::getCurrentSerialNumber() != QLatin1String("SN-B"));
        }
        QTest::mouseClick(second, Qt::LeftButton);
        QTRY_COMPARE(Utilities::getCurrentSerialNumber(), QString("SN-B"));
        QCOMPARE(Utilities::getCurrentDevice(), model);
        auto *selector = m_window->findChild<OVDeviceProfileManageWidget *>()->findChild<OVBaseSelectButton *>(
            "deviceSelectButton");
        QVERIFY(selector);
        QCOMPARE(selector->getDefaultItem(), second->getBaseName());
        // The visible item is the device's name; the hidden one at the same index carries the
        // serial number, which tells two devices of one model apart.
        QCOMPARE(selector->getHIddenItem(selector->getDefaultItemIndex()), QString("SN-B"));
        m_window->grab().save(QStringLiteral(WINDOW_SCREENSHOT_DIR "/two-devices.png"));
    }
};

ORVANE_TEST_MAIN(TestMainWindowX11)
#include "tst_mainwindowx11.moc"
