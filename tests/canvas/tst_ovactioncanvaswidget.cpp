/*
 * Runs an OVActionCanvasWidget against recorded or faked devices and a real plugin process, and
 * checks both ends: what is written to the device and what the plugin is told. A test connects a
 * device by its USB id, looks up the view the canvas made for its model and serial number, gives a
 * key the plugin's action, and then plays reports with pressKey on the back end. The plugin is
 * shared by all tests, so its received events are emptied before each one, while the canvas and
 * the back ends are built anew. Stored settings such as greaterThanV2 and the firmware flag
 * outlive a test, so those that depend on them set or remove them first. Plugin events arrive
 * later than the calls that cause them and have to be waited for; an event that must not come is
 * looked for after a pause or after a later event.
 */
#include "configfile.h"
#include "devicedatasheet.h"
#include "fakehidbus.h"
#include "firmwareflag.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"
#include "picturekeys.h"
#include "pluginserverfixture.h"
#include "recordingdevicebackend.h"
#include "recordedoutput.h"
#include "recordingfactory.h"
#include "recordingsystemeventobserver.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QUuid>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

using Step = OVDeviceStep;
using namespace RecordedOutput;

namespace {
// Compares only the start of the payload, so whatever follows the given bytes in the packet does
// not matter, and skips records that are not commands.
bool hasCommand(const RecordingDeviceBackend &backend, const QByteArray &packet)
{
    for (const ImageStruct &record : backend.records()) {
        if (record.type == ImageStruct::Command && record.payload.startsWith(packet))
            return true;
    }
    return false;
}

// Works from the model and serial number alone, so it also gives the id of a device that has no
// view, which is needed to show that the plugin heard nothing about it.
QString deviceId(const QString &model, const QString &serialNumber)
{
    return Utilities::getDeviceInfo(model, serialNumber).value("id").toString();
}

// The events of one name the plugin received for one device.
QList<QJsonObject> eventsFor(PluginPeerProcess &peer, const QString &event, const QString &device)
{
    // One plugin hears about every device, so a count is only meaningful after the other devices'
    // messages have been left out.
    QList<QJsonObject> found;
    for (const QJsonObject &message : peer.receivedEvents(event)) {
        if (message.value("device").toString() == device)
            found.append(message);
    }
    return found;
}

// Gives the key an action of the test plugin.
void giveAction(OVActionCanvasLabel *key, const QString &actionUUID, const QString &image = QString())
{
    // Starts from the key's present data and replaces three fields, which leaves the rest as the
    // view set it. Each call makes a new ActionID, so two keys given the same action UUID remain
    // separate instances. The single state carries the picture, or an empty text when the test
    // needs none.
    ActionData action = key->getActionData();
    action.UUID = actionUUID;
    action.ActionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    action.States = QJsonArray{QJsonObject{{"Image", image}}};
    key->setActionData(action, false);
}

// Each pair must be one the catalogue reads as the model named beside it, because the tests look
// up the views by those model names. Tavrik and Sibrow share a vendor id and differ in the product
// id alone, as do Pestow and Teskar.
constexpr int tavrikVid = 0x6603, tavrikPid = 0x1005; // TavrikV3
constexpr int sibrowVid = 0x6603, sibrowPid = 0x1016; // SibrowPro
constexpr int pestowVid = 0x5548, pestowPid = 0x1020; // Pestow
constexpr int teskarVid = 0x5548, teskarPid = 0x1036; // TeskarMini
}

class TestOVActionCanvasWidget : public QObject
{
    Q_OBJECT

private:
    // Filled once by initTestCase and kept for the whole run; the tests read its action UUID and
    // clear or query its peer, but do not restart it.
    TestPlugin m_plugin;

    // A Teskar Mini connected to canvas, its first key at report code 33 holding the plugin's action;
    // null when the view or the key is missing.
    OVActionCanvasLabel *teskarPluginKey(OVActionCanvasWidget &canvas)
    {
        canvas.onDeviceConnected(teskarVid, teskarPid, "SN-K", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("TeskarMini", "SN-K");
        OVActionCanvasLabel *key = view ? view->getActionCanvasLabelList().value(0) : nullptr;
        if (!key)
            return nullptr;
        // Moves the key to the place that report code 33 maps to, so the test does not depend on
        // where the view put the first key of its list. Without this the report could address
        // another key, one without the plugin's action.
        key->setLocation(DeviceDatasheet::mapToSoftwareLocation("TeskarMini", 33));
        giveAction(key, m_plugin.actionUUID);
        return key;
    }

private slots:
    // Prepares what all tests share. Qt Test runs none of the test functions when a check fails
    // here, so a plugin that does not start shows up as one failure instead of many timeouts.
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        // Every model is driven, whatever the edition lists.
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
        QVERIFY(PluginServerFixture::startPlugin(m_plugin, "canvas"));
        // An installed plugin has its folder; without it its keys do not act.
        QVERIFY(QDir().mkpath(Utilities::getOrvanePluginsPath() + "/" + m_plugin.folderName));
    }

    // Qt Test calls this before every test function and every data row, so the counts given to
    // waitForEvent start from zero in each of them.
    void init() { m_plugin.peer->clearReceived(); }

