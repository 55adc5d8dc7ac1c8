#include "canvaspluginwiring.h"
#include "canvassettingwiring.h"
#include "configfile.h"
#include "deviceinterfacesmanage.h"
#include "fakehidbus.h"
#include "modelsupport.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovsetting.h"
#include "pluginserverfixture.h"
#include "recordingfactory.h"
#include "testenvironment.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

// A model reached through two USB interfaces with one serial number, attached and detached through
// the canvas: one view, the direct interface first, fail-over to the second one.

namespace {
constexpr int vid = 0x6603, directPid = 0x1020, secondPid = 0x1021; // SibrowProWUS
const QString model = QStringLiteral("SibrowProWUS");

// The back end the canvas opened for the interface; null when none was.
RecordingDeviceBackend *backendOf(const RecordingFactory &factory, int pid, const QString &serial)
{
    for (const QPointer<RecordingDeviceBackend> &backend : factory.backends) {
        if (backend && backend->address().productId == pid && backend->address().serialNumber == serial)
            return backend;
    }
    return nullptr;
}

// The light mode of the last LMOD command the back end was handed; -1 without one.
int lastLightMode(const RecordingDeviceBackend *backend)
{
    int mode = -1;
    for (const ImageStruct &record : backend->records()) {
        const qsizetype at = record.payload.indexOf("LMOD");
        if (record.type == ImageStruct::Command && at >= 0 && at + 5 < record.payload.size())
            mode = record.payload.at(at + 5);
    }
    return mode;
}

int blefCount(const RecordingDeviceBackend *backend)
{
    int count = 0;
    for (const auto &step : backend->steps())
        count += step.step == OVDeviceStep::BLEF ? 1 : 0;
    return count;
}
}

class TestDeviceInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        qRegisterMetaType<OVDevice *>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    }

    void modelsAndIdentifiers_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<bool>("supported");
        QTest::newRow("second interface, product first") << secondPid << vid << true;
        QTest::newRow("turned around") << vid << secondPid << false;
        QTest::newRow("dial pod second interface") << 0x1016 << 0x5548 << true;
        QTest::newRow("a one-interface model") << 0x1005 << 0x6603 << false;
    }

    void modelsAndIdentifiers()
    {
        QFETCH(int, pid);
        QFETCH(int, vendor);
        QFETCH(bool, supported);
        QCOMPARE(DeviceInterfacesManage::getInstance()->isSupportDevices(pid, vendor), supported);
    }

    void secondThenDirectThenFailOver()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        DeviceInterfacesManage *interfaces = DeviceInterfacesManage::getInstance();

        // Only the second interface: the view runs on it.
        canvas.onDeviceConnected(vid, secondPid, "SN-W1", -1, -1, 0);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidgetList().first();
        RecordingDeviceBackend *second = backendOf(factory, secondPid, "SN-W1");
        QVERIFY(second && second->isOpen());
        QCOMPARE(second->address().connectMethod, 2);
        QCOMPARE(second->address().reportId, 4);
        QCOMPARE(blefCount(second), 1);
        QCOMPARE(interfaces->ROVDeviceFromSerialNumber(QString(), "SN-W1"), view->getCurrentDevice().data());

        // The direct interface arrives: it drives the same view.
        canvas.onDeviceConnected(vid, directPid, "SN-W1", -1, -1, 0);
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        RecordingDeviceBackend *direct = backendOf(factory, directPid, "SN-W1");
        QVERIFY(direct && direct->isOpen());
        QCOMPARE(direct->address().connectMethod, 1);
        QVERIFY(view->getCurrentDevice() != interfaces->RDeviceBasicsInfos("SN-W1").second.device);
        QCOMPARE(view->getCurrentDevice().data(), interfaces->RDeviceBasicsInfos("SN-W1").direct.device.data());

        // The direct one goes: the view fails over to the second one, told with BLEF, and says so.
        QSignalSpy failedOver(interfaces, &DeviceInterfacesManage::sigFailedOver);
        QVERIFY(canvas.disconnectDevice(vid, directPid, "SN-W1"));
        QVERIFY(canvas.disconnectDevice(vid, directPid, "SN-W1")); // a second removal changes nothing
        QCOMPARE(canvas.getDeviceWidgetList().size(), 1);
        QCOMPARE(canvas.getDeviceWidgetList().first(), view);
        QCOMPARE(view->getCurrentDevice().data(), interfaces->RDeviceBasicsInfos("SN-W1").second.device.data());
        QCOMPARE(blefCount(second), 2);
        QVERIFY(second->isOpen());
        QCOMPARE(failedOver.size(), 1);
        QCOMPARE(failedOver.first().at(0).value<OVDevice *>(), view->getCurrentDevice().data());

        // The second one goes too: its flag only; the registry answers null.
        QVERIFY(canvas.disconnectDevice(vid, secondPid, "SN-W1"));
        QVERIFY(!interfaces->ROVDeviceFromSerialNumber(QString(), "SN-W1"));
    }

    void directAloneClosesTheViewWhenItGoes()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(vid, directPid, "SN-W2", -1, -1, 0);
        RecordingDeviceBackend *direct = backendOf(factory, directPid, "SN-W2");
        QVERIFY(direct && direct->isOpen());
        QVERIFY(canvas.disconnectDevice(vid, directPid, "SN-W2"));
        QVERIFY(!direct->isOpen());
        QVERIFY(!backendOf(factory, secondPid, "SN-W2"));
        // A serial number without a record: identifiers -1.
        QCOMPARE(DeviceInterfacesManage::getInstance()->RDeviceBasicsInfos("SN-NONE").direct.productId, -1);
    }

    // The configuration the wireless keyboard reports through its second interface gives the view
    // its light values, which the light keys step from, and keeps the keycap style in the settings
    // file; the second interface of another model says nothing.
    void configurationThroughTheSecondInterface_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("applied");
        QTest::newRow("wireless keyboard") << model << vid << secondPid << true;
        QTest::newRow("another two-interface model") << QString("TeskarMiniW") << 0x5548 << 0x1037 << false;
    }

    void configurationThroughTheSecondInterface()
    {
        QFETCH(QString, model);
        QFETCH(int, vendor);
        QFETCH(int, pid);
        QFETCH(bool, applied);
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        const QString serial = "SN-C" + QString::number(pid);
        canvas.onDeviceConnected(vendor, pid, serial, -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(model, serial);
        QVERIFY(view);
        RecordingDeviceBackend *second = backendOf(factory, pid, serial);
        QVERIFY(second && second->isOpen());
        QVERIFY(ConfigFile::setValue("SkinCap/index", 9));
        QSignalSpy keycap(view.data(), &OVDeviceDisplayWidget::sigUpdateKeycapSkinWidget);
        // The settings window hears of the keycap style through the canvas.
        OVSetting setting{"HEMBRAST", nullptr};
        CanvasSettingWiring::connect(&setting, &canvas);
        QSignalSpy relayed(&setting, &OVSetting::sigUpdateKeycapSkinWidget);

        const QByteArray json = R"({"led_info": {"brightness": 3, "mode": 4, "speed": 5}, "style": 2, "os": "Mac"})";
        second->readReport("DEVCFG\x01 " + json + " \n" + QByteArray(40, '\0'));
        QCOMPARE(keycap.count(), applied ? 1 : 0);
        QCOMPARE(relayed.count(), keycap.count());
        QCOMPARE(ConfigFile::value("SkinCap/index", -1).toInt(), applied ? 2 : 9);
        QCOMPARE(view->property("ledBrightness").toInt(), applied ? 3 : 0);
        QCOMPARE(view->property("ledSpeed").toInt(), applied ? 5 : 0);

        // A light key of the view steps the mode on from the reported one, at the second interface.
        OVActionCanvasLabel *key = view->getActionCanvasLabelList().value(0);
        QVERIFY(key);
        QCOMPARE(key->getCurrentDevice(), view->getCurrentDevice().data());
        key->LEDModeChange();
        QCOMPARE(lastLightMode(second), applied ? 5 : 1);
    }

    // The wireless keyboard tells the device page linked to its view twice.
    void linkedPageHearsTheKeyboardTwice()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        CanvasPluginWiring::connect(PluginServerFixture::server(), &canvas);
        canvas.onDeviceConnected(vid, secondPid, "SN-W3", -1, -1, 0);
        QTest::qWait(100);
        std::unique_ptr<PluginPeerProcess> page = PluginServerFixture::startUnregistered();
        QVERIFY(page->waitForOpen());
        page->send(QJsonObject{{"event", "webConnectDevice"},
                               {"payload", QJsonObject{{"deviceUUID", model}, {"serialNumber", "SN-W3"}}}});
        QVERIFY(page->waitForEvent("updateLanguage"));
        page->clearReceived();
        canvas.onDeviceConnected(vid, directPid, "SN-W3", -1, -1, 0);
        QVERIFY(page->waitForEvent("keyBoardDeviceConnect", 2));
        QTest::qWait(200);
        const QList<QJsonObject> told = page->receivedEvents("keyBoardDeviceConnect");
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.first().value("pid").toInt(), directPid);
        QCOMPARE(told.first().value("vid").toInt(), vid);
    }

    // The wireless link behind the second interface: up, the link object is woken, given its
    // brightness and asked for its state; either way the keyboard's system is set again and the
    // notice goes out.
    void wirelessLink_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("up");
        QTest::newRow("up") << 1 << true;
        QTest::newRow("down") << 0 << false;
    }

    void wirelessLink()
    {
        QFETCH(int, status);
        QFETCH(bool, up);
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        const QString serial = QStringLiteral("SN-L") + QString::number(status);
        canvas.onDeviceConnected(vid, secondPid, serial, -1, -1, 0);
        RecordingDeviceBackend *second = backendOf(factory, secondPid, serial);
        QVERIFY(second && second->isOpen());
        QTest::qWait(150); // the connection's own commands
        second->clear();
        QSignalSpy changeControl(&canvas, &OVActionCanvasWidget::sigSibrowProChangeControl);
        QSignalSpy notices(&canvas, &OVActionCanvasWidget::sigDeviceDisconnectNotification);

        second->reportLinkStatus(status);
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(1).toString(), QStringLiteral("无线设备断开连接"));
        QCOMPARE(changeControl.count(), 1);
        QCOMPARE(changeControl.first().at(0).value<OVDevice *>(),
                 DeviceInterfacesManage::getInstance()->RDeviceBasicsInfos(serial).second.device.data());
        QTest::qWait(150);
        QList<OVDeviceStep> steps;
        for (const auto &step : second->steps())
            steps << step.step;
        QCOMPARE(steps.contains(OVDeviceStep::LinkUp), up);
        QCOMPARE(steps.contains(OVDeviceStep::Brightness), up);
        bool askedState = false;
        for (const ImageStruct &record : second->records())
            askedState = askedState || record.payload == QByteArray("CRT\0\0INFO", 9);
        QCOMPARE(askedState, up);
    }

    // On the HID back end the link follows the wireless interface: once it is there and open, the
    // link is up (the keyboard is asked for its state through it); when it goes away, down. The
    // notice reaches the canvas both times.
    void wirelessLinkOnTheHidBackEnd()
    {
        FakeHidBus bus;
        FakeHidBus::Interface &receiver = bus.add(vid, secondPid, "SN-HID");
        OVActionCanvasWidget canvas;
        QSignalSpy changeControl(&canvas, &OVActionCanvasWidget::sigSibrowProChangeControl);
        QSignalSpy notices(&canvas, &OVActionCanvasWidget::sigDeviceDisconnectNotification);
        canvas.onDeviceConnected(vid, secondPid, "SN-HID", -1, -1, 0);
        const QPointer<OVDevice> link = DeviceInterfacesManage::getInstance()->RDeviceBasicsInfos("SN-HID").second.device;
        QVERIFY(link && link->isHidDeviceOpen());
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(changeControl.count(), 1);
        QCOMPARE(changeControl.first().at(0).value<OVDevice *>(), link.data());
        const auto askedState = [&receiver] {
            const QList<QByteArray> reports = receiver.writtenReports();
            return std::any_of(reports.cbegin(), reports.cend(),
                               [](const QByteArray &report) { return report.contains(QByteArray("CRT\0\0INFO", 9)); });
        };
        QTRY_VERIFY(askedState());

        bus.remove(receiver);
        QTRY_COMPARE(notices.count(), 2);
        QCOMPARE(changeControl.count(), 2);
        QCOMPARE(link->getCurrentConnectStatus(), 0);
    }

    // Once every device is closed no direct interface counts as present, so the next arrival opens
    // it again, also one that did not open when it first came (its node not there yet).
    void closingEveryDeviceForgetsTheDirectInterfaces()
    {
        FakeHidBus bus;
        OVActionCanvasWidget canvas;
        DeviceInterfacesManage *interfaces = DeviceInterfacesManage::getInstance();
        canvas.onDeviceConnected(vid, directPid, "SN-R", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(model, "SN-R");
        QVERIFY(view && !view->getCurrentDevice()->isHidDeviceOpen());
        QVERIFY(interfaces->RDeviceBasicsInfos("SN-R").direct.connected);

        canvas.closeAllDeviceConnected();
        QVERIFY(!interfaces->RDeviceBasicsInfos("SN-R").direct.connected);
        FakeHidBus::Interface &direct = bus.add(vid, directPid, "SN-R");
        canvas.onDeviceConnected(vid, directPid, "SN-R", -1, -1, 0);
        QCOMPARE(direct.opens.load(), 1);
        QVERIFY(view->getCurrentDevice()->isHidDeviceOpen());
        QVERIFY(interfaces->ResetDevsDirectConnectState(true));
        QVERIFY(interfaces->RDeviceBasicsInfos("SN-R").direct.connected);
        canvas.closeAllDeviceConnected();
    }

    // The link object's own reports: a configuration sets the system the keyboard reports.
    void secondInterfaceReportsTheSystem()
    {
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(vid, secondPid, "SN-OS", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget(model, "SN-OS");
        QVERIFY(view);
        RecordingDeviceBackend *second = backendOf(factory, secondPid, "SN-OS");
        QComboBox box;
        box.addItems({"Windows", "Mac"});
        OVDeviceDisplayWidget::setSystemChoiceBox([&box] { return &box; });
        QSignalSpy web(view.data(), &OVDeviceDisplayWidget::sigDeviceToWebsocket);
        second->readReport(QByteArray("DEVCFG {\"os\": \"Mac\"}"));
        QTRY_COMPARE(box.currentText(), QStringLiteral("Mac"));
        QVERIFY(!view->isHostWindows());
        QCOMPARE(web.count(), 1);
        second->readReport(QByteArray("DEVCFG {\"os\": \"Windows\"}"));
        QTRY_COMPARE(box.currentText(), QStringLiteral("Windows"));
        QVERIFY(view->isHostWindows());
        OVDeviceDisplayWidget::setSystemChoiceBox({});
    }
};

ORVANE_TEST_MAIN(TestDeviceInterfaces)
#include "tst_deviceinterfaces.moc"
