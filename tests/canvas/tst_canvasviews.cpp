/*
 * Drives a canvas of device views through its public calls and checks which view is shown, which
 * device each view holds and what the back ends were handed. Tests that need devices put a
 * recording factory in place first, then attach devices by vendor id, product id and serial
 * number, or ask for a view directly by model and serial number. Results are read from the
 * recorded key pictures, from signal spies and from the views themselves. Some output arrives
 * later from other threads or timers, so the tests poll or wait before they judge it.
 */
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "recordedoutput.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

namespace {
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
const QString tavrik = QStringLiteral("TavrikV3");

// Gives the key an action whose state shows a plain picture, so that the view hands it to the device.
void giveAction(OVActionCanvasLabel *key)
{
    // Starts from the data the key already holds, so the fields not set here keep their values.
    // The fresh ActionID keeps two keys prepared by this helper from sharing an identity.
    ActionData action = key->getActionData();
    action.UUID = QStringLiteral("com.verrow.orvane.test.views");
    action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    action.States = QJsonArray{QJsonObject{{"Image", RecordedOutput::pictureUri(Qt::darkCyan)}}};
    key->setActionData(action, false);
}

// Two TavrikV3 devices attached, each with a key that shows a picture, their back ends emptied.
struct TwoDevices
{
    // Declared before the canvas, so it is constructed first and destroyed last. The canvas opens
    // its devices through it, so swapping the two members would attach devices without the
    // recording back ends that the tests read.
    RecordingFactory factory;
    OVActionCanvasWidget canvas;
    TwoDevices()
    {
        // The order of these two calls fixes the indexes used below: SN-A gets back end 0 and SN-B
        // gets back end 1. Both share vendor and product id, so only the serial number tells them
        // apart.
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-A", -1, -1, 0);
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-B", -1, -1, 0);
        for (const auto &view : canvas.getDeviceWidgetList())
            giveAction(view->getActionCanvasLabelList().first());
        // Drops what attaching the devices and preparing the keys sent, so a picture found later
        // comes from the call under test.
        clear();
    }
    // Empties what was recorded but leaves the list of back ends as it is, so the accessors below
    // stay valid afterwards. The wait has to come first: a report arriving after the emptying
    // would count as output of the test.
    void clear()
    {
        QTest::qWait(50); // the write threads' start reports
        for (RecordingDeviceBackend *backend : std::as_const(factory.backends))
            backend->clear();
    }
    // Valid once the constructor has attached both devices. A device attached later is appended,
    // as the lamp controller is in one test, and does not shift these indexes.
    RecordingDeviceBackend &backendA() { return *factory.backends.at(0); }
    RecordingDeviceBackend &backendB() { return *factory.backends.at(1); }
};
}

