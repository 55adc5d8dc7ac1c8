/*
 * Plays scripted uploads against the upload dialog and windows and checks both sides: what the
 * widgets show, and which steps and commands reached the recording backend. A script gives the
 * bar's maximum, the progress values and how the transfer ends, with "hold" leaving it running so
 * that a test can close the window midway. Progress arrives through the event loop, so tests bind
 * the device, show the window, start the upload and then wait with QTRY macros before they judge
 * the result. Closing during a transfer must record a stop, while closing after a success must
 * record none.
 */
#include "mediafixture.h"
#include "ovdasvinscreensaverupdatewindow.h"
#include "ovgifdisplayupdatewindow.h"
#include "ovscreensaverupdatewindow.h"
#include "ovuploaddialog.h"
#include "testenvironment.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {
// The smallest record these tests need. The payload isn't a real picture, as the scripted backend
// decides the progress and the outcome.
ImageStruct media()
{
    ImageStruct record;
    record.type = ImageStruct::ScreensaverPicture;
    record.payload = "picture";
    return record;
}

// Hands the device a media record, as the windows do once the user asked.
void upload(RecordedDevice &recorded)
{
    ImageStruct record = media();
    // A failed QVERIFY leaves this helper alone: the calling test is marked as failed but runs on,
    // and will usually then time out in its next QTRY check.
    QVERIFY(recorded.device.sendSingleData(record, false));
}

// Keeps the order in which the backend recorded the steps, so comparing the whole list checks
// order and number as well as presence.
QList<OVDeviceStep> steps(const RecordedDevice &recorded)
{
    QList<OVDeviceStep> kinds;
    for (const RecordingDeviceBackend::Step &step : recorded.backend->steps())
        kinds.append(step.step);
    return kinds;
}

// Picks out command records, so the uploaded picture doesn't count and an empty list means that no
// command was sent.
QList<QByteArray> commands(const RecordedDevice &recorded)
{
    QList<QByteArray> packets;
    for (const ImageStruct &record : recorded.records(ImageStruct::Command))
        packets.append(record.payload);
    return packets;
}

// Twelve bytes, as fromHex skips the space between the two halves. Longer interrupt packets start
// with these bytes.
const QByteArray interruptPacket = QByteArray::fromHex("435254000049 4E5456494400");
}

// The upload dialog and the three upload windows follow a transfer the device reports from its own
// thread, and stop what the user leaves unfinished.
class TestUploadStatus : public QObject
{
    Q_OBJECT

private slots:
    void dialogFollowsTheTransfer()
    {
        // The script reports 1 to 9 of 10 and then finishes. The final 10 isn't in the script, so
        // it is the success that fills the bar.
        RecordedDevice recorded("Dasvin", "10:1-9:finished:5");
        OVUploadDialog dialog;
        dialog.setCurrentDevice(&recorded.device);
        dialog.show();
        auto *bar = dialog.findChild<QProgressBar *>();
        auto *message = dialog.findChild<QLabel *>();
        QList<int> values;
        // Connected before the upload starts so that the first value isn't missed. The list shows
        // that the bar neither skips nor repeats a value, which its final position couldn't show.
        connect(bar, &QProgressBar::valueChanged, this, [&values](int value) { values.append(value); });
        upload(recorded);
        QTRY_COMPARE(message->text(), QString::fromUtf8("上传成功"));
        QCOMPARE(bar->maximum(), 10);
        QCOMPARE(bar->value(), 10);
        QCOMPARE(values, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QVERIFY(dialog.findChild<QPushButton *>()->isEnabled());
        dialog.close();
        // The bar stands at its maximum when the dialog closes, so the transfer counts as done and
        // no stop may reach the device.
        QVERIFY(!steps(recorded).contains(OVDeviceStep::StopUpload));
    }

    // Closed short of its maximum, the dialog stops the upload; a model that shows its logo at once
    // is told the logo upload broke off.
    void dialogClosedEarlyStopsTheUpload_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("logoState");
        QTest::newRow("logo model") << "Pulvern183" << true;
        QTest::newRow("other model") << "Dasvin" << false;
    }
    void dialogClosedEarlyStopsTheUpload()
    {
        QFETCH(QString, model);
        QFETCH(bool, logoState);
        RecordedDevice recorded(model, "10:1-5:hold");
        OVUploadDialog dialog;
        dialog.setCurrentDevice(&recorded.device);
        dialog.show();
        upload(recorded);
        auto *bar = dialog.findChild<QProgressBar *>();
        // The close must come once 5 of 10 is shown: the script holds there, so the dialog is
        // surely in the middle of a transfer.
        QTRY_COMPARE(bar->value(), 5);
        dialog.close();
        // The stop comes first and the logo state after it. For the other model the list must hold
        // the stop alone, so an extra logo step fails the comparison too.
        QList<OVDeviceStep> expected{OVDeviceStep::StopUpload};
        if (logoState)
            expected.append(OVDeviceStep::LogoState);
        QCOMPARE(steps(recorded), expected);
        if (logoState)
            QCOMPARE(recorded.backend->steps().last().value, 2); // not uploading, interrupted
    }

