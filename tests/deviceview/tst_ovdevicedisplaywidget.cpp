/*
 * Runs the device view against a back end that records, and compares the steps and packets it
 * receives with lists given per model. The usual course is a RecordingFactory, then a view,
 * initWidget and openDevice; many tests then clear the record, so that what opening sent does not
 * mix with the action under test. The factory has to come before the view, because the view
 * already has a device when its constructor returns. One test uses a fake HID bus instead, to see
 * the reports that are written. The rest cover what needs no packets: layout helpers, painting,
 * hiding and showing, key animations and the arrow buttons' tool tips.
 */
#include "actiondata.h"
#include "configfile.h"
#include "devicehandoverlock.h"
#include "fakehidbus.h"
#include "immediatetooltipbutton.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "recordingdevicebackend.h"
#include "testenvironment.h"
#include "testfiles.h"
#include "utilities.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using Step = OVDeviceStep;

namespace {
// Every device object made while it lives records into a RecordingDeviceBackend.
struct RecordingFactory
{
    // Points at the back end made last and does not own it. It is null until a device object is
    // made, and moves on when another one is.
    RecordingDeviceBackend *backend = nullptr;
    RecordingFactory()
    {
        OVDevice::setBackendFactory([this] {
            auto made = std::make_unique<RecordingDeviceBackend>();
            // The address is noted before the unique_ptr is handed over, as there is no other way
            // back to the object afterwards.
            backend = made.get();
            return made;
        });
    }
    // The installed lambda holds a pointer to this object, so it is taken out before the object
    // goes. A factory declared before the view is also destroyed after it.
    ~RecordingFactory() { OVDevice::setBackendFactory({}); }
};

// Drops the values of the steps and keeps their order, for tests that compare the sequence alone.
QList<Step> stepKinds(const RecordingDeviceBackend &backend)
{
    QList<Step> kinds;
    for (const auto &step : backend.steps())
        kinds.append(step.step);
    return kinds;
}

QString linkLossLog()
{
    return QString::fromUtf8(readFile(TestEnvironment::instance().appData() + "/linkloss/loss.txt"));
}
}

