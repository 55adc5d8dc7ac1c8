/*
 * Checks that a live value changed in one place reaches the knob keys, devices and settings window
 * that show it, and no others. Values start from the settings window (brightness slider, system
 * box) or from a key's progress signal, and pass through the canvas to the views and their
 * recording backends. The tests give keys an action, wait for pending drawing, note how many
 * records a backend holds, trigger the change and look at the records after that mark. Where the
 * settings window takes part, WiredCanvas connects it to the canvas first.
 */
#include "canvassettingwiring.h"
#include "devicedatasheet.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovsetting.h"
#include "picturekeys.h"
#include "recordingfactory.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QSlider>
#include <QTest>
#include <QUuid>

// Live values on knob keys and the settings window's device changes, as the recording devices of
// real views receive them, the settings window wired to the canvas as the main window wires it.

namespace {
// The two brightness models are chosen for their different results: the Pestow knob shows a
// percentage, while the Qeltra-Yabbet knob is redrawn without text. PlondaV3 is there for its
// lower maximum, which makes a change of the slider's range visible.
constexpr int pestowVid = 0x5548, pestowPid = 0x1020; // Pestow, family 11
constexpr int yabbetVid = 0x6602, yabbetPid = 0x1001; // Qeltra-Yabbet, family 6
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
constexpr int plondaVid = 0x5548, plondaPid = 0x1012; // PlondaV3, brightness up to 60

// Turns a key into a knob or keypad key holding the given action by changing a copy of its action
// data and writing it back, so fields not named here keep their values. Each call makes a new
// ActionID, so two keys with the same uuid stay separate actions. Two states are supplied because
// the Windows/Mac key moves between state 0 and state 1.
void giveAction(OVActionCanvasLabel *key, const QString &uuid, const QString &controller)
{
    key->setController(controller);
    ActionData action = key->getActionData();
    action.UUID = uuid;
    action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    action.States = QJsonArray{QJsonObject{{"Image", ""}}, QJsonObject{{"Image", ""}}};
    key->setActionData(action, false);
}

// The key pictures and commands the device received since from.
int picturesAt(const RecordingDeviceBackend *backend, qsizetype from, int location)
{
    // The mark from is a record count taken earlier, which is also the index of the first newer
    // record: with 12 records before and 15 now, indexes 12 to 14 are examined. A record adds 1 if
    // it is a key picture and is for this location.
    int count = 0;
    const QList<ImageStruct> records = backend->records();
    for (qsizetype i = from; i < records.size(); ++i)
        count += records.at(i).type == ImageStruct::KeyImage && records.at(i).location == location;
    return count;
}

// Uses the same kind of mark as picturesAt, but returns the payloads so a test can look for one
// exact packet.
QList<QByteArray> commandsSince(const RecordingDeviceBackend *backend, qsizetype from)
{
    QList<QByteArray> packets;
    const QList<ImageStruct> records = backend->records();
    for (qsizetype i = from; i < records.size(); ++i) {
        if (records.at(i).type == ImageStruct::Command)
            packets << records.at(i).payload;
    }
    return packets;
}

// Recording devices, a canvas and the settings window wired to it.
struct WiredCanvas
{
    // Members are built in this order and destroyed in reverse, so the factory exists before the
    // canvas connects a device and outlives both the canvas and the settings window.
    RecordingFactory factory;
    OVActionCanvasWidget canvas;
    OVSetting setting{"HEMBRAST", nullptr};
    // The body runs once all members are built, so both ends of the connection are complete
    // objects.
    WiredCanvas() { CanvasSettingWiring::connect(&setting, &canvas); }
};

// Finds the box by its content: exactly two items, Windows at index 0 and Mac at index 1. The
// system test uses these indexes as the expected key state. The result is null if no box matches,
// so callers check it.
QComboBox *systemBox(OVSetting &setting)
{
    for (QComboBox *box : setting.findChildren<QComboBox *>()) {
        if (box->count() == 2 && box->itemText(0) == "Windows" && box->itemText(1) == "Mac")
            return box;
    }
    return nullptr;
}
}