    // While the upload runs the dialog's Close is disabled, so a click on it leaves the upload going;
    // the title bar's close stops it. A device that stays silent ends the upload after its answer
    // time, and Close comes back, shown even where the video flow hid it.
    void dialogCloseWaitsForTheUpload()
    {
        RecordedDevice recorded("Dasvin", "10:1-3:hold");
        OVUploadDialog dialog;
        dialog.setCurrentDevice(&recorded.device);
        dialog.show();
        auto *button = dialog.findChild<QPushButton *>();
        QCOMPARE(button->text(), QString::fromUtf8("关闭"));
        // Close is disabled as soon as the dialog is shown, before anything has been sent, so
        // there is no gap in which a click could dismiss it early.
        QVERIFY(!button->isEnabled());
        upload(recorded);
        QTRY_COMPARE(dialog.findChild<QProgressBar *>()->value(), 3);
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        // Checked before the dialog is closed, so that a stop caused by the click can't be
        // confused with the one that close() brings about.
        QVERIFY(steps(recorded).isEmpty());
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(steps(recorded), QList<OVDeviceStep>{OVDeviceStep::StopUpload});

        // The same dialog is used again with a second device, which also shows that the closed and
        // stopped upload before it leaves nothing behind that blocks a new one.
        RecordedDevice silent("Dasvin", "10:1-3:hold");
        dialog.setCurrentDevice(&silent.device);
        dialog.setWindowStyleByProcess(false);
        dialog.show();
        ImageStruct record = media();
        // Sets how long the device may stay silent. The script holds at 3 of 10, so no answer
        // follows and the failure text names this same 200.
        record.timing = 200;
        QVERIFY(silent.device.sendSingleData(record, false));
        auto *message = dialog.findChild<QLabel *>();
        QTRY_COMPARE(message->text(), QString::fromUtf8("上传失败") + OVDevice::noAnswerText(200));
        QCOMPARE(button->text(), QString::fromUtf8("关闭"));
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        // The dialog hasn't been closed in this half, so the single stop stems from the missed
        // answer itself.
        QCOMPARE(steps(silent), QList<OVDeviceStep>{OVDeviceStep::StopUpload});
    }

    // Shown again for another device, the dialog follows that device alone.
    void reboundDialogFollowsTheNewDevice()
    {
        RecordedDevice first("Dasvin", "4:1-3:finished:5");
        // The two scripts differ in maximum and in last value, 4 against 8 and 7, so the bar
        // reveals which device it listens to.
        RecordedDevice second("Dasvin", "8:2-7:hold:5");
        OVUploadDialog dialog;
        dialog.setCurrentDevice(&first.device);
        dialog.show();
        dialog.setCurrentDevice(&second.device);
        dialog.show();
        auto *bar = dialog.findChild<QProgressBar *>();
        upload(second);
        QTRY_COMPARE(bar->value(), 7);
        upload(first);
        // A wait that ends on success can't prove that something doesn't happen. The pause gives
        // the first device's signals time to arrive; a connection left over from it would set the
        // maximum to 4.
        QTest::qWait(100);
        QCOMPARE(bar->maximum(), 8);
        QCOMPARE(bar->value(), 7);
    }

