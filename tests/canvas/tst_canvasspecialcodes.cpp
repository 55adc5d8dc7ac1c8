/*
 * Feeds device codes that do more than press a key into a canvas widget and checks their effects.
 * Each test makes a RecordingFactory and a canvas, connects a device by vendor id, product id and
 * serial number, and then sends codes with pressKey on the recording backend of that connection.
 * The canvas passes the code to the matching view, and the result is read back from recorded
 * packets, stored settings, widget state, a callback or signal counts. Stored settings outlive a
 * single test, so tests that depend on one set or remove it before connecting.
 */
#include "configfile.h"
#include "devicedatasheet.h"
#include "devicewidgetmakers.h"
#include "keyboardareaview.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"
#include "viewcardstrip.h"
#include "viewtouchstrip.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUuid>
#include <QTest>

#include <algorithm>

using Step = OVDeviceStep;

namespace {
// Notes the requested area numbers instead of acting on them, so a test can check which letters
// got through.
struct StandInKeyboardView : KeyboardAreaView
{
    // Kept in order of arrival, so one comparison covers the values, their order and their number.
    QList<int> areas;
    void sendKeyboardAreaEvent(int area) override { areas << area; }
};

// Keeps the payloads of command records in the order they were sent and drops every other record
// type. Callers look for a whole packet with contains(), which matches a payload only when all its
// bytes are equal.
QList<QByteArray> commands(const RecordingDeviceBackend &backend)
{
    QList<QByteArray> packets;
    for (const ImageStruct &record : backend.records()) {
        if (record.type == ImageStruct::Command)
            packets << record.payload;
    }
    return packets;
}

// Vendor and product id together pick the model: three of these models share vendor 0x6603 and
// differ in the product id alone. The name in each line comment is the one under which the tests
// look up the view.
constexpr int gorvatVid = 0x6603, gorvatPid = 0x1011; // Qeltra-Gorvat
constexpr int yabbetProVid = 0x5548, yabbetProPid = 0x1008; // YabbetPro
constexpr int tovrinVid = 0x6603, tovrinPid = 0x1022; // Tovrin75
constexpr int plondaVid = 0x6603, plondaPid = 0x1009; // PlondaV25
constexpr int pestowVid = 0x5548, pestowPid = 0x1020; // Pestow
constexpr int dialPodVid = 0x5548, dialPodPid = 0x1039; // Qeltra-Orbelk-Dialpod
}