// Showing one device view at a time, looking views and devices up, and refreshing them.
class TestCanvasViews : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so both registrations hold for the
    // whole run.
    void initTestCase()
    {
        // Lets the pointer type be carried as a signal argument in a QVariant, which signal spies
        // and queued connections depend on.
        qRegisterMetaType<QPointer<OVDevice>>();
        // The first callback accepts any model name. A model refused in the tests below is
        // therefore refused by the canvas's own knowledge of models and not by this registration.
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    }

    void emptyCanvasFindsNothing()
    {
        // The call is static and is made here before this test has a canvas; the same check at the
        // end covers a canvas that has no view.
        QVERIFY(OVActionCanvasWidget::getCurrShowImage().isNull());
        OVActionCanvasWidget canvas;
        QVERIFY(!canvas.getDevice(tavrik, "SN-A"));
        QVERIFY(!canvas.isDeviceConnected(tavrik, "SN-A"));
        QVERIFY(!canvas.isDeviceConnected(tavrikVid, tavrikPid, "SN-A"));
        QVERIFY(canvas.getCurrentDisplayActionCanvasLabel().isEmpty());
        // These three calls have nothing to act on and must simply return. The empty list after
        // them also shows that neither the lookups nor the refreshes create a view as a side
        // effect.
        canvas.refreshAllDisplay();
        canvas.updateAllAndDeviceDisplayWidget();
        canvas.updateDisplayWidgetData(tavrik, "SN-A");
        QVERIFY(canvas.getDeviceWidgetList().isEmpty());
        QVERIFY(OVActionCanvasWidget::getCurrShowImage().isNull());
    }

    void showingAViewHidesTheOthers()
    {
        OVActionCanvasWidget canvas;
        canvas.resize(800, 600);
        // A child widget reports isVisible() only while its ancestors are shown too, so without
        // this the visibility checks below would fail even for the current view.
        canvas.show();
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-A", true);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        // A guarded pointer turns null if the canvas deletes the view, so the later checks through
        // it also show that hiding a view does not destroy it.
        const QPointer<OVDeviceDisplayWidget> a = canvas.getDeviceWidget(tavrik, "SN-A");
        QVERIFY(a && a->isVisible());
        QCOMPARE(canvas.getCurrentDisplayWidget(), a);
        QCOMPARE(canvas.getCurrentDisplayActionCanvasLabel(), a->getActionCanvasLabelList());
        QVERIFY(!canvas.getCurrentDisplayActionCanvasLabel().isEmpty());

        canvas.updateCurrentWidgetDisplay(tavrik, "SN-B", false);
        const QPointer<OVDeviceDisplayWidget> b = canvas.getDeviceWidget(tavrik, "SN-B");
        QVERIFY(b && b->isVisible());
        // isHidden() is about the view itself, not its ancestors, so this shows that the canvas
        // hid SN-A's view explicitly when SN-B's was shown.
        QVERIFY(a->isHidden());
        QCOMPARE(canvas.getCurrentDisplayWidget(), b);
        QCOMPARE(canvas.getCurrentDisplayActionCanvasLabel(), b->getActionCanvasLabelList());

        // The same pair again reuses its view.
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-A", false);
        // Two pairs were asked for in three calls. A count of 3 would mean that the second request
        // for SN-A had built another view.
        QCOMPARE(canvas.getDeviceWidgetList().size(), 2);
        QVERIFY(a->isVisible());
        QVERIFY(b->isHidden());
        QCOMPARE(canvas.getCurrentDisplayWidget(), a);

        // A model without a view of its own leaves nothing shown.
        canvas.updateCurrentWidgetDisplay("UnknownDevice", "SN-X", true);
        // The unknown model adds no view, yet the request still hides the one shown before. This
        // differs from createDeviceWidget(), which leaves the shown view alone when it refuses a
        // model.
        QCOMPARE(canvas.getDeviceWidgetList().size(), 2);
        QVERIFY(!canvas.getCurrentDisplayWidget());
        QVERIFY(a->isHidden() && b->isHidden());
        QVERIFY(canvas.getCurrentDisplayActionCanvasLabel().isEmpty());
        QVERIFY(OVActionCanvasWidget::getCurrShowImage().isNull());
    }

    // The model decides whether a view is made and the layout it is made in; a refused model leaves
    // no view, no key hand-over and the shown view as it was.
    void modelsAreAcceptedWithTheirLayout_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("direction"); // -1: refused
        QTest::newRow("family 2 off the lists") << "Orvane[TavrikSV3]" << 0;
        QTest::newRow("family 2 on the right-hand list") << "Sturvel" << 0;
        QTest::newRow("right-hand list") << "Gwendral" << 3;
        QTest::newRow("family 10 off the list") << "PlaskirTeskar" << 2;
        QTest::newRow("family 13") << "Dasvin" << 2;
        // The blank is part of the model name here. Both spellings must be accepted, and the test
        // then looks the view up under exactly the spelling it was created with.
        QTest::newRow("trailing blank") << "Qeltra-Luntra " << 2;
        QTest::newRow("without the blank") << "Qeltra-Luntra" << 2;
        QTest::newRow("unknown") << "UnknownDevice" << -1;
    }

    // Runs once for each row, with a fresh canvas that already shows one view, so both acceptance
    // and refusal can be checked against an existing state.
    void modelsAreAcceptedWithTheirLayout()
    {
        QFETCH(QString, model);
        QFETCH(int, direction);
        OVActionCanvasWidget canvas;
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-A", false);
        const QPointer<OVDeviceDisplayWidget> shown = canvas.getCurrentDisplayWidget();
        // Created after the first view, so that view's own key hand-over is not counted and the
        // expected number is 1 for an accepted model and 0 for a refused one.
        QSignalSpy handedOver(&canvas, &OVActionCanvasWidget::sigConnectActionCanvasLabelSignal);
        OVDeviceDisplayWidget *view = canvas.createDeviceWidget(model, "SN-M");
        // Holds for both outcomes: creating a view does not make it the current one. Only
        // updateCurrentWidgetDisplay() is used here to switch.
        QCOMPARE(canvas.getCurrentDisplayWidget(), shown);
        if (direction < 0) {
            QVERIFY(!view);
            // The one view left is SN-A's. The refused row ends here because there is no view to
            // ask for a direction.
            QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
            QCOMPARE(handedOver.count(), 0);
            return;
        }
        QVERIFY(view);
        QCOMPARE(canvas.getDeviceWidget(model, "SN-M"), QPointer<OVDeviceDisplayWidget>(view));
        QCOMPARE(int(view->getDisplayDirection()), direction);
        // One signal carries all keys of the new view, so the count is 1 however many keys the
        // layout has.
        QCOMPARE(handedOver.count(), 1);
    }

    // A refresh request for a device redraws only the view that drives it.
    void refreshReachesOnlyTheDevicesView()
    {
        TwoDevices devices;
        // Has a back end of its own that does not come from the factory, so it belongs to no view
        // and leaves the indexes of the recorded back ends alone.
        OVDevice stranger{std::make_unique<RecordingDeviceBackend>()};
        devices.canvas.refreshDisplay(&stranger);
        devices.canvas.refreshDisplay(nullptr);
        // Nothing is expected, so there is no condition to poll for. The pause gives a wrongly
        // sent picture time to reach a back end before the lists are checked.
        QTest::qWait(50);
        QVERIFY(RecordedOutput::keyPictures(devices.backendA()).isEmpty());
        QVERIFY(RecordedOutput::keyPictures(devices.backendB()).isEmpty());

        devices.canvas.refreshDisplay(devices.canvas.getDevice(tavrik, "SN-B"));
        QTRY_VERIFY(!RecordedOutput::keyPictures(devices.backendB()).isEmpty());
        // SN-B's picture has arrived by now; the further pause catches one for SN-A that might
        // trail behind it.
        QTest::qWait(50);
        QVERIFY(RecordedOutput::keyPictures(devices.backendA()).isEmpty());
    }

    // Closing every device closes the views' devices and the lamp controllers; the views stay listed
    // and the shown one stays shown.
    void closingEveryDeviceKeepsTheViews()
    {
        TwoDevices devices;
        OVActionCanvasWidget &canvas = devices.canvas;
        const QPointer<OVDevice> lamp = canvas.connectLampDevice(0x6603, 0x0001, "LAMP-C");
        QVERIFY(lamp);
        // Two key devices plus the lamp controller make three back ends, so the loop below also
        // checks that the lamp's was closed.
        QCOMPARE(devices.factory.backends.size(), 3);
        const QPointer<OVDeviceDisplayWidget> shown = canvas.getCurrentDisplayWidget();
        QVERIFY(shown);
        canvas.closeAllDeviceConnected();
        for (RecordingDeviceBackend *backend : std::as_const(devices.factory.backends))
            QVERIFY(!backend->isOpen());
        QVERIFY(canvas.lampDevices().isEmpty());
        QCOMPARE(canvas.getDeviceWidgetList().size(), 2);
        QCOMPARE(canvas.getCurrentDisplayWidget(), shown);
        // Being connected depends on the device, not on the view: SN-A's view is still listed, yet
        // the answer is now no.
        QVERIFY(!canvas.isDeviceConnected(tavrik, "SN-A"));
    }

    // A view whose device has another profile as its main one takes it without being shown.
    void viewDataReloadsWithoutShowing()
    {
        OVActionCanvasWidget canvas;
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-A", true);
        // Showing SN-B second makes it the current view and hides SN-A's, which is the state the
        // reload must not disturb.
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-B", true);
        const QPointer<OVDeviceDisplayWidget> a = canvas.getDeviceWidget(tavrik, "SN-A");
        const ProfileData other = OVProfileManager::instance()->createProfile(tavrik, "SN-A");
        QVERIFY(!other.profileName.isEmpty());
        // Guards the premise: creating a profile does not switch the view to it. Without this
        // check the comparison after the reload could pass although nothing had been reloaded.
        QVERIFY(a->getPageWidget()->getCurrentMainProfileName() != other.profileName);
        // Stores the new profile as the one for this model and serial number. The view does not
        // follow by itself; updateDisplayWidgetData() makes it take over the stored choice.
        Utilities::saveDeviceConfig(tavrik, other.profileName, other.profilePath, "SN-A", QString());

        canvas.updateDisplayWidgetData(tavrik, "SN-A");
        QCOMPARE(a->getPageWidget()->getCurrentMainProfileName(), other.profileName);
        QVERIFY(a->isHidden());
        QCOMPARE(canvas.getCurrentDisplayWidget(), canvas.getDeviceWidget(tavrik, "SN-B"));
    }

    void devicesAreFoundByModelAndSerialNumber()
    {
        TwoDevices devices;
        OVActionCanvasWidget &canvas = devices.canvas;
        const QPointer<OVDevice> a = canvas.getDevice(tavrik, "SN-A");
        const QPointer<OVDevice> b = canvas.getDevice(tavrik, "SN-B");
        // The same model attached twice must give two device objects, told apart by serial number
        // alone.
        QVERIFY(a && b && a != b);
        QCOMPARE(a->getSerialNumber(), QString("SN-A"));
        QCOMPARE(canvas.getDeviceWidget(b), canvas.getDeviceWidget(tavrik, "SN-B"));
        QVERIFY(!canvas.getDevice(tavrik, "SN-C"));
        // The model name is matched with its case, so the lower-case spelling finds nothing
        // although the serial number exists.
        QVERIFY(!canvas.getDevice("tavrikv3", "SN-A"));
        QVERIFY(canvas.isDeviceConnected(tavrik, "SN-A"));
        QVERIFY(canvas.isDeviceConnected(tavrikVid, tavrikPid, "SN-B"));
        // The serial number alone is not enough: with the product id off by one the same SN-B
        // counts as not connected.
        QVERIFY(!canvas.isDeviceConnected(tavrikVid, tavrikPid + 1, "SN-B"));

        canvas.onDeviceDisconnected(tavrikVid, tavrikPid, "SN-A");
        QVERIFY(!canvas.isDeviceConnected(tavrik, "SN-A"));
        QVERIFY(!canvas.isDeviceConnected(tavrikVid, tavrikPid, "SN-A"));
        QVERIFY(canvas.isDeviceConnected(tavrik, "SN-B"));
    }

    // The canvas opens a folder, or returns from one, on the first view of the device object given;
    // no device object stands for the first view that has none.
    void folderSwitchReachesTheViewOfTheDeviceObject()
    {
        TwoDevices devices;
        OVActionCanvasWidget &canvas = devices.canvas;
        // The views write the name of the folder method to their log signal, which makes it
        // visible from outside which view was reached.
        QSignalSpy logA(canvas.getDeviceWidget(tavrik, "SN-A"), &OVDeviceDisplayWidget::sigPrintLog);
        QSignalSpy logB(canvas.getDeviceWidget(tavrik, "SN-B"), &OVDeviceDisplayWidget::sigPrintLog);
        // Counts only lines whose first argument equals the text exactly, so other log output of
        // the views does not disturb the result.
        const auto switches = [](const QSignalSpy &log, const QString &text) {
            return std::count_if(log.cbegin(), log.cend(), [&text](const QList<QVariant> &line) {
                return line.value(0).toString() == text;
            });
        };
        canvas.displayChildWidget(canvas.getDevice(tavrik, "SN-B"), ActionData());
        QCOMPARE(switches(logB, "displayChildWidget"), 1);
        QCOMPARE(switches(logA, "displayChildWidget"), 0);
        // No view is without a device object yet.
        canvas.displayParentWidget(nullptr, ActionData());
        // Both views hold a device object, so null matches neither and the sum over both logs is
        // 0.
        QCOMPARE(switches(logA, "displayParentWidget") + switches(logB, "displayParentWidget"), 0);
        // Deletes the object behind the guarded pointer. SN-B's view is then the only one without
        // a device, so the next null request must reach it and pass over SN-A's.
        delete canvas.getDevice(tavrik, "SN-B").data();
        canvas.displayParentWidget(nullptr, ActionData());
        QCOMPARE(switches(logB, "displayParentWidget"), 1);
        QCOMPARE(switches(logA, "displayParentWidget"), 0);
    }

    void refreshReachesEveryOpenDevice()
    {
        TwoDevices devices;
        devices.canvas.refreshAllDisplay();
        // Read without a wait, so the pictures must have been handed over by the time the refresh
        // returns. One key per device has a picture, hence exactly one entry each.
        QCOMPARE(RecordedOutput::keyPictures(devices.backendA()).size(), 1);
        QCOMPARE(RecordedOutput::keyPictures(devices.backendB()).size(), 1);
    }

    // Only the views of the device remembered as current are redrawn and resent.
    void currentDeviceRefreshSparesTheOthers()
    {
        TwoDevices devices;
        OVActionCanvasLabel *keyB = devices.canvas.getDeviceActionCanvasLabel(tavrik, "SN-B").first();
        // Takes the drawn picture off the key but leaves its action in place. A picture present
        // again at the end therefore proves that the view redrew the key and did not merely resend
        // something.
        keyB->clear();
        QVERIFY(keyB->pixmap().isNull());
        // The current device is taken from the stored settings. The serial number is needed as
        // well, because both devices have this model name.
        Utilities::saveCurrentDevice(tavrik);
        Utilities::saveCurrentSerialNumber("SN-B");

        devices.canvas.updateAllAndDeviceDisplayWidget();
        QCOMPARE(RecordedOutput::keyPictures(devices.backendB()).size(), 1);
        QCOMPARE(RecordedOutput::keyPictures(devices.backendA()).size(), 0);
        QVERIFY(!keyB->pixmap().isNull());
    }

    // A press on the canvas beside the views ends the key selection.
    void pressBesideTheViewsEndsTheSelection()
    {
        OVActionCanvasWidget canvas;
        canvas.resize(800, 600);
        canvas.show();
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-A", true);
        OVActionCanvasLabel *key = canvas.getCurrentDisplayActionCanvasLabel().first();
        QTest::mouseClick(key, Qt::LeftButton);
        QVERIFY(key->isOnClickStyles());
        // The click is delivered to the canvas itself, near its top left corner, and not to the
        // key, so the deselection must come from the canvas's own handling.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(!key->isOnClickStyles());
    }

    void shownViewIsGrabbed()
    {
        OVActionCanvasWidget canvas;
        canvas.resize(800, 600);
        // With two views made, the grab has to pick the current one. Only SN-B's view is coloured
        // below, so a grab of SN-A's would fail the colour check.
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-A", true);
        canvas.updateCurrentWidgetDisplay(tavrik, "SN-B", true);
        canvas.show();
        const QPointer<OVDeviceDisplayWidget> b = canvas.getDeviceWidget(tavrik, "SN-B");
        b->setStyleSheet("background-color: rgb(200, 30, 40);");
        // A QWidget subclass does not paint a style sheet background by itself; this attribute
        // makes Qt draw it, and the pixel check relies on that.
        b->setAttribute(Qt::WA_StyledBackground);
        const QImage shot = OVActionCanvasWidget::getCurrShowImage().toImage();
        // A grab is measured in device pixels and the widget in logical ones. On a screen with
        // ratio 2, a view of 400 by 300 gives an image of 800 by 600.
        QCOMPARE(shot.size(), b->size() * shot.devicePixelRatio());
        QCOMPARE(shot.pixelColor(1, 1), QColor(200, 30, 40));
    }

    // A device that goes stops the animations of its keys.
    void closedDeviceStopsItsAnimations()
    {
        QTemporaryDir folder;
        const QString gif = folder.filePath("still.gif");
        QProcess ffmpeg;
        // Makes a GIF with a single red frame of 72 by 72 pixels in the temporary folder, which is
        // removed when the test ends.
        ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=72x72", "-frames:v", "1", gif});
        // Covers a program that cannot be started, one still running after 30 seconds and one that
        // ends with an error; each fails here with a clear message instead of later at the
        // animation checks.
        QVERIFY2(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0, "ffmpeg is needed to make a GIF");
        QFile file(gif);
        QVERIFY(file.open(QIODevice::ReadOnly));
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-A", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(tavrik, "SN-A");
        QVERIFY(view);
        OVActionCanvasLabel *key = view->getActionCanvasLabelList().first();
        ActionData action = key->getActionData();
        action.UUID = QStringLiteral("com.verrow.orvane.test.views");
        action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The picture travels inside the action as a base64 data URI, so the key needs no path to
        // the file.
        const QString image = "data:image/gif;base64," + QString::fromLatin1(file.readAll().toBase64());
        action.States = QJsonArray{QJsonObject{{"Image", image}}};
        key->setActionData(action, false);
        key->tryToStartMotionGraphMovie();
        QVERIFY(key->isMotionGraph());
        // Leaves the key pressed while the device goes away. No release follows, so the pressed
        // state must be dropped by the canvas or the view.
        key->onKeyDown(true);
        canvas.onDeviceDisconnected(tavrikVid, tavrikPid, "SN-A");
        // The same key object is used before and after the disconnection: the view outlives its
        // device, and only the animation ends.
        QVERIFY(!key->isMotionGraph());

        // Attached again: the animation plays once the device runs, and the press held when it went is forgotten.
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-A", -1, -1, 0);
        // Checked at once, whereas the animation is polled for, because it starts only when the
        // device is running.
        QVERIFY(!key->GetIsOnKeyDown());
        QTRY_VERIFY(key->isMotionGraph());
    }

    // A new view's keys are handed over once, all of them; attaching its device again hands nothing over.
    void newViewsKeysAreHandedOverOnce()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        // One entry for each signal received, so the size counts hand-overs and the first entry
        // keeps the keys in the order they were sent.
        QList<QList<OVActionCanvasLabel *>> handed;
        connect(&canvas, &OVActionCanvasWidget::sigConnectActionCanvasLabelSignal, this,
                [&](const QList<OVActionCanvasLabel *> &keys) { handed << keys; });
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-H", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(tavrik, "SN-H");
        QVERIFY(view);
        // The grid's keys, then the hidden transfer key.
        QCOMPARE(handed.size(), 1);
        QVERIFY(!view->getActionCanvasLabelList().isEmpty());
        QCOMPARE(handed.first(), view->getActionCanvasLabelList() << view->getTransferActionLabel());
        canvas.onDeviceDisconnected(tavrikVid, tavrikPid, "SN-H");
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-H", -1, -1, 0);
        // The second attachment finds the existing view and reuses it. A second hand-over would
        // have its receivers connect the same keys twice.
        QCOMPARE(handed.size(), 1);
    }

    // A Pestow's view holds its hidden interactive-background key from its construction, before its
    // picture: a new view hands it over with the grid, and what it asks for reaches the canvas.
    void interactiveBackgroundKeyIsWiredWithTheGrid()
    {
        {
            RecordingFactory factory;
            // Built without a canvas, so no grid has been laid out yet. The single entry is the
            // hidden key, whereas the other model starts with an empty list.
            const OVDeviceDisplayWidget bare("Pestow", "SN-B");
            QCOMPARE(bare.getActionCanvasLabelList().size(), 1);
            QVERIFY(bare.getActionCanvasLabelList().first()->isHidden());
            const OVDeviceDisplayWidget other(tavrik, "SN-B");
            QVERIFY(other.getActionCanvasLabelList().isEmpty());
        }
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        QList<QList<OVActionCanvasLabel *>> handed;
        connect(&canvas, &OVActionCanvasWidget::sigConnectActionCanvasLabelSignal, this,
                [&](const QList<OVActionCanvasLabel *> &keys) { handed << keys; });
        canvas.onDeviceConnected(0x5548, 0x1020, "SN-I", -1, -1, 0); // Pestow
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Pestow", "SN-I");
        QVERIFY(view);
        OVActionCanvasLabel *hidden = view->getInteractiveBackgroundLabel();
        QVERIFY(hidden);
        QCOMPARE(handed.size(), 1);
        // The hidden key leads the list because it existed before the grid was added, in contrast
        // to the transfer key, which comes last.
        QCOMPARE(handed.first().first(), hidden);
        QSignalSpy switches(&canvas, &OVActionCanvasWidget::sigSwitchToNextProfile);
        // Emitting the key's signal directly tests the wiring alone. Exactly 1 at the canvas means
        // the key is connected once: 0 would be a missing connection, 2 a doubled one.
        emit hidden->sigSwitchToNextProfile("Pestow", "SN-I");
        QCOMPARE(switches.count(), 1);
    }

    // What the view's transfer key asks for reaches the canvas as a grid key's would.
    void transferKeyIsWiredAsAKey()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-X", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(tavrik, "SN-X");
        QVERIFY(view);
        OVActionCanvasLabel *key = view->getTransferActionLabel();
        QSignalSpy switches(&canvas, &OVActionCanvasWidget::sigSwitchToNextProfile);
        QSignalSpy logged(&canvas, &OVActionCanvasWidget::sigPrintLog);
        // Both signals are sent from the transfer key itself, so the counts show that it got the
        // same forwarding as the grid's keys without being one of them.
        emit key->sigSwitchToNextProfile(tavrik, "SN-X");
        emit key->sigPrintLog("from the transfer key");
        QCOMPARE(switches.count(), 1);
        QCOMPARE(logged.count(), 1);
    }

    void keyboardReselectsTheCurrentProfile_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        // The position is what the panel's callback returns; the two columns after it are the
        // expected number of clicks and the expected flag at the end.
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("usbConnected");
        // Position 2 leaves the flag true and position 0 in the next row turns it false. The
        // key-pad's row has no click at all, so its flag stays true although its position is also
        // 0.
        QTest::newRow("keyboard, a later profile") << 0x6603 << 0x1022 << 2 << 1 << true; // Tovrin75
        QTest::newRow("keyboard, the first profile") << 0x6603 << 0x1022 << 0 << 1 << false;
        QTest::newRow("key-pad") << tavrikVid << tavrikPid << 0 << 0 << true;
    }

    // A keyboard that comes up has the profile panel's current profile clicked again, once, a little later.
    void keyboardReselectsTheCurrentProfile()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(int, position);
        QFETCH(int, clicks);
        QFETCH(bool, usbConnected);
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        int clicked = 0;
        // Takes the place of the profile panel: each call counts as one click and answers with the
        // position of the current profile.
        canvas.setProfileButtonClick([&] {
            ++clicked;
            return position;
        });
        // The flag is static and outlives each row. The row with the first profile leaves it
        // false, so without this reset the key-pad's row would start from the wrong value.
        OVDeviceDisplayWidget::usbConnected = true;
        canvas.onDeviceConnected(vid, pid, "SN-K", -1, -1, 0);
        QCOMPARE(clicked, 0); // not while the device comes up
        // Long enough for the delayed click to happen, and a repeated click within this time would
        // be counted too. For the key-pad it gives an unwanted click the chance to show.
        QTest::qWait(400);
        QCOMPARE(clicked, clicks);
        QCOMPARE(OVDeviceDisplayWidget::usbConnected, usbConnected);
    }
};

ORVANE_TEST_MAIN(TestCanvasViews)
#include "tst_canvasviews.moc"
