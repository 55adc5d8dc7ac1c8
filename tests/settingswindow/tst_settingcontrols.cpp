#include "ovdevice.h"
#include "recordingdevicebackend.h"
#include "showstrategy.h"
#include "specialbrightnessprocess.h"
#include "testenvironment.h"
#include "testtime.h"
#include "toggleswitch.h"

#include <QSignalSpy>
#include <QTest>

// The settings window's small controls and per-model tables.
class TestSettingControls : public QObject
{
    Q_OBJECT

private slots:
    void brightnessMaxima_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("lights");
        QTest::newRow("Plonda") << "PlaskirPlonda" << 60 << 55;
        QTest::newRow("Kestor6") << "Kestor6" << 60 << 100;
        QTest::newRow("Teskar") << "Teskar" << 100 << 75;
        QTest::newRow("lower case is another model") << "plaskirplonda" << 100 << 100;
        QTest::newRow("empty") << "" << 100 << 100;
    }

    void brightnessMaxima()
    {
        QFETCH(QString, model);
        QFETCH(int, keys);
        QFETCH(int, lights);
        QCOMPARE(int(SpecialBrightnessProcess::MaximumKeyBrightness(model)), keys);
        QCOMPARE(int(SpecialBrightnessProcess::MaximumLedBrightness(model)), lights);
    }

    void firmwareGate_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("shown");
        QTest::newRow("recent") << "PlaskirPlonda" << "1.0.2.7" << true;
        QTest::newRow("old") << "PlaskirPlonda" << "1.0.1.9" << false;
        QTest::newRow("three parts") << "PlaskirPlonda" << "3.5.2" << false;
        QTest::newRow("five parts") << "PlaskirPlonda" << "1.0.2.7.1" << false;
        QTest::newRow("letter") << "PlaskirPlonda" << "1.0.x.7" << false;
        QTest::newRow("empty part") << "PlaskirPlonda" << "1..2.3" << true;
        QTest::newRow("compared as a number") << "PlaskirPlonda" << "0.0.10.0" << true;
        QTest::newRow("other model, no firmware") << "Teskar" << "" << true;
        QTest::newRow("lower-case model is another model") << "plaskirplonda" << "0.0.0.0" << true;
    }

    void firmwareGate()
    {
        QFETCH(QString, model);
        QFETCH(QString, firmware);
        QFETCH(bool, shown);
        auto *backend = new RecordingDeviceBackend;
        backend->setFirmwareVersion(firmware);
        OVDevice device{std::unique_ptr<OVDeviceBackend>(backend)};
        device.setCurrentDeviceUUID(model);
        OVDevice *pointer = &device;
        QCOMPARE(ShowStrategy::shouldShowByFirmwareVersion_PlaskirPlonda(pointer), shown);
        OVDevice *none = nullptr;
        QVERIFY(!ShowStrategy::shouldShowByFirmwareVersion_PlaskirPlonda(none));
    }

    void toggleSwitchSlides()
    {
        ToggleSwitch toggle(20);
        toggle.show();
        QCOMPARE(toggle.size(), QSize(40, 20));
        QSignalSpy toggled(&toggle, &ToggleSwitch::toggled);

        toggle.setChecked(true);
        QCOMPARE(toggled.count(), 1);
        QVERIFY(QTest::qWaitFor([&] { return toggle.offset() == 20; }, testTime(1000)));
        // The track turns green at once; at rest the thumb covers the right half.
        const QImage on = toggle.grab().toImage();
        QCOMPARE(on.pixelColor(5, 10), QColor(0, 200, 83));
        QCOMPARE(on.pixelColor(30, 10), QColor(Qt::white));

        toggle.setChecked(true);
        QCOMPARE(toggled.count(), 1);

        QTest::mouseClick(&toggle, Qt::RightButton);
        QVERIFY(toggle.isChecked());
        QTest::mouseClick(&toggle, Qt::LeftButton);
        QVERIFY(!toggle.isChecked());
        QCOMPARE(toggled.count(), 2);
        QVERIFY(QTest::qWaitFor([&] { return toggle.offset() == 0; }, testTime(1000)));
        QCOMPARE(toggle.grab().toImage().pixelColor(35, 10), QColor(204, 204, 204));
    }
};

ORVANE_TEST_MAIN(TestSettingControls)
#include "tst_settingcontrols.moc"