// Codes that act beyond the keys, through real views whose devices record.
class TestCanvasSpecialCodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Queued signals can carry this pointer type only once it is known to the meta-object
        // system, so it is registered before the first canvas exists.
        qRegisterMetaType<QPointer<OVDevice>>();
        // The first callback accepts whatever string it is asked about, so it turns no model away.
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    }

    void gorvatDisplayModeIsStoredAndSentOnTheNextConnect()
    {
        // A mode left over from an earlier run would change the first packet, which is expected to
        // end in 3.
        ConfigFile::remove("Gorvat/actionLocation");
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(gorvatVid, gorvatPid, "SN-G", -1, -1, 0);
        QVERIFY(canvas.getDeviceWidget("Qeltra-Gorvat", "SN-G"));
        // Nothing stored: the key mode goes out with the connection.
        QTRY_VERIFY(commands(*factory.backends.last()).contains(QByteArrayLiteral("CRT\0\0MOD\0\0" "3")));
        QSignalSpy log(&canvas, &OVActionCanvasWidget::sigPrintLog);

        // The code itself is what gets stored: 187 goes in and 187 is read back. The fallback of 0
        // in the lookup makes a missing entry fail the comparison.
        factory.backends.last()->pressKey(187, 255);
        QCOMPARE(ConfigFile::value("Gorvat/actionLocation", 0).toInt(), 187);
        QCOMPARE(log.count(), 0); // a mode report addresses no key

        // The same serial number goes and comes back, so the second connection has to take its
        // mode from the stored 187 and not from the default.
        canvas.onDeviceDisconnected(gorvatVid, gorvatPid, "SN-G");
        canvas.onDeviceConnected(gorvatVid, gorvatPid, "SN-G", -1, -1, 0);
        // The literal is split before the digit because \0 followed directly by 1 would be read as
        // the one octal escape \01. QByteArrayLiteral takes its length from the array, so the zero
        // bytes inside the packet are kept.
        QTRY_VERIFY(commands(*factory.backends.last()).contains(QByteArrayLiteral("CRT\0\0MOD\0\0" "1")));
        // Leaves nothing stored for later tests. A failed check returns before this point, which
        // is why the test also removes the entry at its start.
        ConfigFile::remove("Gorvat/actionLocation");
    }

    void tovrinLetterReachesTheKeyboardView()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(tovrinVid, tovrinPid, "SN-V", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Tovrin75", "SN-V");
        QVERIFY(view);
        StandInKeyboardView keyboard;
        // The strip gets a plain pointer to a local object. That object is destroyed before the
        // canvas, so the pointer is taken back at the end of the test.
        view->cardStrip().setKeyboardView(&keyboard);
        factory.backends.last()->pressKey('M', 1);
        factory.backends.last()->pressKey('L', 0); // only presses act
        factory.backends.last()->pressKey('R', 1);
        // M gives area 1 and R gives area 2. Had the release of L acted as well, the list would
        // hold a third entry between them.
        QCOMPARE(keyboard.areas, (QList<int>{1, 2}));
        view->cardStrip().setKeyboardView(nullptr);
    }

    // The mode button of a touch-strip model switches the picture with the stored mode, and the strip
    // codes reach the strip only in touch-bar mode.
    void yabbetProModeButtonSwitchesTheStrip()
    {
        // Comes before the connection, so that the makers are in place when the view of the device
        // is built.
        DeviceWidgetMakers::registerAll();
        // Starting from the other mode makes the effect of code 177 visible.
        Utilities::setTouchBarMode("YabbetPro", "SN-Y", false);
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(yabbetProVid, yabbetProPid, "SN-Y", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("YabbetPro", "SN-Y");
        QVERIFY(view);
        OVActionTouchBarWidget *strip = view->getTouchBarWidget();
        QVERIFY(strip);
        QButtonGroup *modes = view->touchStrip().knobModeGroup();
        QVERIFY(modes);
        RecordingDeviceBackend &backend = *factory.backends.last();

        // Code 177 turns touch-bar mode on and 178 turns it off. The stored mode, the strip's
        // image sending, the checked button (id 1 for on, 0 for off) and the strip's visibility
        // have to agree after each.
        backend.pressKey(177, 1);
        QVERIFY(Utilities::isTouchBarMode("YabbetPro", "SN-Y"));
        QVERIFY(strip->isSendImage());
        QVERIFY(modes->button(1)->isChecked());
        QVERIFY(strip->isVisibleTo(view));
        // The slide runs from 130 to 90, a distance of -40, and the strip moves by half of it:
        // -20.
        backend.pressKey(151, 130);
        backend.pressKey(121, 90); // half the slide's distance
        QCOMPARE(strip->getWidgetCurrX(), -20);

        // Forgets what was sent so far, so the clearing packet looked for below must come from
        // switching the mode off.
        backend.clear();
        backend.pressKey(178, 1);
        QVERIFY(!Utilities::isTouchBarMode("YabbetPro", "SN-Y"));
        QVERIFY(!strip->isSendImage());
        // The strip on the device is cleared a little later, and the picture follows the mode.
        QTRY_VERIFY(commands(backend).contains(QByteArray::fromHex("43525400004247434C4500FF")));
        QTRY_VERIFY(modes->button(0)->isChecked());
        QVERIFY(!strip->isVisibleTo(view));
        // Again a distance of -40, but with the mode off: the strip stays at the -20 left by the
        // first slide.
        backend.pressKey(151, 90); // outside touch-bar mode ordinary codes
        backend.pressKey(121, 50);
        QCOMPARE(strip->getWidgetCurrX(), -20);
    }

    // The Plonda buttons act on their key objects, or switch profiles when they hold no action.
    void plondaButtons()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(plondaVid, plondaPid, "SN-P", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("PlondaV25", "SN-P");
        QVERIFY(view);
        // Looks up the raw code instead of fixing it here: the first of 1 to 255 that the
        // datasheet maps to location 17. The loop stops at the first hit, and code stays -1 if
        // there is none.
        int code = -1;
        for (int candidate = 1; candidate < 256 && code < 0; ++candidate) {
            if (DeviceDatasheet::mapToSoftwareLocation("PlondaV25", candidate) == 17)
                code = candidate;
        }
        // The grid lays out no key for the buttons: one stands in at the button's location.
        view->getActionCanvasLabelList().last()->setLocation(17);
        // Both spies start after the connection, so messages logged while connecting are not
        // counted.
        QSignalSpy log(&canvas, &OVActionCanvasWidget::sigPrintLog);
        QSignalSpy defaultProfile(&canvas, &OVActionCanvasWidget::sigSwitchToDefaultProfile);
        // The press asks for the default profile once. The release must not ask again, so the
        // count is still 1 after it, although the release does appear in the log.
        factory.backends.last()->pressKey(code, 1);
        QCOMPARE(defaultProfile.count(), 1);
        factory.backends.last()->pressKey(code, 0);
        QCOMPARE(defaultProfile.count(), 1);
        QStringList texts;
        for (const QList<QVariant> &entry : std::as_const(log))
            texts.append(entry.first().toString());
        QVERIFY(texts.contains("Button 2 released"));
    }

    // A turned brightness knob shows the new percentage as the knob key's title, on that device only.
    // Knob 2 of a Pestow turned one step clockwise on the device: its brightness key shows the new
    // percentage and the device is handed that brightness; the same knob of another device shows nothing.
    void brightnessKnobShowsItsPercentage()
    {
        // The text check further down rests on this: the model's origin type is neither 6 nor 8.
        QVERIFY(DeviceDatasheet::getOriginType("Pestow") != 6 && DeviceDatasheet::getOriginType("Pestow") != 8);
        // The built-in brightness action, as the program files it.
        OVPluginManager::instance()->addPrivatePlugin(
            "com.verrow.orvane.device.brightness.ovPlugin",
            QJsonObject{{"PrivateAPI", true},
                        {"Actions", QJsonArray{QJsonObject{{"UUID", "com.verrow.orvane.device.brightness"},
                                                           {"Controllers", QJsonArray{"Keypad", "Knob"}},
                                                           {"States", QJsonArray{QJsonObject{{"Image", ""}}}}}}}});
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-B1", -1, -1, 0);
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-B2", -1, -1, 0);
        // Backends are kept in order of connection: index 0 belongs to SN-B1 and index 1 to SN-B2,
        // which the checks below rely on.
        QCOMPARE(factory.backends.size(), 2);
        QList<OVActionCanvasLabel *> knobs;
        for (const QString serial : {"SN-B1", "SN-B2"}) {
            const QList<OVActionCanvasLabel *> keys = canvas.getDeviceActionCanvasLabel("Pestow", serial);
            // Location alone is not enough, the key must be a knob as well. The keys stay in a
            // local list so that both iterators and the end check refer to the same container.
            const auto knob = std::find_if(keys.cbegin(), keys.cend(), [](OVActionCanvasLabel *key) {
                return key->getLocation() == 16 && key->getController() == QLatin1String("Knob"); // knob 2
            });
            QVERIFY(knob != keys.cend());
            ActionData action = (*knob)->getActionData();
            action.UUID = "com.verrow.orvane.device.brightness";
            // A new id for each knob: the two keys share the action UUID but remain separate
            // actions.
            action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
            action.Settings = QJsonObject{{"actionIdx", 0}};
            action.States = QJsonArray{QJsonObject{{"Image", ""}}};
            (*knob)->setActionData(action, false);
            knobs << *knob;
        }
        const QPointer<OVDevice> device = canvas.getDevice("Pestow", "SN-B1");
        QVERIFY(device);
        // A known starting point: one clockwise step adds 5, so 45 becomes 50.
        device->setBrightness(45);
        RecordingDeviceBackend &turned = *factory.backends.at(0);
        RecordingDeviceBackend &other = *factory.backends.at(1);
        // Cleared after the starting value is set, because the check below expects exactly one
        // brightness step, the 50.
        turned.clear();
        other.clear();
        turned.pressKey(0x51, 1); // knob 2, one step clockwise
        // The title may arrive later, so it is polled. Once it is there, the brightness and the
        // recorded steps are checked without further waiting.
        QTRY_COMPARE(knobs.at(0)->getTmpDisplayString(), QString("50%"));
        QCOMPARE(device->getBrightness(), 50);
        const auto brightnessSteps = [](const RecordingDeviceBackend &backend) {
            QList<int> values;
            for (const auto &step : backend.steps()) {
                if (step.step == Step::Brightness)
                    values << step.value;
            }
            return values;
        };
        QCOMPARE(brightnessSteps(turned), QList<int>{50});
        QVERIFY(brightnessSteps(other).isEmpty());
        // This knob has the same location and the same action, so nothing but its device sets it
        // apart from the turned one.
        QVERIFY(knobs.at(1)->getTmpDisplayString().isEmpty());
    }

    // Each row pairs a status letter with the number the main window should get; 0 marks a letter
    // that must not be reported at all.
    void dialPodStatusGoesToTheMainWindow_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("status");
        QTest::newRow("C connected") << int('C') << 3;
        QTest::newRow("D not detected") << int('D') << 1;
        QTest::newRow("S sleeping") << int('S') << 2;
        QTest::newRow("other letter") << int('X') << 0;
    }

    void dialPodStatusGoesToTheMainWindow()
    {
        QFETCH(int, letter);
        QFETCH(int, status);
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        QList<int> statuses;
        bool concernsShown = false;
        // Appends each value instead of keeping the last one, so a status reported twice would
        // show up as a longer list.
        canvas.setMainWindowStatus([&](OVDevice *, bool shown, int value) {
            statuses << value;
            concernsShown = shown;
        });
        canvas.onDeviceConnected(dialPodVid, dialPodPid, "SN-D", -1, -1, 0);
        QVERIFY(canvas.getDeviceWidget("Qeltra-Orbelk-Dialpod", "SN-D"));
        QSignalSpy log(&canvas, &OVActionCanvasWidget::sigPrintLog);
        // Here the letter travels as the second argument with code 0, unlike the Tovrin75 letters,
        // which are the code itself.
        factory.backends.last()->pressKey(0, letter);
        // C expects the list {3} and shown set to true. X has status 0, so the callback must not
        // run: the list stays empty and concernsShown keeps its initial false.
        QCOMPARE(statuses, status ? QList<int>{status} : QList<int>{});
        QCOMPARE(concernsShown, status != 0);
        QCOMPARE(log.count(), 0);
    }
};

ORVANE_TEST_MAIN(TestCanvasSpecialCodes)
#include "tst_canvasspecialcodes.moc"