class TestOVDeviceDisplayWidget : public QObject
{
    Q_OBJECT

private slots:
    void openSendsTheQucmdPacket_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<int>("connectMethod");
        // The connect method depends on the vendor and product id together: 6603:1021 and
        // 5548:1037 give 2, while 5548:6667 shares a vendor with one of them and gives 1.
        QTest::newRow("ordinary") << 0x6603 << 0x1014 << 1;
        QTest::newRow("6603:1021") << 0x6603 << 0x1021 << 2;
        QTest::newRow("5548:1037") << 0x5548 << 0x1037 << 2;
        QTest::newRow("5548:6667") << 0x5548 << 0x6667 << 1;
    }

    void openSendsTheQucmdPacket()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(int, connectMethod);
        // Both settings are fixed before the open, so that the byte-for-byte comparison below does
        // not depend on values stored earlier.
        Utilities::setLightControlMode(0);
        Utilities::setEnableVibration(false);
        RecordingFactory factory;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        QSignalSpy started(&view, &OVDeviceDisplayWidget::sigWriteThreadHasStarted);
        const QPointer<OVDevice> device = view.openDevice(vid, pid, "SN1", 0xFFA0, 1, 4);
        QVERIFY(device && device->isHidDeviceOpen());
        QCOMPARE(started.count(), 1);
        QCOMPARE(factory.backend->address().connectMethod, connectMethod);
        QCOMPARE(factory.backend->address().reportId, 4);
        QCOMPARE(factory.backend->records().size(), 1);
        // The hex part is 16 bytes, beginning with the text CRT, two zeros and QUCMD. With 48
        // zeros behind it the packet is 64 bytes long.
        const QByteArray expected = QByteArray::fromHex("4352540000515543 4D44 1111 00FF 0011") + QByteArray(48, '\0');
        QCOMPARE(factory.backend->records()[0].type, 15);
        // Comparing hex text makes a failure show the bytes that differ.
        QCOMPARE(factory.backend->records()[0].payload.toHex(' '), expected.toHex(' '));
        // An open device is not enough for sending. In the mode check test below, it is the first
        // refresh that allows it.
        QVERIFY(!view.canSendData());
    }

    // Opening gives the device its stored brightness and screen-off time, a keyboard's screen-off
    // time being 0 and kept so; a magnetic-key device is told its key sensitivity after QUCMD.
    void openSetsUpTheFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("screenOff");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("keyboard") << "SibrowPro" << 0 << QByteArray();
        // The length is given because the data contains zero bytes; without it the array would end
        // after CRT. Three letters, two zeros, SENS and two more bytes make 11.
        QTest::newRow("magnetic keys") << "Pestow" << 600 << QByteArray("CRT\0\0SENS\0\x04", 11);
        QTest::newRow("key-pad") << "Orvane[TavrikSV3]" << 600 << QByteArray();
    }

    void openSetsUpTheFamily()
    {
        QFETCH(QString, model);
        QFETCH(int, screenOff);
        QFETCH(QByteArray, second);
        // The rows all start from a stored 600, so the keyboard's 0 can only come from opening it.
        Utilities::saveScreenOffTime(model, 600, "SN-F");
        Utilities::setSensitivityValue(model, "SN-F", 3);
        Utilities::saveDeviceBrightness(model, 35, "SN-F");
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, "SN-F");
        view.initWidget(view.getCurrentDeviceUUID());
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN-F", 0xFFA0, 1, 4));
        // For the keyboard, opening also replaces the stored value, so the 600 does not come back
        // later.
        QCOMPARE(Utilities::getScreenOffTime(model, "SN-F"), qint64(model == "SibrowPro" ? 0 : 600));
        QList<int> screenOffSteps;
        QList<int> brightnessSteps;
        // The two kinds are gathered apart because their order is not fixed here. The comparisons
        // below still require exactly one step of each kind.
        for (const auto &step : factory.backend->steps()) {
            if (step.step == Step::ScreenOffTime)
                screenOffSteps.append(step.value);
            if (step.step == Step::Brightness)
                brightnessSteps.append(step.value);
        }
        QCOMPARE(screenOffSteps, QList<int>{screenOff});
        QCOMPARE(brightnessSteps, QList<int>{35});
        const QList<ImageStruct> records = factory.backend->records();
        QCOMPARE(records.size(), second.isEmpty() ? 1 : 2);
        // The QUCMD packet has to be the first record, whichever family the model belongs to.
        QVERIFY(records.first().payload.startsWith(QByteArray("CRT\0\0QUCMD", 10)));
        if (!second.isEmpty()) {
            // Just the first 11 bytes are compared, and the length shows that the packet is filled
            // up to 64.
            QCOMPARE(records.at(1).payload.left(second.size()), second);
            QCOMPARE(records.at(1).payload.size(), 64);
        }
    }

    // Every view has a hidden key on its device, outside the grid and sending no picture, that follows
    // the view's device object.
    void transferKeyIsAHiddenKeyOutsideTheGrid()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN-T");
        // The key is there before initWidget is called, and already has the view's device.
        OVActionCanvasLabel *key = view.getTransferActionLabel();
        QVERIFY(key);
        QCOMPARE(key->parent(), &view);
        QCOMPARE(key->getCurrentDevice(), view.getCurrentDevice().data());
        view.initWidget(view.getCurrentDeviceUUID());
        view.show();
        // isHidden() reports a widget's own hidden state, so this holds because of the key itself
        // and not because a parent is out of sight.
        QVERIFY(key->isHidden());
        QCOMPARE(key->getActionSendImageState(), OVActionCanvasLabel::ScreenOnly);
        QVERIFY(!view.getActionCanvasLabelList().isEmpty());
        QVERIFY(!view.getActionCanvasLabelList().contains(key));
        // Setting up the grid does not replace the key: a pointer fetched earlier stays good.
        QCOMPARE(view.getTransferActionLabel(), key);

        OVDevice *other = view.createDevicePtr();
        QVERIFY(view.setCurrentDevice(other));
        // Changing the view's device moves the key along; otherwise it would go on working with
        // the old one.
        QCOMPARE(key->getCurrentDevice(), other);
    }

    void failedOpenSendsNothing()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        // The view has made its device by now, so the back end exists and can be told to fail
        // before openDevice reaches it.
        factory.backend->setFailOpen(true);
        // The result is a device even though its connection failed, so a caller has to ask
        // isHidDeviceOpen() to learn whether the open worked. Closing such a device still reports
        // success.
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0));
        QVERIFY(factory.backend->records().isEmpty());
        QVERIFY(view.closeDevice());
    }

    void wholeDisplayFollowsTheModelGroup_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QList<Step>>("first");
        QTest::addColumn<QList<Step>>("second");
        const QList<Step> twoClearsRefresh{Step::ClearWholeScreen, Step::ClearWholeScreen, Step::Refresh};
        // The mode change is sent with the first refresh alone. The first list has four steps, the
        // second the same without the leading ModeChanged.
        QTest::newRow("mode check") << "VizezoV3"
                                    << (QList<Step>{Step::ModeChanged} + twoClearsRefresh) << twoClearsRefresh;
        // The trailing space belongs to the model name in this row.
        QTest::newRow("always refresh, six keys") << "Qeltra-Luntra " << twoClearsRefresh << twoClearsRefresh;
        const QList<Step> keyboard{Step::ClearWholeScreen, Step::Refresh, Step::Refresh};
        // This keyboard is cleared once and refreshed twice, where the key-pads above are cleared
        // twice and refreshed once.
        QTest::newRow("keyboard, always refresh") << "SibrowPro" << keyboard << keyboard;
        const QList<Step> keyboardEU{Step::ClearWholeScreen, Step::Refresh};
        QTest::newRow("keyboard, no USB flag") << "SibrowProEU" << keyboardEU << keyboardEU;
        const QList<Step> twoClears{Step::ClearWholeScreen, Step::ClearWholeScreen};
        QTest::newRow("no group, no images") << "SomeOtherModel" << twoClears << twoClears;
    }

    void wholeDisplayFollowsTheModelGroup()
    {
        QFETCH(QString, model);
        QFETCH(QList<Step>, first);
        QFETCH(QList<Step>, second);
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        QSignalSpy log(&view, &OVDeviceDisplayWidget::sigPrintLog);
        view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0);
        // Removes what opening recorded, so the list compared next holds the steps of this
        // refresh.
        factory.backend->clear();
        view.refreshDisplay();
        QCOMPARE(stepKinds(*factory.backend), first);
        QCOMPARE(log.count(), 3);
        QCOMPARE(log[2][0].toString(), QString("beginOut"));
        factory.backend->clear();
        view.refreshDisplay();
        QCOMPARE(stepKinds(*factory.backend), second);
        // Succeeds only if the refresh has let go of the lock. It has to be released again at
        // once, because the lock is shared by the views of later tests, whose refresh would
        // otherwise wait for good.
        QVERIFY(OVDeviceDisplayWidget::deviceSendLock().tryLock());
        OVDeviceDisplayWidget::deviceSendLock().unlock();
    }

    // The view's refresh and the keys' hand-overs wait on one lock, as docs/development.md says of
    // the door a key's picture takes.
    void refreshAndKeysShareOneLock()
    {
        // The addresses are compared, as two locks of the same kind would not keep a refresh and a
        // key's picture apart.
        QCOMPARE(&OVDeviceDisplayWidget::deviceSendLock(), &deviceHandOverLock());
        // The test reads the page itself, so the quoted wording there has to change together with
        // the code and this test.
        const QString page = QString::fromUtf8(readFile(QStringLiteral(ORVANE_TEST_SOURCE_DIR "/../docs/development.md")));
        const qsizetype door = page.indexOf(QStringLiteral("`KeyHandOver::toDevice` alone"));
        QVERIFY2(door >= 0, "docs/development.md names no door of a key's picture");
        // The item runs from the phrase to the next blank line. simplified() turns line breaks
        // into single spaces, so a sentence wrapped in the page is still found.
        const QString item = page.mid(door, page.indexOf(QStringLiteral("\n\n"), door) - door).simplified();
        QVERIFY2(item.contains(QStringLiteral("`OVDeviceDisplayWidget::deviceSendLock()` returns `deviceHandOverLock()`")),
                 qPrintable(item));
        QVERIFY2(!item.contains(QStringLiteral("refresh without")), qPrintable(item));
    }

    void modeCheckModelMaySendAfterTheFirstRefresh()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("VizezoV3", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        QVERIFY(!view.canSendData());
        // The device was not opened, yet the refresh lifts the bar on sending. The empty step list
        // shows that the back end was left alone all the same.
        view.refreshDisplay();
        QVERIFY(view.canSendData());
        QCOMPARE(factory.backend->steps().size(), 0);
    }

    void closedDeviceIsNeverTouched()
    {
        RecordingFactory factory;
        // This model gets sleep and wake packets once its device is open, so the silence below is
        // due to the closed device and not to the model.
        OVDeviceDisplayWidget view("VizezoV3", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        view.refreshDisplay();
        view.sendKeyBoardWakeUp();
        view.sendKeyBoardSleep();
        QVERIFY(factory.backend->steps().isEmpty());
        QVERIFY(factory.backend->records().isEmpty());
    }

    void disconnectsAreLoggedAndReported()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("VizezoV3", "SN7");
        view.initWidget(view.getCurrentDeviceUUID());
        QSignalSpy closed(&view, &OVDeviceDisplayWidget::sigClosedHidDeviceConnection);
        const QPointer<OVDevice> device = view.openDevice(0x6603, 0x1014, "SN7", 0xFFA0, 1, 0);
        // Stands for a device that is pulled out: the back end reports the failure without any
        // call to closeDevice.
        factory.backend->failConnection("device removed");
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed[0][0].value<QPointer<OVDevice>>(), device);
        // The log is searched and not compared as a whole, since it may hold lines from other
        // losses.
        QVERIFY(linkLossLog().contains("[UNEXPECTED] uuid: VizezoV3 serialNumber: SN7 error: device removed\n"));

        // The same view can open its device again after a loss.
        view.openDevice(0x6603, 0x1014, "SN7", 0xFFA0, 1, 0);
        factory.backend->clear();
        QVERIFY(view.closeDevice());
        // An orderly close first stops the output and then turns the screen off.
        QCOMPARE(stepKinds(*factory.backend), (QList<Step>{Step::StopOutput, Step::ScreenOff}));
        // The signal is sent for an orderly close as well; the log is what tells the two apart, by
        // its tag and the missing error text.
        QCOMPARE(closed.count(), 2);
        // The pattern is tied to the end of the text, so this line must be the last one written.
        QVERIFY(linkLossLog().contains(QRegularExpression("\\[NORMAL\\] uuid: VizezoV3 serialNumber: SN7\n$")));
    }

    void sleepAndWakePackets_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("packets");
        QTest::newRow("VizezoV3") << "VizezoV3" << true;
        QTest::newRow("keyboard") << "SibrowProWUS" << true;
        // Model names are matched character by character. The en dash here and the hyphen in the
        // next row look alike but are different names, and a change of letter case also loses the
        // packets.
        QTest::newRow("en dash") << "Yestrom–Harnvel" << true;
        QTest::newRow("hyphen") << "Yestrom-Harnvel" << false;
        QTest::newRow("letter case") << "vizezov3" << false;
    }

    void sleepAndWakePackets()
    {
        QFETCH(QString, model);
        QFETCH(bool, packets);
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0);
        factory.backend->clear();
        QCOMPARE(view.isCurrentSendWakeSleep(), packets);
        // The signal is emitted by hand in place of a device whose screen-off time has run out.
        emit view.getCurrentDevice()->sigTurnOffTheScreen();
        view.sendKeyBoardWakeUp();
        if (packets) {
            QCOMPARE(factory.backend->records().size(), 2);
            // The bytes spell CRT, two zeros, sleep and a closing zero, 11 in all; the wake packet
            // is 10. Unlike the QUCMD packet, they are recorded without filling up to 64.
            QCOMPARE(factory.backend->records()[0].payload.toHex(' '), QByteArray("43 52 54 00 00 73 6c 65 65 70 00"));
            QCOMPARE(factory.backend->records()[1].payload.toHex(' '), QByteArray("43 52 54 00 00 77 61 6b 65 00"));
            // The sleep packet takes the place of the screen-off step and does not come on top of
            // it.
            QVERIFY(factory.backend->steps().isEmpty());
        } else {
            QVERIFY(factory.backend->records().isEmpty());
            // Other models get the screen-off step for the signal, and the wake-up call sends them
            // nothing.
            QCOMPARE(stepKinds(*factory.backend), QList<Step>{Step::ScreenOff});
        }
    }

    // On the HID back end, a device left untouched for its screen-off time asks to turn its screen off:
    // the models of the sleep lists get the sleep packet, any other the device's own screen-off.
    void screenOffTimeSendsTheSleepPacket_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("key-pad with standby") << "VizezoV3" << QByteArray("CRT\0\0sleep\0", 11);
        QTest::newRow("any other model") << "TavrikV3" << QByteArray("CRT\0\0SCROFF", 11);
    }

    void screenOffTimeSendsTheSleepPacket()
    {
        QFETCH(QString, model);
        QFETCH(QByteArray, sent);
        FakeHidBus bus;
        FakeHidBus::Interface &pad = bus.add(0x5548, 0x1009, "SN-S");
        // Model and serial number are joined in the key, as in ScreenOffTime/VizezoV3SN-S. The
        // value has to be stored before the open, which is when the device is given its time.
        QVERIFY(ConfigFile::setValue("ScreenOffTime/" + model + "SN-S", 300));
        OVDeviceDisplayWidget view(model, "SN-S");
        view.initWidget(view.getCurrentDeviceUUID());
        view.openDevice(0x5548, 0x1009, "SN-S", 0xFFA0, 1, 0);
        QVERIFY(view.getCurrentDevice()->isHidDeviceOpen());
        const auto wasSent = [&] {
            const QList<QByteArray> reports = pad.writtenReports();
            // The packet is searched for within a report, so bytes before or after it do not
            // matter.
            return std::any_of(reports.cbegin(), reports.cend(), [&](const QByteArray &r) { return r.contains(sent); });
        };
        // The device has to sit idle until its time is up, so the written reports are polled for
        // up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(wasSent(), 10000);
    }

    void tooMuchDataDiscardsAndSendsTheDisplayAgain()
    {
        RecordingFactory factory;
        // A model without group or images, whose refresh is just two clears, which keeps the
        // expected list short.
        OVDeviceDisplayWidget view("SomeOtherModel", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0);
        factory.backend->clear();
        emit factory.backend->tooMuchDataWaiting();
        // The waiting data has to be discarded before the display is sent again, or the new
        // pictures would queue up behind the old.
        QTRY_COMPARE(stepKinds(*factory.backend),
                     (QList<Step>{Step::DiscardWaiting, Step::ClearWholeScreen, Step::ClearWholeScreen}));
    }

    void layoutHelpersReachNestedWidgets()
    {
        QWidget holder;
        auto *outer = new QVBoxLayout(&holder);
        auto *inner = new QHBoxLayout;
        auto *top = new QLabel("top");
        auto *nested = new QLabel("nested");
        outer->addWidget(top);
        outer->addLayout(inner);
        // A layout does not own its widgets: this label becomes a child of holder, even though its
        // place is in the inner layout.
        inner->addWidget(nested);
        holder.show();
        // Hiding goes through the widget and showing through the outer layout, so both ways have
        // to reach the nested label.
        OVDeviceDisplayWidget::hideAllWidgetsForWidget(&holder);
        QVERIFY(top->isHidden() && nested->isHidden());
        OVDeviceDisplayWidget::showAllWidgetsForLayout(outer);
        QVERIFY(!top->isHidden() && !nested->isHidden());
        // No layout or widget, or a widget without children: nothing changes.
        OVDeviceDisplayWidget::hideAllWidgetsForLayout(nullptr);
        OVDeviceDisplayWidget::showAllWidgetsForWidget(nullptr);
        top->hide();
        // The helper acts on what is inside the widget it is given, not on that widget. The label
        // has nothing inside and therefore stays hidden.
        OVDeviceDisplayWidget::showAllWidgetsForWidget(top);
        QVERIFY(top->isHidden());
        QVERIFY(!nested->isHidden());
    }

    void styleSheetBackgroundIsPaintedAndResizeReported()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("VizezoV3", "SN1");
        QSignalSpy resized(&view, &OVDeviceDisplayWidget::sizeChanged);
        // Qt does not draw a style sheet background for a plain QWidget subclass by itself; the
        // class has to paint it or ask for it. The pixel check below would fail otherwise.
        view.setStyleSheet("OVDeviceDisplayWidget { background-color: #ff0000; }");
        // Qt holds back the resize event of a hidden widget until it is shown, so the size is
        // reported once, after show().
        view.resize(80, 60);
        view.show();
        QTRY_COMPARE(resized.count(), 1);
        QCOMPARE(resized[0][0].toSize(), QSize(80, 60));
        QCOMPARE(view.grab().toImage().pixelColor(40, 30), QColor(255, 0, 0));
    }

    // The device-help button stands a little below the middle of the view; showing the view hides it.
    void helpButtonStandsBelowTheMiddle()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        auto *help = view.findChild<QPushButton *>(QStringLiteral("DeviceHelpButton"));
        QVERIFY(help);
        help->setFixedSize(200, 60);
        view.resize(800, 600);
        view.show();
        QTRY_COMPARE(view.size(), QSize(800, 600));
        // Across, the button is centred: (800 - 200) / 2 = 300. Centred downwards it would start
        // at (600 - 60) / 2 = 270; its top stands at 400, which is 130 lower.
        QCOMPARE(help->pos(), QPoint(300, 400));
        // The button is shown by hand before the view is hidden and again before it is shown, so
        // both events are seen to hide it.
        help->show();
        view.hide();
        QVERIFY(help->isHidden());
        help->show();
        view.show();
        QVERIFY(help->isHidden());
    }

    // A hidden view gives its keys back the controller their action was made for, and an action
    // trigger no running item, so that it shows again from the keys' own state.
    void hiddenViewRestoresItsKeys()
    {
        RecordingFactory factory;
        OVDeviceDisplayWidget view("Orvane[TavrikSV3]", "SN1");
        view.initWidget(view.getCurrentDeviceUUID());
        // The view has to be on screen first, because Qt sends no hide event to a widget that was
        // not shown.
        view.show();
        OVActionCanvasLabel *key = view.getActionCanvasLabelList().value(0);
        OVActionCanvasLabel *trigger = view.getActionCanvasLabelList().value(1);
        QVERIFY(key && trigger);
        // The two values differ on purpose, so that going back to the first one can be told from
        // leaving the controller alone.
        key->setSrcController("Keypad");
        key->setController("Knob");
        ActionData action = trigger->getActionData();
        action.UUID = "com.verrow.orvane.multiactions.ActionTrigger";
        trigger->setActionData(action, false);
        trigger->multiActionItemIndex = 1;
        view.hide();
        QCOMPARE(key->getController(), QString("Keypad"));
        // An index of -1 stands for no running item.
        QCOMPARE(trigger->multiActionItemIndex, -1);
    }

    void roundedCopyHasTransparentCorners()
    {
        QPixmap square(60, 60);
        square.fill(QColor(30, 150, 70));
        const QImage rounded = OVDeviceDisplayWidget::toRounded(square, 12).toImage();
        QCOMPARE(rounded.size(), QSize(60, 60));
        QCOMPARE(rounded.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(rounded.pixelColor(59, 59).alpha(), 0);
        QCOMPARE(rounded.pixelColor(30, 30), QColor(30, 150, 70));
        // The middle of the top edge lies outside the 12-pixel corners, which reach from 0 to 12
        // and from 48 to 60, so it stays opaque.
        QCOMPARE(rounded.pixelColor(30, 0).alpha(), 255);
    }

    // Starting or stopping every key's pictures belongs to the keyboard family: it shows the keys'
    // panel or its hint; on another model the keys' animations go on.
    void playImagesOnlyOnTheKeyboardFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("keyboard") << "SibrowPro" << true;
        QTest::newRow("another model") << "Orvane[TavrikSV3]" << false;
    }
    void playImagesOnlyOnTheKeyboardFamily()
    {
        QFETCH(QString, model);
        QFETCH(bool, keyboard);
        RecordingFactory factory;
        OVDeviceDisplayWidget view(model, "SN1");
        view.initWidget(model);
        QVERIFY(view.openDevice(0x6603, 0x1014, "SN1", 0xFFA0, 1, 0));
        view.show();
        OVActionCanvasLabel *key = view.getActionCanvasLabelList().value(0);
        QVERIFY(key);
        key->tryToStartMotionGraphMovie(QStringLiteral(
            "data:image/gif;base64,R0lGODlhCAAIAPEAANgAAPwAAAAAqgAA/yH/C05FVFNDQVBFMi4wAwEAAAAh+QQECgD/ACwAAAAACAAIAAACCYyPqQ"
            "frD0MzBQAh+QQECgD/ACwAAAAACAAIAAACCNSOqctsDWEBADs="));
        // Makes sure the animation is running, as otherwise its absence after the stop would prove
        // nothing.
        QVERIFY(key->isMotionGraph());
        view.startPlayImages(false);
        QCOMPARE(key->isMotionGraph(), !keyboard);
        auto *panel = view.findChild<QWidget *>(QStringLiteral("SibrowKeyPanel"));
        auto *hint = view.findChild<QLabel *>(QStringLiteral("SibrowHint"));
        QCOMPARE(panel != nullptr, keyboard);
        // On another model there is no panel, so the test ends before the pointers are used.
        if (!keyboard)
            return;
        // Stopping puts the hint in place of the panel, and starting swaps them back.
        QVERIFY(panel->isHidden() && !hint->isHidden());
        view.startPlayImages(true);
        QVERIFY(!panel->isHidden() && hint->isHidden());
    }

    void arrowToolTips_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<int>("buttonX");
        QTest::addColumn<QString>("key");
        // The text depends on side and switch together. TogglePage is expected when left goes with
        // on or right with off, ToggleScene for the two other pairs.
        QTest::newRow("left, toggle on") << true << true << 100 << "TogglePage";
        QTest::newRow("left at the edge") << true << false << 0 << "ToggleScene";
        QTest::newRow("right, toggle off") << false << false << 100 << "TogglePage";
        QTest::newRow("right at the edge") << false << true << 280 << "ToggleScene";
    }

    void arrowToolTips()
    {
        QFETCH(bool, left);
        QFETCH(bool, toggle);
        QFETCH(int, buttonX);
        QFETCH(QString, key);
        Utilities::setTeskarToggleSwitch(toggle);
        QWidget window;
        window.resize(400, 300);
        auto *grandparent = new QWidget(&window);
        // The offset of 50 makes window and button coordinates differ, so a tip placed without
        // converting them would be 50 pixels out. The area the tip must keep to runs from 50 to
        // 350.
        grandparent->setGeometry(50, 0, 300, 300);
        auto *parent = new QWidget(grandparent);
        parent->setGeometry(0, 0, 300, 300);
        auto *button = new ImmediateToolTipButton(left, parent);
        button->setGeometry(buttonX, 100, 20, 20);
        window.show();
        // The tip is looked up below the window and is there, hidden, before the mouse has entered
        // the button.
        QLabel *tip = window.findChild<QLabel *>();
        QVERIFY(tip && tip->isHidden());
        // The event is made by hand, so the test does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &enter);
        QVERIFY(tip->isVisible());
        // No language table is loaded here: the built-in texts.
        QCOMPARE(tip->text(), key == "TogglePage" ? QString("切换页码") : QString("切换场景"));
        // The tip's top is 32 pixels above the button's: 100 - 30 - 2 = 68.
        QCOMPARE(tip->y(), 100 - 30 - 2);
        const int buttonLeft = 50 + buttonX;
        if (left)
            QCOMPARE(tip->x(), buttonLeft - tip->width() < 50 ? 52 : buttonLeft - tip->width());
        else
            QCOMPARE(tip->x(), buttonLeft + 20 + tip->width() >= 350 ? 348 - tip->width() : buttonLeft + 20);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QVERIFY(tip->isHidden());
    }
};

ORVANE_TEST_MAIN(TestOVDeviceDisplayWidget)
#include "tst_ovdevicedisplaywidget.moc"
