#include "configfile.h"
#include "fakehidbus.h"
#include "kivvelcalibrationdialog.h"
#include "kivvelkeypadpreview.h"
#include "languageutilities.h"
#include "modelsupport.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovsetting.h"
#include "recordingdevicebackend.h"
#include "recordingfactory.h"
#include "screenregion.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

// The key calibration of the magnetic-key models as a connection brings it up and the device's
// reports drive it.

namespace {
constexpr int pestowVid = 0x5548, pestowPid = 0x1020; // Pestow

// How the two introductions begin (the tables carry no translation of them).
QString introStart(bool firmwareUpdated)
{
    return QString::fromUtf8(firmwareUpdated ? "设备固件升级后" : "由于设备在运输过程中");
}

QByteArray acknowledgement(char first, char second)
{
    return QByteArray("ACK\0ARXCHECK", 12) + first + second;
}

QList<QByteArray> commands(const RecordingDeviceBackend &backend)
{
    QList<QByteArray> packets;
    for (const ImageStruct &record : backend.records()) {
        if (record.type == ImageStruct::Command)
            packets.append(record.payload);
    }
    return packets;
}
}

class TestKeyCalibration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    }

    // When a connection brings the wizard up, and with which text; forced, it opens on the ready page.
    void connectionShowsTheWizard_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("page"); // -1: no wizard
        QTest::addColumn<bool>("firmwareText");
        QTest::newRow("first connection, firmware changed") << true << "V1" << false << 0 << false;
        QTest::newRow("known device, nothing stored") << false << "" << false << -1 << false;
        QTest::newRow("known device, firmware changed") << false << "V1" << false << 0 << true;
        QTest::newRow("known device, same firmware") << false << "V2" << false << -1 << false;
        QTest::newRow("forced") << false << "V2" << true << 1 << false;
    }

    void connectionShowsTheWizard()
    {
        QFETCH(bool, first);
        QFETCH(QString, stored);
        QFETCH(bool, force);
        QFETCH(int, page);
        QFETCH(bool, firmwareText);
        const QString serial = QStringLiteral("SN-%1").arg(QTest::currentDataTag());
        Utilities::setFirstConnection("Pestow", serial, first);
        ConfigFile::setValue("firmwareVersion/Pestow" + serial, stored);
        RecordingFactory factory;
        factory.firmware = "V2";
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(pestowVid, pestowPid, serial, -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Pestow", serial);
        QVERIFY(view);
        QTest::qWait(100); // the write thread's start report
        if (force)
            view->checkPestowCalibrationDialog(true, nullptr);
        const QPointer<KivvelCalibrationDialog> wizard = view->calibrationDialog();
        QCOMPARE(bool(wizard), page >= 0);
        if (!wizard)
            return;
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->currentPage(), page);
        if (page == KivvelCalibrationDialog::IntroPage)
            QVERIFY(wizard->findChild<QLabel *>("introBody")->text().startsWith(introStart(firmwareText)));
        // A second check brings the same wizard forward; forced, it moves to the ready page.
        view->checkPestowCalibrationDialog(true, nullptr);
        QCOMPARE(view->calibrationDialog(), wizard);
        QCOMPARE(wizard->currentPage(), int(KivvelCalibrationDialog::ReadyPage));
    }

    // On the HID back end the firmware is the release number Linux reports: a device met before with
    // another firmware brings up the wizard that tells of the firmware update; the same one does not.
    void firmwareChangeOnTheHidBackEnd_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("wizard");
        QTest::newRow("firmware updated") << "V2.0.1" << true;
        QTest::newRow("same firmware") << "V2.1.0" << false;
    }

    void firmwareChangeOnTheHidBackEnd()
    {
        QFETCH(QString, stored);
        QFETCH(bool, wizard);
        const QString serial = QStringLiteral("HID%1").arg(wizard ? 1 : 2);
        Utilities::setFirstConnection("Pestow", serial, false);
        ConfigFile::setValue("firmwareVersion/Pestow" + serial, stored);
        FakeHidBus bus;
        bus.add(pestowVid, pestowPid, serial, 0x0210);
        OVActionCanvasWidget canvas;
        QSignalSpy connected(&canvas, &OVActionCanvasWidget::sigDeviceConnected);
        canvas.onDeviceConnected(pestowVid, pestowPid, serial, -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Pestow", serial);
        QVERIFY(view && view->getCurrentDevice()->isHidDeviceOpen());
        QCOMPARE(view->getCurrentDevice()->getFirmwareVersion(), QString("V2.1.0"));
        // The wizard is decided as the connection is announced.
        QVERIFY(connected.count() > 0 || connected.wait());
        QCOMPARE(bool(view->calibrationDialog()), wizard);
        if (wizard)
            QVERIFY(view->calibrationDialog()->findChild<QLabel *>("introBody")->text().startsWith(introStart(true)));
        canvas.closeAllDeviceConnected();
    }

    // Start sends the calibration command, and Escape does not close the wizard then; the device's
    // reports move the progress and finish it, which records the device as calibrated with its
    // firmware. The next connection shows nothing, and a disconnection closes an open wizard.
    void reportsDriveTheCalibration()
    {
        Utilities::setFirstConnection("Pestow", "SN-C", true);
        RecordingFactory factory;
        factory.firmware = "V7";
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-C", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Pestow", "SN-C");
        RecordingDeviceBackend *device = factory.backends.last();
        QTRY_VERIFY(view->calibrationDialog());
        const QPointer<KivvelCalibrationDialog> wizard = view->calibrationDialog();
        wizard->showReady();
        device->clear();
        QPushButton *start = nullptr;
        for (QPushButton *button : wizard->findChildren<QPushButton *>()) {
            if (button->text() == LanguageUtilities::instance()->getTranslation("KivvelCalibration_Start", "开始校准"))
                start = button;
        }
        QVERIFY(start);
        start->click();
        QCOMPARE(wizard->currentPage(), int(KivvelCalibrationDialog::CalibratingPage));
        // Escape leaves the device calibrating with its wizard.
        QTest::keyClick(wizard, Qt::Key_Escape);
        QVERIFY(wizard && wizard->isVisible());
        QCOMPARE(wizard->currentPage(), int(KivvelCalibrationDialog::CalibratingPage));
        QByteArray check(64, '\0');
        check.replace(0, 10, QByteArray("CRT\0\0CHECK", 10));
        // The view's own start-up commands may still be arriving on a busy machine.
        QTRY_COMPARE(commands(*device).count(check), 1);

        device->readReport(acknowledgement(5, 3));
        device->readReport(acknowledgement(3, 3)); // lower: ignored
        device->readReport(acknowledgement(16, 3)); // no key
        QTRY_COMPARE(wizard->progress(), 5);
        QVERIFY(wizard->grab().save(QStringLiteral(ORVANE_SCREENSHOT_DIR "/calibrationwizard.png")));
        device->readReport(acknowledgement('O', 'K'));
        QTRY_COMPARE(wizard->currentPage(), int(KivvelCalibrationDialog::CompletedPage));
        QVERIFY(!Utilities::isFirstConnection("Pestow", "SN-C"));
        QCOMPARE(ConfigFile::value("firmwareVersion/PestowSN-C", QString()).toString(), QString("V7"));

        wizard->close();
        QTRY_VERIFY(!view->calibrationDialog());
        canvas.onUsbDeviceConnected(view->getCurrentDevice());
        QVERIFY(!view->calibrationDialog());

        view->checkPestowCalibrationDialog(true, nullptr);
        QVERIFY(view->calibrationDialog());
        canvas.onDeviceDisconnected(pestowVid, pestowPid, "SN-C");
        QTRY_VERIFY(!view->calibrationDialog());
    }

    // The settings window's calibration button opens the wizard on its ready page, also for a device
    // that needs no calibration.
    void settingsButtonOpensTheWizard()
    {
        Utilities::setFirstConnection("Pestow", "SN-S", false);
        RecordingFactory factory;
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(pestowVid, pestowPid, "SN-S", -1, -1, 0);
        const QPointer<OVDeviceDisplayWidget> view = canvas.getDeviceWidget("Pestow", "SN-S");
        QTest::qWait(100);
        QVERIFY(!view->calibrationDialog());
        OVSetting settings("HEMBRAST", nullptr);
        settings.setCurrentDevice(view->getCurrentDevice());
        QPushButton *calibrate = nullptr;
        for (QPushButton *button : settings.findChildren<QPushButton *>()) {
            if (button->text() == LanguageUtilities::instance()->getTranslation("CalibrateButton", "按键磁场校准"))
                calibrate = button;
        }
        QVERIFY(calibrate);
        calibrate->click();
        QVERIFY(view->calibrationDialog());
        QCOMPARE(view->calibrationDialog()->currentPage(), int(KivvelCalibrationDialog::ReadyPage));
        view->calibrationDialog()->close();
    }

    // Once the device reports a key, the calibrating page lights only the key to hold next: the
    // keys done are green, the next one carries the blue mark, and the opening sweep lights no other.
    void onlyTheNextKeyIsLit_data()
    {
        QTest::addColumn<int>("done");
        QTest::newRow("first key done") << 1;
        QTest::newRow("seven keys done") << 7;
        QTest::newRow("fourteen keys done") << 14;
    }
    void onlyTheNextKeyIsLit()
    {
        QFETCH(int, done);
        KivvelCalibrationDialog wizard;
        wizard.showCalibrating();
        auto *pages = wizard.findChild<QStackedWidget *>(QStringLiteral("calibrationPages"));
        QVERIFY(pages);
        auto *preview = pages->widget(KivvelCalibrationDialog::CalibratingPage)->findChild<KivvelKeypadPreview *>();
        QVERIFY(preview);
        wizard.setCalibrationProgress(done);
        QCOMPARE(preview->sweepStep(), 0);
        QVERIFY(preview->isIndicatorVisible());
        const QImage picture = preview->grab().toImage();
        QVERIFY(picture.save(QStringLiteral(ORVANE_SCREENSHOT_DIR "/calibration-%1.png").arg(done)));
        const auto green = ScreenRegion::near(QColor(0x10, 0xb9, 0x60), 16);
        const auto blue = ScreenRegion::near(QColor(0x16, 0x88, 0xf8), 16);
        for (int key = 0; key < KivvelKeypadPreview::keyCount; ++key) {
            // The middle of the key, clear of the fingertip at its lower right.
            const QRect middle(30 + 31 * (key % 5) + 6, 16 + 31 * (key / 5) + 6, 10, 10);
            const QString where = QStringLiteral("key %1: %2").arg(key).arg(ScreenRegion::describe(picture, middle));
            QVERIFY2(ScreenRegion::shows(picture, middle, green) == (key < done), qPrintable(where));
            QVERIFY2(ScreenRegion::shows(picture, middle, blue) == (key == done), qPrintable(where));
        }
    }

    // The wizard counts keys upward only, and a new calibration starts from nothing.
    void progressOnlyGrows()
    {
        KivvelCalibrationDialog wizard;
        const QList<QPair<int, int>> steps{{5, 5}, {3, 5}, {0, 5}, {16, 5}, {15, 15}};
        for (const auto &[step, shown] : steps) {
            wizard.setCalibrationProgress(step);
            QCOMPARE(wizard.progress(), shown);
        }
        wizard.showCalibrating();
        QCOMPARE(wizard.progress(), 0);
    }
};

ORVANE_TEST_MAIN(TestKeyCalibration)
#include "tst_keycalibration.moc"