    void windowFollowsTheTransfer()
    {
        RecordedDevice recorded("Dasvin", "10:1-9:finished:5");
        OVScreensaverUpdateWindow window;
        window.setCurrentDevice(&recorded.device);
        window.show();
        auto *bar = window.findChild<QProgressBar *>();
        auto *button = window.findChildren<QPushButton *>().last();
        int highest = 0;
        bool lockedWhileSending = false;
        connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            highest = qMax(highest, value);
            // Latches to true once the button is found disabled strictly between 0 and 10. The
            // ends are left out because the button may rightly be enabled before the start and
            // after the finish.
            lockedWhileSending = lockedWhileSending || (value > 0 && value < 10 && !button->isEnabled());
        });
        upload(recorded);
        QTRY_COMPARE(bar->value(), 10);
        QVERIFY(lockedWhileSending);
        QVERIFY(button->isEnabled());
        QVERIFY(window.isVisible()); // stays open after a success
    }

    void windowShowsTheDevicesRefusal_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("message");
        // The first script reports one step of 4 and then fails, and the device's own error text
        // must follow the general one. The second has "-" for its progress, so the refusal comes
        // before any step.
        QTest::newRow("error") << "4:1:error" << QString::fromUtf8("上传失败") + RecordingDeviceBackend::scriptedError;
        QTest::newRow("exceeded") << "4:-:exceeded" << QString::fromUtf8("文件大小已超过限制大小！");
    }
    void windowShowsTheDevicesRefusal()
    {
        QFETCH(QString, script);
        QFETCH(QString, message);
        RecordedDevice recorded("Dasvin", script);
        OVScreensaverUpdateWindow window;
        window.setCurrentDevice(&recorded.device);
        window.show();
        upload(recorded);
        QLabel *status = nullptr;
        for (QLabel *label : window.findChildren<QLabel *>()) {
            if (label->text() == message)
                status = label;
        }
        // The bar disappears when the refusal has been handled, so the labels are searched after
        // this wait, when the message text is in place.
        QTRY_VERIFY(window.findChild<QProgressBar *>()->isHidden());
        for (QLabel *label : window.findChildren<QLabel *>()) {
            if (label->text() == message)
                status = label;
        }
        QVERIFY(status && status->isVisible());
        // The input field must be usable again after a refusal, so the user can try another file
        // without reopening the window.
        QVERIFY(window.findChild<QLineEdit *>()->isEnabled());
    }

    // A window closed while its upload runs stops it, and the GIF and PLENVAR windows also send the
    // interrupt command: the GIF window for its ten models alone (12 bytes), the PLENVAR window for
    // hardware family 13 (1024 bytes).
    void closedWindowBreaksOffTheUpload_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("interruptLength");
        // A length of 0 means that no command may be sent. Model names are compared exactly:
        // "vizezov3" gets nothing where "VizezoV3" gets 12 bytes, and the name with an en dash
        // must match that character, not a hyphen.
        QTest::newRow("GIF window, VizezoV3") << "gif" << "VizezoV3" << 12;
        QTest::newRow("GIF window, en dash model") << "gif" << QString::fromUtf8("Yestrom–Harnvel") << 12;
        QTest::newRow("GIF window, QuandrelD3") << "gif" << "QuandrelD3" << 12;
        QTest::newRow("GIF window, other letter case") << "gif" << "vizezov3" << 0;
        QTest::newRow("GIF window, KazzikD") << "gif" << "Orvane[KazzikD]" << 0;
        QTest::newRow("PLENVAR window, Dasvin") << "plenvar" << "Dasvin" << 1024;
        QTest::newRow("PLENVAR window, VizezoV3") << "plenvar" << "VizezoV3" << 0;
        QTest::newRow("screensaver window") << "screensaver" << "VizezoV3" << 0;
    }
    void closedWindowBreaksOffTheUpload()
    {
        QFETCH(QString, window);
        QFETCH(QString, model);
        QFETCH(int, interruptLength);
        RecordedDevice recorded(model, "10:1-5:hold");
        // The shared base type lets one body test three window classes. Declared after the
        // recorded device, the window is destroyed before it, so the device outlives the window
        // bound to it.
        std::unique_ptr<OVUploadWindow> shown;
        if (window == "gif")
            shown = std::make_unique<OVGifDisplayUpdateWindow>();
        else if (window == "plenvar")
            shown = std::make_unique<OVDasvinScreensaverUpdateWindow>();
        else
            shown = std::make_unique<OVScreensaverUpdateWindow>();
        shown->setCurrentDevice(&recorded.device);
        shown->show();
        upload(recorded);
        QTRY_COMPARE(shown->findChild<QProgressBar *>()->value(), 5);
        shown->close();
        // Stopping applies to every row, including those without an interrupt, so it is checked
        // before the lengths part ways.
        QCOMPARE(steps(recorded), QList<OVDeviceStep>{OVDeviceStep::StopUpload});
        const QList<QByteArray> sent = commands(recorded);
        if (interruptLength == 0) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().size(), interruptLength);
        QCOMPARE(sent.first().left(12), interruptPacket);
        // Behind the command the packet is padded with zeros: 1024 - 12 = 1012 of them for the
        // PLENVAR window. For the GIF window both sides are empty, which compares as equal.
        QCOMPARE(sent.first().mid(12), QByteArray(interruptLength - 12, '\0'));
        // Closing also releases the device, so signals that arrive later have no window to act on.
        QVERIFY(!shown->currentDevice());
    }

    // A window closed when nothing runs, or after a success, stops and interrupts nothing. The GIF
    // window closes itself once the device took the upload.
    void idleWindowClosesQuietly()
    {
        // This script has no progress values, so the bar can reach 4 through the finish alone.
        RecordedDevice recorded("VizezoV3", "4:-:finished");
        OVGifDisplayUpdateWindow window;
        window.setCurrentDevice(&recorded.device);
        window.show();
        window.close();
        // The device is bound again before the second showing, because the first close ended that
        // session.
        window.setCurrentDevice(&recorded.device);
        window.show();
        upload(recorded);
        auto *bar = window.findChild<QProgressBar *>();
        // The test doesn't close the window this time; it waits for the window to do so after the
        // success. The empty lists below therefore cover the idle close and this one together.
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(bar->value(), 4);
        QVERIFY(recorded.backend->steps().isEmpty());
        QVERIFY(commands(recorded).isEmpty());
        QVERIFY(!window.currentDevice());
    }

    // Re-bound while shown, a window follows the new device's signals alone.
    void reboundWindowFollowsTheNewDevice()
    {
        RecordedDevice first("Dasvin", "4:1-3:finished:5");
        RecordedDevice second("Dasvin", "8:2-7:hold:5");
        OVScreensaverUpdateWindow window;
        window.setCurrentDevice(&first.device);
        window.show();
        window.setCurrentDevice(&second.device);
        window.show();
        // Both transfers run at the same time, unlike in the dialog's test, so signals of the two
        // devices may arrive mixed.
        upload(first);
        upload(second);
        auto *bar = window.findChild<QProgressBar *>();
        QTRY_COMPARE(bar->value(), 7);
        // Gives the first device time to finish as well. Had the window stayed connected to it,
        // the maximum would have become 4 instead of 8.
        QTest::qWait(100);
        QCOMPARE(bar->maximum(), 8);
    }
};

ORVANE_TEST_MAIN(TestUploadStatus)
#include "tst_uploadstatus.moc"
