/*
 * Drives DeviceConnection with a fake canvas and a scripted list of HID interfaces, so that its
 * decisions can be checked without hardware. The canvas turns each notification into a line of
 * text, and the tests compare those lines, the emitted signals and the captured log with expected
 * values. Listings enter through the function given to the connection's constructor, except in the
 * one test that replaces hidapi's functions. Build edition, saved language, message handler and
 * device back end live outside the fixture, so a change to one of them reaches later tests unless
 * it is put back.
 */
#include "deviceconnection.h"
#include "deviceconnectioncanvas.h"
#include "hidenumeration.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"

#include "utilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMessageBox>
#include <QSignalSpy>

#include <functional>

namespace {
// Global because a Qt message handler is a plain function and cannot carry state of its own.
QStringList capturedLog;

// Does not pass the text on to the previous handler, so messages caught here are not printed.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedLog.append(text);
}

// Collects the log lines written while it lives.
struct LogCapture
{
    // Initialised by the very call that installs the new handler, since qInstallMessageHandler
    // returns the one it replaces. The lines stay readable after the capture ends, until the next
    // capture clears them.
    QtMessageHandler previous;
    LogCapture() : previous(qInstallMessageHandler(captureMessage)) { capturedLog.clear(); }
    ~LogCapture() { qInstallMessageHandler(previous); }
};

// Builds one entry of a listing in the form the connection reads: numbers stay JSON numbers, not
// hex text.
QJsonObject hidInterface(int vid, int pid, const QString &serial, int usagePage, int usage)
{
    return {{"VID", vid}, {"PID", pid}, {"SerialNumber", serial}, {"UsagePage", usagePage}, {"Usage", usage}};
}

// Records every call the connection makes on the canvas.
class FakeCanvas : public DeviceConnectionCanvas
{
public:
    QStringList calls;
    // Null until a test sets it, which stands for no device being displayed. As a QPointer it also
    // becomes null when the view is destroyed.
    QPointer<OVDeviceDisplayWidget> currentView;
    // Runs inside onDeviceConnected, while the connection is still in the middle of its connect
    // call. That is the moment a nested request has to be tried.
    std::function<void()> duringConnect;

    void onDeviceConnected(int vid, int pid, const QString &serial, int usagePage, int usage, int reportId) override
    {
        // Vendor and product are written in hex without padding, the rest in decimal: 0x0001
        // becomes "1" and usage page 0xFFA0 becomes "65440". Expected strings have to follow the
        // same mix.
        calls.append(QStringLiteral("connect %1:%2:%3 %4/%5/%6")
                         .arg(vid, 0, 16).arg(pid, 0, 16).arg(serial).arg(usagePage).arg(usage).arg(reportId));
        // The call is recorded first, so a nested connect that got through would show up as a
        // second entry after this one.
        if (duringConnect)
            duringConnect();
    }
    void onLampDeviceConnected(int vid, int pid, const QString &serial) override
    {
        calls.append(QStringLiteral("lamp connect %1:%2:%3").arg(vid, 0, 16).arg(pid, 0, 16).arg(serial));
    }
    void onDeviceDisconnected(int vid, int pid, const QString &serial) override
    {
        calls.append(QStringLiteral("disconnect %1:%2:%3").arg(vid, 0, 16).arg(pid, 0, 16).arg(serial));
    }
    void onLampDeviceDisconnected(int vid, int pid, const QString &serial) override
    {
        calls.append(QStringLiteral("lamp disconnect %1:%2:%3").arg(vid, 0, 16).arg(pid, 0, 16).arg(serial));
    }
    QPointer<OVDeviceDisplayWidget> getCurrentDisplayWidget() override { return currentView; }
    void closeAllDeviceConnected() override { calls.append("closeAll"); }
    void onLockScreen() override { calls.append("lock"); }
    void onLockScreen_SendScreenOffPack() override { calls.append("lock screen off"); }
    void onLockScreen_noSendScreenOffPack() override { calls.append("lock no screen off"); }
    void updatecurrentDisplayWidget() override { calls.append("redraw"); }
};