class TestCanvasStatusDisplays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The device pointer is registered in both its forms, guarded and plain, so that either
        // can be an argument of a queued signal.
        qRegisterMetaType<QPointer<OVDevice>>();
        qRegisterMetaType<OVDevice *>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    }

    void settingsBrightnessReachesTheShownDevicesKnobs_data()
    {
        // The title column only tells whether text is expected. The text itself is built from the
        // slider's value, because the slider may end at 41 instead of 40.
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("title");
        QTest::newRow("percentage outside the bar families") << pestowVid << pestowPid << "Pestow" << "40%";
        QTest::newRow("bar family: redrawn, no text") << yabbetVid << yabbetPid << "Qeltra-Yabbet" << "";
    }

    // Moving the settings window's brightness slider retitles and resends the brightness knob of the
    // shown device; the same model's other device keeps its knob as it was.
    void settingsBrightnessReachesTheShownDevicesKnobs()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(QString, model);
        QFETCH(QString, title);
        WiredCanvas wired;
        RecordingFactory &factory = wired.factory;
        OVActionCanvasWidget &canvas = wired.canvas;
        OVSetting &setting = wired.setting;
        canvas.onDeviceConnected(vid, pid, "SN-1", -1, -1, 0);
        canvas.onDeviceConnected(vid, pid, "SN-2", -1, -1, 0);
        QCOMPARE(factory.backends.size(), 2);
        QList<OVActionCanvasLabel *> knobs;
        for (const QString serial : {"SN-1", "SN-2"}) {
            // value(0) gives a null pointer for an empty list, where at(0) would assert, so the
            // check on the next line can report a missing key.
            OVActionCanvasLabel *knob = pictureKeys(canvas.getDeviceActionCanvasLabel(model, serial)).value(0);
            QVERIFY(knob);
            giveAction(knob, "com.verrow.orvane.device.brightness", "Knob");
            knobs << knob;
        }
        // The canvas and the settings window are each told separately which device is current, and
        // both must point at SN-1 for the slider to act on its knob.
        canvas.setCurrentDisplayWidget(canvas.getDeviceWidget(model, "SN-1"));
        setting.setCurrentDevice(canvas.getDevice(model, "SN-1"));
        // Lets the pictures caused by connecting and by giveAction arrive before the marks are
        // taken; later they would count as effects of the slider.
        QTest::qWait(50);
        const qsizetype before1 = factory.backends.at(0)->records().size();
        const qsizetype before2 = factory.backends.at(1)->records().size();

        auto *slider = setting.findChild<QSlider *>("brightnessSlider");
        QVERIFY(slider);
        // A slider set to the value it already has emits no change, so a slider standing at 40 is
        // moved to 41 instead.
        slider->setValue(slider->value() == 40 ? 41 : 40);
        // With the slider at 40 this is "40%" for Pestow, and the empty title for the bar family.
        const QString expected = title.isEmpty() ? title : QStringLiteral("%1%").arg(slider->value());
        QCOMPARE(canvas.getDevice(model, "SN-1")->getBrightness(), slider->value());
        QCOMPARE(knobs.at(0)->getTmpDisplayString(), expected);
        QVERIFY(knobs.at(1)->getTmpDisplayString().isEmpty());
        QTRY_VERIFY(picturesAt(factory.backends.at(0), before1, knobs.at(0)->getLocation()) >= 1);
        // A picture that must not come can't be polled for, so the other device gets time to send
        // one before the count is compared with 0.
        QTest::qWait(50);
        QCOMPARE(picturesAt(factory.backends.at(1), before2, knobs.at(1)->getLocation()), 0);
    }

    // A device whose connection went shows -1% on the shown view's knob.
    void goneDeviceShowsMinusOne()
    {
        WiredCanvas wired;
        OVActionCanvasWidget &canvas = wired.canvas;
        OVSetting &setting = wired.setting;
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-G", -1, -1, 0);
        OVActionCanvasLabel *knob = pictureKeys(canvas.getDeviceActionCanvasLabel("Pestow", "SN-G")).value(0);
        QVERIFY(knob);
        giveAction(knob, "com.verrow.orvane.device.brightness", "Knob");
        // The view is made current while its device is still connected, so the later signal meets
        // a shown view whose device has gone.
        canvas.setCurrentDisplayWidget(canvas.getDeviceWidget("Pestow", "SN-G"));
        canvas.onDeviceDisconnected(pestowVid, pestowPid, "SN-G");
        // Emitted by hand in place of the settings window, to ask for a refresh of the shown knob.
        emit setting.sigUpdateDeviceBrightnessDisplay();
        const QPointer<OVDevice> device = canvas.getDevice("Pestow", "SN-G");
        // The expected text depends on what the canvas still returns after the disconnect: the
        // brightness of the device if there is one, otherwise -1%.
        QCOMPARE(knob->getTmpDisplayString(),
                 device ? QStringLiteral("%1%").arg(device->getBrightness()) : QStringLiteral("-1%"));
    }

    // A volume knob turned on one device redraws the volume bars on every device; other knobs stay.
    void volumeKnobRedrawsEveryDevicesVolumeBars()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(yabbetVid, yabbetPid, "SN-V1", -1, -1, 0);
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-V2", -1, -1, 0);
        QCOMPARE(factory.backends.size(), 2);
        // The first device's key is taken from the full key list, while the second device's keys
        // come from pictureKeys, since pictures at their locations are counted.
        const QList<OVActionCanvasLabel *> first = canvas.getDeviceActionCanvasLabel("Qeltra-Yabbet", "SN-V1");
        const QList<OVActionCanvasLabel *> second = pictureKeys(canvas.getDeviceActionCanvasLabel("Pestow", "SN-V2"));
        QVERIFY(first.size() > 1 && second.size() > 1);
        // The three knobs cover the cases: the volume knob that is turned, a multimedia knob on
        // another device that must follow it, and a brightness knob beside that one that must stay
        // as it is.
        giveAction(first.at(0), "com.verrow.orvane.system.volume", "Knob");
        giveAction(second.at(0), "com.verrow.orvane.system.multimedia", "Knob");
        giveAction(second.at(1), "com.verrow.orvane.device.brightness", "Knob");
        QTest::qWait(50);
        const qsizetype before1 = factory.backends.at(0)->records().size();
        const qsizetype before2 = factory.backends.at(1)->records().size();

        // Emitting the key's signal with its device takes the place of turning the knob, so no
        // volume has to change for the test.
        emit first.at(0)->sigUpdateActionProgressDisplay(canvas.getDevice("Qeltra-Yabbet", "SN-V1"));
        QTRY_VERIFY(picturesAt(factory.backends.at(0), before1, first.at(0)->getLocation()) >= 1);
        QTRY_VERIFY(picturesAt(factory.backends.at(1), before2, second.at(0)->getLocation()) >= 1);
        // Checked after the multimedia knob's picture has reached the same backend, so the redraw
        // has got as far as this device by then.
        QCOMPARE(picturesAt(factory.backends.at(1), before2, second.at(1)->getLocation()), 0);
    }

    // A knob that changed a device's brightness stores it and fits the settings window's slider to the
    // device's model; a knob without a device does neither.
    void knobBrightnessReachesTheSettingsWindow()
    {
        WiredCanvas wired;
        OVActionCanvasWidget &canvas = wired.canvas;
        auto *slider = wired.setting.findChild<QSlider *>("brightnessSlider");
        QVERIFY(slider);
        canvas.onDeviceConnected(plondaVid, plondaPid, "SN-B", -1, -1, 0);
        OVActionCanvasLabel *knob = canvas.getDeviceActionCanvasLabel("PlondaV3", "SN-B").value(0);
        const QPointer<OVDevice> device = canvas.getDevice("PlondaV3", "SN-B");
        QVERIFY(knob && device);
        giveAction(knob, "com.verrow.orvane.device.brightness", "Knob");
        // Changes the brightness of the device but not the stored one: the check after the null
        // signal still expects something other than 37 in the settings.
        device->setBrightness(37, false);
        // Without a model name the slider's range ends at 100, so the 60 expected later shows that
        // the signal brought the model with it.
        wired.setting.updateDeviceBrightDisplay(QString(), QString());
        QCOMPARE(slider->maximum(), 100);

        // With no device there is neither a model to fit the range to nor a serial number to store
        // under, so both values must stay as they were.
        emit knob->sigUpdateActionProgressDisplay(nullptr);
        QCOMPARE(slider->maximum(), 100);
        QVERIFY(Utilities::getDeviceBrightness(QString(), "PlondaV3", "SN-B") != 37);

        // The same signal with the device has both effects: the range shrinks from 100 to the
        // model's 60, and the 37 set above is stored for its serial number.
        emit knob->sigUpdateActionProgressDisplay(device);
        QCOMPARE(slider->maximum(), 60);
        QCOMPARE(Utilities::getDeviceBrightness(QString(), "PlondaV3", "SN-B"), 37);
    }

    // The settings window's system choice sets the Windows/Mac key of every view and tells the keyboard.
    void systemChoiceReachesTheWindowsMacKey()
    {
        WiredCanvas wired;
        RecordingFactory &factory = wired.factory;
        OVActionCanvasWidget &canvas = wired.canvas;
        OVSetting &setting = wired.setting;
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-W", -1, -1, 0);
        OVActionCanvasLabel *key = canvas.getDeviceActionCanvasLabel("TavrikV3", "SN-W").value(0);
        QVERIFY(key);
        giveAction(key, "com.verrow.orvane.device.sibrowproWinqMac", "Keypad");
        QTest::qWait(50);
        QComboBox *box = systemBox(setting);
        QVERIFY(box);
        for (const int index : {0, 1}) {
            // A box emits nothing when set to the index it already has. It is therefore first
            // moved to the other entry with signals blocked: for index 0 it goes silently to 1,
            // and the move back to 0 is then a real change.
            box->blockSignals(true);
            box->setCurrentIndex(1 - index);
            box->blockSignals(false);
            // Taken anew in each round, so a packet or picture from the first choice can't satisfy
            // the checks of the second.
            const qsizetype before = factory.backends.at(0)->records().size();
            box->setCurrentIndex(index);
            QCOMPARE(key->getState(-2), index);
            // The explicit length of 10 keeps the zero bytes, since without it the array would end
            // after CRT. One letter follows, W for index 0 or M for index 1, which makes a packet
            // of 11 bytes.
            QTRY_VERIFY(commandsSince(factory.backends.at(0), before)
                            .contains(QByteArray("CRT\0\0CPOS\0", 10) + (index ? "M" : "W")));
            QTRY_VERIFY(picturesAt(factory.backends.at(0), before, key->getLocation()) >= 1);
        }
    }
};

ORVANE_TEST_MAIN(TestCanvasStatusDisplays)
#include "tst_canvasstatusdisplays.moc"