    // Follows one device through connect, disconnect and connect again. The view outlives the
    // disconnect and is taken up again for the same model and serial number, so whatever holds a
    // pointer to it stays valid.
    void attachDetachAndReattach()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        QSignalSpy connected(&canvas, &OVActionCanvasWidget::sigDeviceConnected);
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidgetList().first();
        QCOMPARE(view->getCurrentDeviceUUID(), QString("TavrikV3"));
        QCOMPARE(view->getCurrentDeviceSerialNumber(), QString("SN-T"));
        QVERIFY(view->getCurrentDevice() && view->getCurrentDevice()->isHidDeviceOpen());
        QVERIFY(!factory.backends.last()->records().isEmpty());
        // The view, its open device and the first packets are checked straight after the call,
        // while this signal may come later from the event loop and is waited for.
        QTRY_COMPARE(connected.count(), 1);
        QVERIFY(m_plugin.peer->waitForEvent("deviceDidConnect"));
        QVERIFY(!m_plugin.peer->receivedEvents("deviceDidConnect").first().value("device").toString().isEmpty());

        canvas.onDeviceDisconnected(tavrikVid, tavrikPid, "SN-T");
        // Either outcome counts as detached: the view has no device any more, or it still holds
        // one that is closed.
        QVERIFY(!view->getCurrentDevice() || !view->getCurrentDevice()->isHidDeviceOpen());
        QVERIFY(m_plugin.peer->waitForEvent("deviceDidDisconnect"));

        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        // The QPointer would have become null if the view had been deleted in between, so equality
        // shows that this is the same object and not a new one in its place.
        QCOMPARE(canvas.getDeviceWidgetList().first(), view);
        QVERIFY(view->getCurrentDevice()->isHidDeviceOpen());
        // The count runs from the last clear, so 2 means the connect at the start of the test plus
        // this one.
        QVERIFY(m_plugin.peer->waitForEvent("deviceDidConnect", 2));
    }

    // Two devices of one model differ only in their serial number, so the views have to be told
    // apart by model and serial together. Disconnecting SN-A must leave the device of SN-B open.
    void secondSerialGetsItsOwnView()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-A", -1, -1, 0);
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-B", -1, -1, 0);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 2);
        QVERIFY(canvas.getDeviceWidget("TavrikV3", "SN-A") != canvas.getDeviceWidget("TavrikV3", "SN-B"));
        canvas.onDeviceDisconnected(tavrikVid, tavrikPid, "SN-A");
        QVERIFY(canvas.getDeviceWidget("TavrikV3", "SN-B")->getCurrentDevice()->isHidDeviceOpen());
    }

    void firmwareSetsTheVizezoFlag_data()
    {
        // The first row has a small v and shares its first digit with the old V2.07, so neither
        // the exact case nor that digit alone can decide which firmware is new.
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("newFirmware");
        QTest::newRow("V25") << "v25.01" << true;
        QTest::newRow("V3") << "V3.12" << true;
        QTest::newRow("V2") << "V2.07" << false;
    }

    void firmwareSetsTheVizezoFlag()
    {
        QFETCH(QString, firmware);
        QFETCH(bool, newFirmware);
        RecordingFactory factory;
        factory.firmware = firmware;
        // The entry is shared by the whole process; once it is removed, a value found after the
        // connect was written by that connect.
        Utilities::Dev_firmware_Ver.remove("Orvane[KazzikD]");
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(0x5548, 0x1009, "SN-V", -1, -1, 0); // VizezoV3
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("VizezoV3", "SN-V");
        QVERIFY(view);
        // The default is the opposite of what is expected, so a missing entry fails: the V2 row
        // expects false and would read true if nothing had been stored.
        QCOMPARE(Utilities::Dev_firmware_Ver.value("Orvane[KazzikD]", !newFirmware), newFirmware);

        // The route the flag selects: with the new firmware a press only shows the key pressed and the
        // release acts; with the old one this model's reports reach no key. A direct key-up marks the
        // end of each step.
        OVActionCanvasLabel *key = view->getActionCanvasLabelList().value(0);
        QVERIFY(key);
        giveAction(key, m_plugin.actionUUID);
        m_plugin.peer->clearReceived();
        // The press of code 1 may send nothing with either firmware. The direct key-up after the
        // pause is then the only event in the list, and anything the press had sent would stand
        // before it.
        factory.backends.last()->pressKey(1, 1);
        QTest::qWait(250);
        key->performActionKeyUp();
        QVERIFY(m_plugin.peer->waitForEvent("keyUp"));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), QStringList{"keyUp"});
        factory.backends.last()->pressKey(1, 0);
        QTest::qWait(250);
        key->performActionKeyUp();
        // With the new firmware the list is the first marker, the release's keyDown and keyUp, and
        // the second marker, which makes three keyUp events. With the old one it is the two
        // markers. Waiting for that number of keyUp events makes sure the last marker has arrived
        // before the lists are compared.
        const QStringList released = newFirmware ? QStringList{"keyUp", "keyDown", "keyUp", "keyUp"}
                                                 : QStringList{"keyUp", "keyUp"};
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", int(released.count("keyUp"))));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), released);
    }

    // A two-generation model attached under the identifier of the other generation is dropped and
    // attached again once, under the identifier its firmware selects.
    void otherGenerationIsAttachedAgain()
    {
        // Decides under which identifier the device is first met: false makes 0x0B00:0x1001 a
        // Zorbel-TWO, which the firmware V3.00 then contradicts.
        ConfigFile::setValue("greaterThanV2", false);
        RecordingFactory factory;
        factory.firmware = "V3.00";
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(0x0B00, 0x1001, "SN-Z", -1, -1, 0);
        QVERIFY(!canvas.getDeviceWidget("Zorbel-TWO", "SN-Z"));
        QVERIFY(ConfigFile::value("greaterThanV2", false).toBool());
        // The first back end belongs to the dropped attach and has to be closed before the second
        // one opens the same device; the last one in the list belongs to the attach that stays.
        QVERIFY(!factory.backends.first()->isOpen());
        QTRY_VERIFY(canvas.getDeviceWidget("Zorbel-TWOV25", "SN-Z"));
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        QVERIFY(factory.backends.last()->isOpen());
        QTRY_COMPARE(eventsFor(*m_plugin.peer, "deviceDidConnect", deviceId("Zorbel-TWOV25", "SN-Z")).size(), 1);
        // Looked at only after the second attach has been announced. An event about the dropped
        // first attach would have been sent earlier, so by now it would be in the list. The plugin
        // is to know the device under its final identifier alone.
        QVERIFY(eventsFor(*m_plugin.peer, "deviceDidConnect", deviceId("Zorbel-TWO", "SN-Z")).isEmpty());
        QVERIFY(eventsFor(*m_plugin.peer, "deviceDidDisconnect", deviceId("Zorbel-TWO", "SN-Z")).isEmpty());
    }

    // On the HID back end the firmware text comes from the release number Linux reports: a
    // first-generation "Zorbel-TWO" stays one, a newer one is attached again as "Zorbel-TWOV25", and
    // the Vizezo models' firmware flag follows the same text.
    void firmwareRulesOnTheHidBackEnd_data()
    {
        // The release number is binary coded decimal, as USB defines it: 0x0213 stands for 2.13
        // and 0x2502 for 25.02. The two Zorbel rows share a USB id, so the release number alone
        // selects the model; the Vizezo rows keep their model and differ in the flag.
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("releaseNumber");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("newFirmware");
        QTest::newRow("first-generation Zorbel-TWO") << 0x0B00 << 0x1001 << 0x0213 << "Zorbel-TWO" << false;
        QTest::newRow("later Zorbel-TWO") << 0x0B00 << 0x1001 << 0x0301 << "Zorbel-TWOV25" << true;
        QTest::newRow("Vizezo, new firmware") << 0x5548 << 0x1009 << 0x2502 << "VizezoV3" << true;
        QTest::newRow("Vizezo, old firmware") << 0x5548 << 0x1009 << 0x0207 << "VizezoV3" << false;
    }

    void firmwareRulesOnTheHidBackEnd()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(int, releaseNumber);
        QFETCH(QString, model);
        QFETCH(bool, newFirmware);
        // Both results of the firmware rules are removed before the device connects, so that
        // neither the generation nor the flag can be left over from an earlier row or test.
        ConfigFile::remove("greaterThanV2");
        Utilities::Dev_firmware_Ver.remove("Orvane[KazzikD]");
        FakeHidBus bus;
        bus.add(vid, pid, "SN-H", quint16(releaseNumber));
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(vid, pid, "SN-H", -1, -1, 0);
        // The generation is decided as the device opens; the other one is attached 250 ms later.
        QTRY_VERIFY(canvas.getDeviceWidget(model, "SN-H"));
        // A single view also for the later Zorbel-TWO, where two attaches took place: the dropped
        // one has left none behind.
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(model, "SN-H");
        QVERIFY(view && view->getCurrentDevice()->isHidDeviceOpen());
        QVERIFY(!view->getCurrentDevice()->getFirmwareVersion().isEmpty());
        // The two families keep the outcome in different places, the Zorbel models in the
        // configuration file and the Vizezo models in the flag read by hasNewVizezoFirmware(). The
        // default passed for the Zorbel models is again the opposite of the expected value, so a
        // missing setting fails.
        if (model.startsWith("Zorbel"))
            QCOMPARE(ConfigFile::value("greaterThanV2", !newFirmware).toBool(), newFirmware);
        else
            QCOMPARE(hasNewVizezoFirmware(), newFirmware);
    }

    // A first-generation firmware reported with other separators is still read as one: the device
    // met under the later generation's identifier is attached again under the first one's.
    void firstGenerationFirmwareWithUnderscores()
    {
        // Starts from the later generation, the reverse of otherGenerationIsAttachedAgain, so that
        // V2_10_03 has to turn the setting back to false before the device can appear as
        // Zorbel-TWO.
        ConfigFile::setValue("greaterThanV2", true);
        RecordingFactory factory;
        factory.firmware = "V2_10_03";
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(0x0B00, 0x1001, "SN-Y", -1, -1, 0);
        QVERIFY(!canvas.getDeviceWidget("Zorbel-TWOV25", "SN-Y"));
        QVERIFY(!ConfigFile::value("greaterThanV2", true).toBool());
        QTRY_VERIFY(canvas.getDeviceWidget("Zorbel-TWO", "SN-Y"));
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
    }

    void unknownDeviceShowsNoView()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        QString boxText;
        // Has to be set up before the connect, which does not return while its message box is
        // open. The timer fires within the box's own event loop, keeps the text and closes the
        // box. If no box is up at that moment the text stays empty and the comparison below fails.
        QTimer::singleShot(0, this, [&boxText] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxText = box->text();
                box->accept();
            }
        });
        // Besides keeping the message out of the log this is a check of its own: Qt Test fails the
        // function if an announced message does not appear.
        QTest::ignoreMessage(QtInfoMsg, "onDeviceConnected : creating the view failed again.");
        canvas.onDeviceConnected(0x1234, 0x5678, "SN-X", -1, -1, 0);
        QCOMPARE(boxText, QString("Display widget failed to create again."));
        QVERIFY(canvas.getDeviceWidgetList().isEmpty());
        // No back end was ever made, so an id the catalogue does not know is turned down before a
        // device is opened.
        QVERIFY(factory.backends.isEmpty());
    }

    // A lamp controller gets an OVDevice owned by the canvas and no view, yet the plugin hears of
    // it like any other device. Connecting it a second time returns the device already listed and
    // announces nothing.
    void lampControllerIsABareDevice()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        const QPointer<OVDevice> lamp = canvas.connectLampDevice(0x6603, 0x0001, "LAMP1");
        QVERIFY(lamp && lamp->isHidDeviceOpen());
        QCOMPARE(lamp->parent(), &canvas);
        QVERIFY(canvas.getDeviceWidgetList().isEmpty());
        const QString id = Utilities::getDeviceInfo(0x6603, 0x0001, "LAMP1").value("id").toString();
        QTRY_COMPARE(eventsFor(*m_plugin.peer, "deviceDidConnect", id).size(), 1);
        QCOMPARE(canvas.connectLampDevice(0x6603, 0x0001, "LAMP1"), lamp);
        QCOMPARE(canvas.lampDevices().size(), 1);
        // Gives a second announcement time to arrive; without the pause the count of one would be
        // reached before a wrong event could come in.
        QTest::qWait(200);
        QCOMPARE(eventsFor(*m_plugin.peer, "deviceDidConnect", id).size(), 1);

        // The serial number has to match as well: with another one the call returns false and the
        // lamp stays listed, which the successful disconnect on the next line relies on.
        QVERIFY(!canvas.disconnectLampDevice(0x6603, 0x0001, "OTHER"));
        QVERIFY(canvas.disconnectLampDevice(0x6603, 0x0001, "LAMP1"));
        QVERIFY(canvas.lampDevices().isEmpty());
        QTRY_COMPARE(eventsFor(*m_plugin.peer, "deviceDidDisconnect", id).size(), 1);
    }

    void lampThatFailsToOpenIsNotListed()
    {
        // Each back end this factory makes refuses to open, so connectLampDevice has to return
        // null and keep nothing: the list stays empty and a later disconnect finds no lamp.
        OVDevice::setBackendFactory([] {
            auto made = std::make_unique<RecordingDeviceBackend>();
            made->setFailOpen(true);
            return made;
        });
        OVActionCanvasWidget canvas;
        QVERIFY(!canvas.connectLampDevice(0x6603, 0x0001, "LAMP2"));
        OVDevice::setBackendFactory({});
        QVERIFY(canvas.lampDevices().isEmpty());
        QVERIFY(!canvas.disconnectLampDevice(0x6603, 0x0001, "LAMP2"));
        // There is no event to wait for, so a fixed pause gives a wrong announcement time to reach
        // the plugin before the check.
        QTest::qWait(200);
        const QString id = Utilities::getDeviceInfo(0x6603, 0x0001, "LAMP2").value("id").toString();
        QVERIFY(eventsFor(*m_plugin.peer, "deviceDidConnect", id).isEmpty());
    }

    // Takes three devices that answer a lock in different ways through lock and unlock: the
    // ordinary one is reset, put in standby and has its screen switched off, the Sibrow is closed,
    // and the Pestow gets a single packet. On unlock the two open ones are woken and get their
    // pictures again.
    void lockAndUnlockFromTheSessionObserver()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        RecordingSystemEventObserver observer;
        connect(&observer, &SystemEventObserver::screenLocked, &canvas, &OVActionCanvasWidget::onLockScreen);
        connect(&observer, &SystemEventObserver::screenUnlocked, &canvas, &OVActionCanvasWidget::onUnlockScreen);
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-T", -1, -1, 0);
        canvas.onDeviceConnected(sibrowVid, sibrowPid, "SN-S", -1, -1, 0);
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-P", -1, -1, 0);
        // The back ends are listed in the order of the connects above, and the index accesses
        // below as well as the pairing with the views rest on that order and number.
        QCOMPARE(factory.backends.size(), 3);
        RecordingDeviceBackend &ordinary = *factory.backends[0];
        RecordingDeviceBackend &sibrow = *factory.backends[1];
        RecordingDeviceBackend &pestow = *factory.backends[2];
        QVERIFY(hasCommand(pestow, QByteArray::fromHex("4352540000444953"))); // DIS on connect
        // A plugin that has shown a background on the Pestow is told of its lock.
        QSignalSpy background(PluginServerFixture::server(), &OVPluginServer::sigSetBackGround);
        m_plugin.peer->send({{"event", "setBackground"}, {"device", deviceId("Pestow", "SN-P")},
                             {"payload", QJsonObject{{"image", ""}}}});
        // Handled, however busy the machine; then what the background itself sends has gone out.
        QVERIFY(background.count() > 0 || background.wait(20000));
        // The Pestow's sender repeats the background it was handed on attach for a while.
        for (qsizetype last = -1; last != pestow.records().size();) {
            last = pestow.records().size();
            QTest::qWait(300);
        }
        // From here on the records hold nothing but what the lock sends, which the exact step
        // lists below need.
        for (RecordingDeviceBackend *backend : factory.backends)
            backend->clear();

        // Signal and slot run in the same thread, so the canvas has handled the lock when emit
        // returns and the device side can be checked without waiting. Only the plugin's event
        // needs a wait.
        emit observer.screenLocked();
        QCOMPARE(stepKinds(ordinary), (QList<Step>{Step::Reset, Step::Standby, Step::ScreenOff}));
        QVERIFY(!sibrow.isOpen());
        QCOMPARE(pestow.records().size(), 1);
        QCOMPARE(pestow.records().first().payload.left(11), QByteArray::fromHex("43525400004247434C4503"));
        QCOMPARE(stepKinds(pestow), QList<Step>{Step::Standby});
        QVERIFY(canvas.isScreenLock());
        QVERIFY(m_plugin.peer->waitForEvent("lockScreen"));
        QCOMPARE(m_plugin.peer->receivedEvents("lockScreen").first().value("device").toString(),
                 deviceId("Pestow", "SN-P"));

        // Each open device's view hands its device the whole display again; the closed one gets nothing.
        QHash<RecordingDeviceBackend *, int> shownKey;
        for (RecordingDeviceBackend *backend : factory.backends) {
            // The views stand in the same order as the back ends, so a back end's index finds its
            // view. The closed Sibrow gets a picture too, so that its silence later is not just
            // for lack of something to show.
            OVDeviceDisplayWidget *view = canvas.getDeviceWidgetList().at(factory.backends.indexOf(backend));
            OVActionCanvasLabel *key = pictureKeys(view->getActionCanvasLabelList()).value(0);
            QVERIFY(key);
            giveAction(key, m_plugin.actionUUID, pictureUri(Qt::darkCyan));
            shownKey.insert(backend, key->getLocation());
        }
        // Giving the keys their pictures may already have sent some, so the records are emptied
        // again and those found below come from the unlock.
        ordinary.clear();
        pestow.clear();
        sibrow.clear();
        emit observer.screenUnlocked();
        QVERIFY(stepKinds(ordinary).contains(Step::Wake));
        QVERIFY(stepKinds(pestow).contains(Step::Wake));
        // The wake step is there at once, but key pictures are sent later, so they are waited for.
        QTRY_VERIFY(keyPictureLocations(ordinary).contains(shownKey.value(&ordinary)));
        QTRY_VERIFY(keyPictureLocations(pestow).contains(shownKey.value(&pestow)));
        // The closed device should get nothing, and the pause gives a late picture the chance to
        // turn up before that is checked.
        QTest::qWait(200);
        QVERIFY(sibrow.records().isEmpty());
        QVERIFY(!canvas.isScreenLock());
        QVERIFY(m_plugin.peer->waitForEvent("unLockScreen"));
    }

    void reportsReachTheKeysThroughTheDevice()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        OVActionCanvasLabel *key = teskarPluginKey(canvas);
        QVERIFY(key);
        const int location = key->getLocation();
        QSignalSpy log(&canvas, &OVActionCanvasWidget::sigPrintLog);
        QSignalSpy previousProfile(&canvas, &OVActionCanvasWidget::sigSwitchToPreviousProfile);
        // arg() fills the lowest numbered marker wherever it occurs, so one state fills both
        // places of %3: a press ends in '1'1--Down and a release in '0'0--UP.
        const QString line = "[KEY %1 trigger], UUID = '%2', keyEvent = '%3'%3--%4";

        factory.backends.last()->pressKey(33, 1);
        // Report code 33 does two things on this model: it asks for the previous profile and it
        // presses the key at its place. The signal is counted straight after pressKey, so the
        // report runs through device and canvas within that call.
        QCOMPARE(previousProfile.count(), 1);
        QCOMPARE(previousProfile.first().at(0).toString(), QString("TeskarMini"));
        QCOMPARE(previousProfile.first().at(1).toString(), QString("SN-K"));
        // The routing's line, then the key's own.
        QCOMPARE(log.count(), 2);
        QCOMPARE(log.at(0).first().toString(), line.arg(location).arg(m_plugin.actionUUID).arg(1).arg("Down"));
        QCOMPARE(log.at(1).first().toString(), "OVActionCanvasLabel::performActionKeyDown() " + m_plugin.actionUUID);
        // The plugin that owns the key's action hears the press.
        QVERIFY(m_plugin.peer->waitForEvent("keyDown"));
        const QJsonObject down = m_plugin.peer->receivedEvents("keyDown").first();
        QCOMPARE(down.value("context").toString(), key->getContext());
        // The key the report addressed, at its place on the device.
        const QJsonObject coordinates = down.value("payload").toObject().value("coordinates").toObject();
        // The default of -1 keeps a missing field from passing as column or row 0.
        QCOMPARE(coordinates.value("column").toInt(-1), key->getColumn());
        QCOMPARE(coordinates.value("row").toInt(-1), key->getRow());

        factory.backends.last()->pressKey(33, 0);
        // Still one: the profile is switched by the press and not a second time by the release.
        QCOMPARE(previousProfile.count(), 1);
        QStringList texts;
        for (const QList<QVariant> &entry : std::as_const(log))
            texts.append(entry.first().toString());
        const qsizetype up = texts.indexOf(line.arg(location).arg(m_plugin.actionUUID).arg(0).arg("UP"));
        // Entries 0 and 1 belong to the press, so the release's line has to come after them; a
        // line that is not found gives -1 and fails here too. The key's own line must follow
        // directly, while other lines may stand between press and release.
        QVERIFY(up > 1);
        QCOMPARE(texts.value(up + 1), "OVActionCanvasLabel::performActionKeyUp() " + m_plugin.actionUUID);
        QVERIFY(m_plugin.peer->waitForEvent("keyUp"));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), (QStringList{"keyDown", "keyUp"}));
    }

    // While its view has the keys' functions switched off, a press reaches no plugin; switched on
    // again, the next press does.
    void switchedOffViewKeepsPressesFromThePlugin()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        QVERIFY(teskarPluginKey(canvas));
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("TeskarMini", "SN-K");
        // Emptied once the key is ready, so that the list holds only what the two presses below
        // cause.
        m_plugin.peer->clearReceived();

        view->setDisabledFunction(true);
        factory.backends.last()->pressKey(33, 1);
        factory.backends.last()->pressKey(33, 0);
        view->setDisabledFunction(false);
        factory.backends.last()->pressKey(33, 1);
        factory.backends.last()->pressKey(33, 0);
        // The plugin hears its events in order: the second press's release comes after anything of the first.
        QVERIFY(m_plugin.peer->waitForEvent("keyUp"));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), (QStringList{"keyDown", "keyUp"}));
    }

    // A model reached through two interfaces: presses reported by the second one, alone or after the
    // direct one left, act on the same key as presses of the direct one.
    void bothInterfacesPressTheSameKey()
    {
        // Both product ids belong to one model, and with the same serial number they stand for one
        // device, so the canvas keeps one view and the key has to follow whichever interface is in
        // use.
        constexpr int vid = 0x5548, directPid = 0x1040, secondPid = 0x1037; // TeskarMiniW
        constexpr int code = 33;
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(vid, secondPid, "SN-2I", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("TeskarMiniW", "SN-2I");
        QVERIFY(view);
        // Looks for an open back end by its product id, since the position in the factory's list
        // does not tell which interface it serves. The list may also hold back ends that are
        // deleted, which read as null, or closed.
        const auto backendOf = [&factory](int pid) -> RecordingDeviceBackend * {
            for (const QPointer<RecordingDeviceBackend> &backend : factory.backends) {
                if (backend && backend->isOpen() && backend->address().productId == pid)
                    return backend;
            }
            return nullptr;
        };
        RecordingDeviceBackend *second = backendOf(secondPid);
        QVERIFY(second);
        OVActionCanvasLabel *key = view->getActionCanvasLabelList().value(0);
        QVERIFY(key);
        key->setLocation(DeviceDatasheet::mapToSoftwareLocation("TeskarMiniW", code));
        giveAction(key, m_plugin.actionUUID);
        m_plugin.peer->clearReceived();

        int presses = 0;
        // The plugin's list is not cleared between presses, so the counts add up: the third call
        // waits for the third keyUp and expects three keyDown events. Comparing the last one's
        // context with the key's shows that the same key was pressed.
        const auto press = [&](RecordingDeviceBackend *backend) {
            ++presses;
            backend->pressKey(code, 1);
            backend->pressKey(code, 0);
            if (!m_plugin.peer->waitForEvent("keyUp", presses))
                return false;
            const QList<QJsonObject> downs = m_plugin.peer->receivedEvents("keyDown");
            return downs.size() == presses && downs.last().value("context").toString() == key->getContext();
        };
        QVERIFY(press(second));

        canvas.onDeviceConnected(vid, directPid, "SN-2I", -1, -1, 0);
        RecordingDeviceBackend *direct = backendOf(directPid);
        QVERIFY(direct);

        // View and key have to change over to the direct interface together; a key still holding
        // the other device would no longer match the one its view works with.
        QCOMPARE(key->getCurrentDevice(), view->getCurrentDevice().data());
        QVERIFY(press(direct));

        // Only the direct interface leaves. The second one takes over again without a new connect,
        // and the key is back on its device before the third press.
        QVERIFY(canvas.disconnectDevice(vid, directPid, "SN-2I"));
        QCOMPARE(key->getCurrentDevice(), view->getCurrentDevice().data());
        QVERIFY(press(second));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID),
                 (QStringList{"keyDown", "keyUp", "keyDown", "keyUp", "keyDown", "keyUp"}));
    }

    // Reports of every kind reach the plugin that owns the key they address, by the route's
    // protocol; a direct key-up after them marks the end.
    void hardwareReportsRunTheKeyProtocol_data()
    {
        // Each row gives a device, the key to use, the reports to play and the events they should
        // cause. A location of 0 or more selects the key by its place; -1 leaves the choice to the
        // list index.
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("location"); // -1: the key at list index 'index'
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<QPoint>>("reports"); // (code, state)
        QTest::addColumn<QStringList>("events");
        // Worked out from the grid, column 1 and row 2, because this model's knob reports address
        // a cell and not a fixed location.
        const int yabbetKnob2 = DeviceDatasheet::getLocationByCoordinates("Qeltra-Yabbet", 1, 2);
        QTest::newRow("Tavrik key: down on press, up on release")
            << tavrikVid << tavrikPid << QString() << DeviceDatasheet::mapToSoftwareLocation("TavrikV3", 4) << 0
            << QList<QPoint>{{4, 1}, {4, 0}} << QStringList{"keyDown", "keyUp"};
        QTest::newRow("Tavrik key, state 2: one whole press")
            << tavrikVid << tavrikPid << QString() << DeviceDatasheet::mapToSoftwareLocation("TavrikV3", 4) << 0
            << QList<QPoint>{{4, 2}} << QStringList{"keyDown", "keyUp"};
        QTest::newRow("Pestow knob 2: pressed, then dial up")
            << pestowVid << pestowPid << QString() << 16 << 0 << QList<QPoint>{{0x35, 1}, {0x35, 0}}
            << QStringList{"dialDown", "dialUp"};
        // The code gives the direction, 0x51 for +1 and 0x50 for -1. The states 1 and 0 are mixed
        // on purpose, to show that they play no part in a turn.
        QTest::newRow("Pestow knob 2 turns, whatever the state")
            << pestowVid << pestowPid << QString() << 16 << 0 << QList<QPoint>{{0x51, 1}, {0x50, 0}}
            << QStringList{"dialRotate 1", "dialRotate -1"};
        QTest::newRow("SibrowPro knob at 7: release-acting rule")
            << sibrowVid << sibrowPid << QString() << 7 << 0 << QList<QPoint>{{0x25, 1}, {0x25, 0}}
            << QStringList{"dialDown", "dialUp"};
        // With this protocol the state does not matter either: the reports with states 1 and 0
        // each give dialDown and dialUp, four events in all.
        QTest::newRow("Luntra single report: every report a whole press")
            << 0x6602 << 0x1000 << QString() << 8 << 0 << QList<QPoint>{{0x33, 1}, {0x33, 0}}
            << QStringList{"dialDown", "dialUp", "dialDown", "dialUp"};
        QTest::newRow("Gorvat knob acts on release")
            << 0x6603 << 0x1011 << QString() << 18 << 0 << QList<QPoint>{{0x23, 1}, {0x23, 0}}
            << QStringList{"dialDown", "dialUp"};
        // The press alone causes no event and state 2 does not count as a release, so the expected
        // list is empty. In the row before, state 0 in the same place runs the action.
        QTest::newRow("Gorvat knob, state 2: no action")
            << 0x6603 << 0x1011 << QString() << 18 << 0 << QList<QPoint>{{0x23, 1}, {0x23, 2}} << QStringList{};
        QTest::newRow("Yabbet knob 2 by grid cell turns")
            << 0x6602 << 0x1001 << QString() << yabbetKnob2 << 0 << QList<QPoint>{{0x51, 1}}
            << QStringList{"dialRotate 1"};
        // These reports address keys by their position: code 3 is the third key, at list index 2,
        // so the row gives -1 as location.
        QTest::newRow("Vizezo key: pressed look, action on release")
            << 0x5548 << 0x1009 << QString("V3.12") << -1 << 2 << QList<QPoint>{{3, 1}, {3, 0}}
            << QStringList{"keyDown", "keyUp"};
        QTest::newRow("Vizezo key, state 2: no action")
            << 0x5548 << 0x1009 << QString("V3.12") << -1 << 2 << QList<QPoint>{{3, 1}, {3, 2}} << QStringList{};
    }

    void hardwareReportsRunTheKeyProtocol()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(QString, firmware);
        QFETCH(int, location);
        QFETCH(int, index);
        QFETCH(QList<QPoint>, reports);
        QFETCH(QStringList, events);
        RecordingFactory factory;
        factory.firmware = firmware;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(vid, pid, "SN-R", -1, -1, 0);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        const QList<OVActionCanvasLabel *> keys = canvas.getDeviceWidgetList().first()->getActionCanvasLabelList();
        OVActionCanvasLabel *key = keys.value(index);
        QVERIFY(key);
        if (location >= 0) {
            // Prefers the key already at the location. If there is none, the key at the list index
            // is moved there, so the report finds exactly the key that gets the plugin's action.
            for (OVActionCanvasLabel *candidate : keys) {
                if (candidate->getLocation() == location) {
                    key = candidate;
                    break;
                }
            }
            key->setLocation(location); // a knob the grid does not lay out
        }
        giveAction(key, m_plugin.actionUUID);
        // Dial events act only on a key of the knob kind.
        if (events.join(' ').contains("dial"))
            key->setController("Knob");
        m_plugin.peer->clearReceived();

        // Reports as a hand makes them: turns are gathered for 65 ms, a lone press's dialUp follows
        // 50 ms later; the pause leaves a loaded machine room to end each window first.
        for (const QPoint &report : reports) {
            // A point holds one report, the code in x and the state in y.
            factory.backends.last()->pressKey(report.x(), report.y());
            QTest::qWait(250);
        }
        // Marks the end, so a row without events can be checked too: its list must be this one
        // keyUp. A row that expects a keyUp of its own, such as the Tavrik key, has to wait for
        // two.
        key->performActionKeyUp();
        QVERIFY(m_plugin.peer->waitForEvent("keyUp", int(events.count("keyUp")) + 1));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), events + QStringList{"keyUp"});
    }

    // A knob model's view makes the keys its knob reports address knobs, with no help: turns reach
    // the plugin once per window, turns both ways cancel, a press gives dialDown and then dialUp.
    void knobReportsActOnTheModelsKnobKeys()
    {
        const QString model = "Qeltra-Yabbet";
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(0x6602, 0x1001, "SN-Y", -1, -1, 0);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        // Keys by location, to look them up by grid cell and not by their order in the view's
        // list.
        QHash<int, OVActionCanvasLabel *> keys;
        for (OVActionCanvasLabel *key : canvas.getDeviceWidgetList().first()->getActionCanvasLabelList())
            keys.insert(key->getLocation(), key);
        // The four cells of row 2 are the knobs; the key at column 0 and row 0 stands for the
        // ordinary ones, to show that not every key has been made a knob.
        for (int column = 0; column < 4; ++column)
            QCOMPARE(keys.value(DeviceDatasheet::getLocationByCoordinates(model, column, 2))->getController(),
                     QString("Knob"));
        QCOMPARE(keys.value(DeviceDatasheet::getLocationByCoordinates(model, 0, 0))->getController(), QString("Keypad"));

        OVActionCanvasLabel *pluginKnob = keys.value(DeviceDatasheet::getLocationByCoordinates(model, 1, 2));
        giveAction(pluginKnob, m_plugin.actionUUID);
        RecordingDeviceBackend *backend = factory.backends.last();
        m_plugin.peer->clearReceived();
        // Three steps to the right within one window arrive as a single dialRotate 3. The pause
        // then closes the window, so the next two turns are not added to it.
        for (int i = 0; i < 3; ++i)
            backend->pressKey(0x51, 1);
        QTest::qWait(250);
        // One step each way adds up to 0, and the plugin is told nothing, so dialDown follows
        // dialRotate 3 directly in the list.
        backend->pressKey(0x51, 1);
        backend->pressKey(0x50, 1);
        QTest::qWait(250);
        // A press without a release report: the dialUp that is waited for comes from the key
        // itself and not from the hardware.
        backend->pressKey(0x35, 1);
        QVERIFY(m_plugin.peer->waitForEvent("dialUp"));
        QCOMPARE(m_plugin.peer->inputEvents(m_plugin.actionUUID), (QStringList{"dialRotate 3", "dialDown", "dialUp"}));
    }

    // Profile switches of a key (its profile-rotation action or item, a profile knob) leave through
    // the canvas, where the main window takes them to the profile panel.
    void keysProfileSwitchesLeaveThroughTheCanvas()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(tavrikVid, tavrikPid, "SN-P", -1, -1, 0);
        OVActionCanvasLabel *key = canvas.getDeviceWidgetList().first()->getActionCanvasLabelList().first();
        using C = OVActionCanvasWidget;
        // The signal has two overloads, one with a page number and one without, and each gets its
        // own spy. One signal in each shows that a switch leaves in the form it came in and not in
        // both.
        QSignalSpy named(&canvas, qOverload<const QString &, const QString &, QString>(&C::sigSwitchProfile));
        QSignalSpy atPage(&canvas, qOverload<const QString &, const QString &, int, QString>(&C::sigSwitchProfile));
        QSignalSpy next(&canvas, &C::sigSwitchToNextProfile);
        // Emitted on the key directly, so only the way from key to canvas is checked and not what
        // makes a key ask for a switch.
        emit key->sigSwitchProfile("TavrikV3", "PreviousScene", "SN-P");
        emit key->sigSwitchProfile("TavrikV3", "scene", 2, "SN-P");
        emit key->sigSwitchToNextProfile("TavrikV3", "SN-P");
        QCOMPARE(named.size(), 1);
        QCOMPARE(named.first(), (QList<QVariant>{"TavrikV3", "PreviousScene", "SN-P"}));
        QCOMPARE(atPage.size(), 1);
        QCOMPARE(atPage.first(), (QList<QVariant>{"TavrikV3", "scene", 2, "SN-P"}));
        QCOMPARE(next.size(), 1);
    }

    void reportsOfADeviceWithoutItsViewAreDropped()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(teskarVid, teskarPid, "SN-K", -1, -1, 0);
        // The view now stands for another serial number: the device's reports find no keys.
        canvas.getDeviceWidget("TeskarMini", "SN-K")->setCurrentDeviceSerialNumber("SN-OTHER");
        QSignalSpy log(&canvas, &OVActionCanvasWidget::sigPrintLog);
        QSignalSpy previousProfile(&canvas, &OVActionCanvasWidget::sigSwitchToPreviousProfile);
        // The same report switches the profile and writes log lines within the call when the view
        // matches, as reportsReachTheKeysThroughTheDevice shows, so zero right after it is enough
        // and no wait is needed.
        factory.backends.last()->pressKey(33, 1);
        QCOMPARE(log.count(), 0);
        QCOMPARE(previousProfile.count(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it for the tests to link.
ORVANE_TEST_MAIN(TestOVActionCanvasWidget)
#include "tst_ovactioncanvaswidget.moc"