// Member order matters: the connection keeps a function that reads present and sweeps and holds a
// pointer to the canvas, so it is declared last, built after them and destroyed before them.
struct Fixture
{
    FakeCanvas canvas;
    QJsonArray present{hidInterface(0x6603, 0x1014, "SN1", 0xFFA0, 1)};
    // Tells "listed and found nothing" apart from "did not list at all", which the canvas calls
    // alone cannot show.
    int sweeps = 0;
    // The list is read afresh at each sweep, so a test may change present at any time before the
    // sweep it is meant for.
    DeviceConnection connection{&canvas, [this] {
                                    ++sweeps;
                                    return present;
                                }};
};

// What the canvas records for the fixture's default interface: 0xFFA0 is 65440, then usage 1 and
// report id 0.
const QString tavrikConnect = "connect 6603:1014:SN1 65440/1/0";

// Hidden boxes are skipped, so one that was closed but not yet deleted does not count. Returns
// null when no message box is on screen.
QMessageBox *shownBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Asks for visibility relative to the box, which leaves out buttons hidden on purpose whether or
// not the box itself is on screen.
QStringList visibleButtons(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->buttons()) {
        if (button->isVisibleTo(box))
            texts.append(button->text());
    }
    return texts;
}
}

class TestDeviceConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The edition the other tests rely on; the regional tests switch it for a while and set it
        // back to this value.
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
    }

    void sweepConnectsVendorInterfacesAndLogs()
    {
        Fixture f;
        // Four interfaces, one of which may connect: the second has the same ids and serial as the
        // first but usage page 1 and usage 6, and the last two have ids of no known model.
        f.present = {hidInterface(0x6603, 0x1014, "SN1", 0xFFA0, 1), hidInterface(0x6603, 0x1014, "SN1", 0x01, 6),
                     hidInterface(0x046d, 0xc52b, "", 0xFFA0, 1), hidInterface(0x1234, 0x0001, "X", 0x0C, 1)};
        QSignalSpy unlocked(&f.connection, &DeviceConnection::sigUnLockScreen);
        QSignalSpy debug(&f.connection, &DeviceConnection::sigDebugLog);
        LogCapture log;
        f.connection.connectToDevices();
        QCOMPARE(f.canvas.calls, QStringList{tavrikConnect});
        // One unlock signal although two interfaces of the device are listed.
        QCOMPARE(unlocked.count(), 1);
        QCOMPARE(unlocked[0], (QVariantList{"Orvane[TavrikSV3]", "SN1"}));
        QCOMPARE(capturedLog.value(0), QString("Connect to devices..."));
        QCOMPARE(capturedLog.value(1), QString("Devices number: 4"));
        // Only the start is compared, because the measured time differs from run to run.
        QVERIFY(capturedLog.value(2).startsWith("Elapsed time: "));
        QCOMPARE(capturedLog.value(3), QString("connected device vid 6603 pid 1014 tmpUsage  1 tmpUsagePage 65440 0"));
        // The same ids as in the line before, now in decimal: 0x6603 is 26115 and 0x1014 is 4116.
        QCOMPARE(capturedLog.value(4), QString("tmpVid  : 26115  tmpPid: 4116  tmpSerialNumber  SN1   -----"));
        // Searched for instead of indexed, so the number of lines logged while the first interface
        // connects does not matter here.
        QVERIFY(capturedLog.contains("connected device vid 6603 pid 1014 tmpUsage  6 tmpUsagePage 1 1"));
        QCOMPARE(debug[1][0].toString(), QString("vid: 0x6603 pid: 0x1014 serialNumber: SN1"));
    }

    // The program's own enumeration (hidapi's listing, here a fake one) reaches the canvas: the
    // vendor interface of a known model connects, its keyboard interface and an unknown device do not.
    void realEnumerationSweeps()
    {
        // The value-initialised entries start with null next pointers, so the third one ends the
        // chain without further work. The vector must not grow after the entries are linked, or
        // the pointers would dangle.
        std::vector<hid_device_info> listing(3, hid_device_info{});
        const auto fill = [](hid_device_info &info, unsigned short vid, unsigned short pid, const wchar_t *serial,
                             unsigned short usagePage, unsigned short usage) {
            info.vendor_id = vid;
            info.product_id = pid;
            // hidapi declares the serial as a pointer to non-const text; the literals are not
            // written to and outlive the list.
            info.serial_number = const_cast<wchar_t *>(serial);
            info.usage_page = usagePage;
            info.usage = usage;
        };
        fill(listing[0], 0x046d, 0xc52b, L"", 0xFFA0, 1);
        fill(listing[1], 0x6603, 0x1014, L"SN1", 0x01, 6);
        fill(listing[2], 0x6603, 0x1014, L"SN1", 0xFFA0, 1);
        listing[0].next = &listing[1];
        listing[1].next = &listing[2];
        bool present = true;
        // The free function does nothing because the vector owns the entries. Both present and
        // listing are captured by reference, so these functions must be replaced before the test's
        // locals go away.
        HidEnumeration::setFunctions([&](unsigned short, unsigned short) { return present ? &listing[0] : nullptr; },
                                     [](hid_device_info *) {});
        FakeCanvas canvas;
        // No listing function is passed, which makes the connection use its own enumeration.
        DeviceConnection connection(&canvas);
        LogCapture log;
        connection.connectToDevices();
        QCOMPARE(canvas.calls, QStringList{tavrikConnect});
        QCOMPARE(capturedLog.value(1), QString("Devices number: 3"));

        // A null list is how hidapi reports that nothing was found. The sweep must cope with it
        // and make no canvas call.
        present = false;
        canvas.calls.clear();
        connection.connectToDevices();
        QVERIFY(canvas.calls.isEmpty());
        HidEnumeration::setFunctions({}, {});
    }

    void reentrantConnectIsRefused()
    {
        Fixture f;
        // Asks for the same device again from within the canvas callback of the first request.
        f.canvas.duringConnect = [&f] { f.connection.connectToDevice(0x6603, 0x1014, "SN1"); };
        LogCapture log;
        f.connection.connectToDevice(0x6603, 0x1014, "SN1");
        QCOMPARE(f.canvas.calls, QStringList{tavrikConnect});
        QVERIFY(capturedLog.contains("ignoring a re-entrant device connection request 26115:4116:SN1"));
        // With the hook gone the same request must work again, which shows that the guard is
        // released when the outer call returns. The two entries are the outer call and this one;
        // the nested one added nothing.
        f.canvas.duringConnect = nullptr;
        f.connection.connectToDevice(0x6603, 0x1014, "SN1");
        QCOMPARE(f.canvas.calls.size(), 2);
    }

    void addedDeviceConnectsOneSecondLater()
    {
        Fixture f;
        QElapsedTimer elapsed;
        elapsed.start();
        f.connection.onDeviceAdded(0x6603, 0x1014, "SN1");
        // An unknown model announced right after the known one; it must neither replace the
        // pending connect nor cause one of its own.
        f.connection.onDeviceAdded(0x1234, 0x5678, "other");
        QTest::qWait(900);
        QVERIFY(f.canvas.calls.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(f.canvas.calls, QStringList{tavrikConnect}, 2000);
        // Leaves 5 ms of slack below the full second for timer rounding.
        QVERIFY(elapsed.elapsed() >= 995);
        // Gives a late second connect time to appear before the count is checked.
        QTest::qWait(200);
        QCOMPARE(f.canvas.calls.size(), 1);
    }

    void lockedScreenConnectsNothingUntilUnlock()
    {
        Fixture f;
        QSignalSpy reload(&f.connection, &DeviceConnection::sigReloadPlugins);
        // Under the lock, the full sweep, the single connect and the plug-in event must each be
        // dropped, and no listing may be taken either.
        f.connection.setScreenLockState(true);
        f.connection.connectToDevices();
        f.connection.connectToDevice(0x6603, 0x1014, "SN1");
        f.connection.handlingDeviceUnplugEvent(0x6603, 0x1014, "SN1", true);
        QCOMPARE(f.sweeps, 0);
        QVERIFY(f.canvas.calls.isEmpty());
        f.connection.onScreenUnlocked();
        // The flag clears within the call itself, while the sweep that follows is delayed: none
        // after 1300 ms, then a connect within the next two seconds.
        QVERIFY(!f.connection.isScreenLock());
        QTest::qWait(1300);
        QCOMPARE(f.sweeps, 0);
        QTRY_COMPARE_WITH_TIMEOUT(f.canvas.calls, QStringList{tavrikConnect}, 2000);
        QCOMPARE(reload.count(), 1);
    }

    void unplugEvents_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("pluggedIn");
        QTest::addColumn<QStringList>("calls");
        // An ampersand in the serial makes the connect use an empty serial, hence nothing between
        // the second colon and the space. The next row shows that a disconnect passes the serial
        // on unchanged.
        QTest::newRow("plugged, & in serial") << 0x1014 << "A&B" << true << QStringList{"connect 6603:1014: 65440/1/0"};
        QTest::newRow("unplugged, & kept") << 0x1014 << "A&B" << false << QStringList{"disconnect 6603:1014:A&B"};
        // Product 0x0001 takes the lamp callbacks in place of the ordinary ones, and appears as
        // "1" because the canvas does not pad.
        QTest::newRow("lamp unplugged") << 0x0001 << "L1" << false << QStringList{"lamp disconnect 6603:1:L1"};
        QTest::newRow("lamp plugged") << 0x0001 << "L1" << true << QStringList{"lamp connect 6603:1:L1"};
        QTest::newRow("unknown model") << 0x7777 << "U" << true << QStringList{};
    }

    void unplugEvents()
    {
        QFETCH(int, pid);
        QFETCH(QString, serial);
        QFETCH(bool, pluggedIn);
        QFETCH(QStringList, calls);
        Fixture f;
        QSignalSpy debug(&f.connection, &DeviceConnection::sigDebugLog);
        f.connection.handlingDeviceUnplugEvent(0x6603, pid, serial, pluggedIn);
        QCOMPARE(f.canvas.calls, calls);
        // The event is logged for the unknown model too, although no canvas call follows.
        QVERIFY(debug[0][0].toString().startsWith(pluggedIn ? "[Device plugged in] vid: 0x6603" : "[Device unplugged] vid: 0x6603"));
    }

    void removalUpdatesTheTitleOfTheDisplayedDeviceOnly()
    {
        // Set before the view is made, so that opening its device needs no hardware.
        OVDevice::setBackendFactory([] { return std::make_unique<RecordingDeviceBackend>(); });
        Fixture f;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0);
        QSignalSpy title(&f.connection, &DeviceConnection::sigUpdateTitleDisplay);
        // Three removals in turn: no view at all, a view showing another serial, and a view
        // showing the removed device. Only the last may emit the title signal.
        f.connection.disconnectFromDevice(0x6603, 0x1014, "SN2");
        QCOMPARE(title.count(), 0);
        f.canvas.currentView = &view;
        f.connection.disconnectFromDevice(0x6603, 0x1014, "SN2");
        QCOMPARE(title.count(), 0);
        f.connection.disconnectFromDevice(0x6603, 0x1014, "SN1");
        QCOMPARE(title.count(), 1);
        QCOMPARE(title[0][0].value<QPointer<OVDevice>>(), view.getCurrentDevice());
        // The canvas hears of each removal, whether or not the title changes.
        QCOMPARE(f.canvas.calls.size(), 3);
        OVDevice::setBackendFactory({});
    }

    void regionalCheck_data()
    {
        QTest::addColumn<QString>("buildEdition");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QStringList>("buttons"); // empty: connected without a box
        QTest::addColumn<QString>("region"); // without a box: the model the connect step found
        QTest::newRow("edition without the check") << "HEMBRAST" << 2 << 0x0300 << 0x1020 << QStringList{} << "UnknownDevice";
        // The languages are numbers: going by the row names, 1 is Traditional Chinese, 2 English
        // and 9 Russian. A device matching the chosen language passes, so the same ids give no box
        // with 9 and a box with 2.
        QTest::newRow("Russian device, Russian language") << "ORVANE_KELVORN_zh_CN" << 9 << 0x0300 << 0x1020
                                                          << QStringList{} << "UnknownDevice";
        QTest::newRow("Russian device, English language")
            << "ORVANE_KELVORN_zh_CN" << 2 << 0x0300 << 0x1020 << QStringList{"Switch to Russian", "Exit"} << "Russian";
        QTest::newRow("pair taken out of every set") << "ORVANE_KELVORN_zh_CN" << 2 << 0x5548 << 0x6672
                                                     << QStringList{} << "UnknownDevice";
        QTest::newRow("Chinese device, Traditional Chinese") << "ORVANE_KELVORN_zh_CN" << 1 << 0x6602 << 0x1000
                                                             << QStringList{} << "UnknownDevice";
        QTest::newRow("Chinese device, English") << "ORVANE_KELVORN_zh_CN" << 2 << 0x6602 << 0x1000
                                                 << QStringList{"Switch to Chinese", "Exit"} << "Chinese";
        QTest::newRow("edition without the check, a model it drives")
            << "HEMBRAST" << 2 << 0x6603 << 0x1014 << QStringList{} << "Orvane[TavrikSV3]";
        QTest::newRow("edition without Russian offers no switch") << "ORVANE" << 1 << 0x0300 << 0x1020
                                                                  << QStringList{"Exit"} << "Russian";
    }

    void regionalCheck()
    {
        QFETCH(QString, buildEdition);
        QFETCH(int, language);
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(QStringList, buttons);
        QFETCH(QString, region);
        // Edition and language must be in place before the connect, as the check depends on both.
        OVCoreConfiguration::setBuildEdition(buildEdition);
        Utilities::saveLanguage(language);
        Fixture f;
        QSignalSpy debug(&f.connection, &DeviceConnection::sigDebugLog);
        f.connection.connectToDevice(vid, pid, "R1");
        // The box does not block: connectToDevice has already returned while it is on screen, so
        // the test can inspect it here.
        QMessageBox *box = shownBox();
        // Put back before the first check, because a failing QVERIFY or QCOMPARE returns from the
        // function at once.
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        if (buttons.isEmpty()) {
            QVERIFY(!box);
            // Past the check the connect step runs: the canvas opens a model the edition drives, and
            // nothing for one it does not.
            const QString address = QStringLiteral("vid: 0x%1 pid: 0x%2 serialNumber: R1")
                                        .arg(vid, 4, 16, QChar('0')).arg(pid, 4, 16, QChar('0'));
            // The address is padded to four digits here, 0x0300 and not 0x300, unlike the canvas
            // text. Reading through value() turns a missing signal into a failed comparison
            // instead of an out-of-range access.
            QCOMPARE(debug.value(1).value(0).toString(), address + " device: " + region);
            const QStringList connects = region == "UnknownDevice"
                ? QStringList{}
                : QStringList{QStringLiteral("connect %1:%2:R1 65440/1/0").arg(vid, 0, 16).arg(pid, 0, 16)};
            QCOMPARE(f.canvas.calls, connects);
            return;
        }
        QVERIFY(box);
        QVERIFY(f.canvas.calls.isEmpty());
        // No debug signal yet, so the check stops the request ahead of the connect step that emits
        // it.
        QCOMPARE(debug.count(), 0);
        QCOMPARE(visibleButtons(box), buttons);
        QVERIFY(box->text().startsWith(QStringLiteral("This device is %1 version（Sales in ").arg(region)));
        // Closed so that shownBox() in the next row cannot find this box.
        box->close();
        QVERIFY(!shownBox());
    }

    void regionalButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QVariantList>("quit");
        QTest::addColumn<int>("savedLanguage");
        // The signal's argument tells the two ways out apart: true after a switch, which also
        // saves language 9, and false for a plain exit, which leaves the saved 2 alone.
        QTest::newRow("switch") << "Switch to Russian" << QVariantList{true} << 9;
        QTest::newRow("exit") << "Exit" << QVariantList{false} << 2;
    }

    void regionalButtons()
    {
        QFETCH(QString, button);
        QFETCH(QVariantList, quit);
        QFETCH(int, savedLanguage);
        OVCoreConfiguration::setBuildEdition("ORVANE_KELVORN_zh_CN");
        // English with a Russian device under this edition is the combination that brings up the
        // box with both buttons.
        Utilities::saveLanguage(2);
        Fixture f;
        QSignalSpy quits(&f.connection, &DeviceConnection::sigQuit);
        f.connection.connectToDevice(0x0300, 0x1020, "R1");
        QMessageBox *box = shownBox();
        QVERIFY(box);
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == button)
                candidate->click();
        }
        QCOMPARE(quits.count(), 1);
        QCOMPARE(quits[0], quit);
        QCOMPARE(Utilities::getLanguage("KELVORN"), savedLanguage);
        // After a switch the restart is pending and no device connects any more.
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        // The edition was changed first so that the regional check cannot be what stops this
        // connect. After "Exit" it goes through and gives one call; after a switch it gives none.
        f.connection.connectToDevice(0x6603, 0x1014, "SN1");
        QCOMPARE(f.canvas.calls.size(), button == "Exit" ? 1 : 0);
    }

    void disconnectAll_data()
    {
        // Selects the method under test: 0 the plain one, 1 the one that sends the screen-off
        // pack, 2 the one that does not.
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("screenLock");
        QTest::addColumn<bool>("asleep");
        QTest::addColumn<QString>("call");
        QTest::newRow("plain, lock") << 0 << true << false << "lock";
        QTest::newRow("plain, no lock") << 0 << false << false << "closeAll";
        QTest::newRow("screen off, lock") << 1 << true << false << "lock screen off";
        // Differs from the row above only in the sleep state, which turns the lock into a plain
        // close of the devices.
        QTest::newRow("screen off, lock while asleep") << 1 << true << true << "closeAll";
        QTest::newRow("no screen off, lock") << 2 << true << false << "lock no screen off";
        QTest::newRow("no screen off, no lock") << 2 << false << false << "closeAll";
    }

    void disconnectAll()
    {
        QFETCH(int, operation);
        QFETCH(bool, screenLock);
        QFETCH(bool, asleep);
        QFETCH(QString, call);
        Fixture f;
        // Has to come before the disconnect, which reads the state when it is called.
        f.connection.setComputerSleepState(asleep);
        QSignalSpy title(&f.connection, &DeviceConnection::sigUpdateTitleDisplay);
        if (operation == 0)
            f.connection.disconnectFromDevices(screenLock);
        else if (operation == 1)
            f.connection.disconnectFromDevices_SendScreenOffPack(screenLock);
        else
            f.connection.disconnectFromDevices_noSendScreenOffPack(screenLock);
        QCOMPARE(f.canvas.calls, QStringList{call});
        // Disconnecting everything leaves the title alone, unlike the removal of the displayed
        // device.
        QCOMPARE(title.count(), 0);
    }
};

ORVANE_TEST_MAIN(TestDeviceConnection)
#include "tst_deviceconnection.moc"
