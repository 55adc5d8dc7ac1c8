#include "imagestruct.h"
#include "lightspripbrightness.h"
#include "lightspripcolor.h"
#include "lightstriptoggleswitch.h"
#include "modelsupport.h"
#include "ovactioncanvaswidget.h"
#include "recordingfactory.h"
#include "yabbetprobackgroundmenu.h"
#include "ovdevice.h"
#include "ovsetting.h"
#include "recordeddevice.h"
#include "recordingdevicebackend.h"
#include "screenoffdisconnectoption.h"
#include "settingsfixture.h"
#include "testenvironment.h"
#include "testtime.h"
#include "yabbetprolightstripmenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

namespace {
// The colour dialog answers as scripted and counts its openings.
struct ScriptedPrompts : SettingPrompts
{
    QColor answer;
    int opened = 0;
    QColor initial; // the colour the last dialog opened at
    QColor color(QWidget *, const QString &, const QColor &start) override
    {
        ++opened;
        initial = start;
        return answer;
    }
};

QVariant stored(const QString &key)
{
    return QSettings(SettingsFixture::configFilePath(), QSettings::IniFormat).value(key);
}
}

// The light-strip rows and the zone menu, on their own and on the settings window's Device page.
class TestLightStripRows : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingPrompts> m_prompts = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts &prompts() { return static_cast<ScriptedPrompts &>(*m_prompts); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPointer<OVDevice>>();
        ModelSupport::registerEdition([](const QString &) { return true; }, [] { return QString(); });
    }

    void init() { QFile::remove(SettingsFixture::configFilePath()); }

    void rowsFollowModelAndFirmware_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("brightness");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("sleepFollow");
        QTest::newRow("PlaskirPlonda 1.0.2.7: all three") << "PlaskirPlonda" << "1.0.2.7" << true << true << true;
        QTest::newRow("PlaskirPlonda 1.0.1.9: none") << "PlaskirPlonda" << "1.0.1.9" << false << false << false;
        QTest::newRow("TeskarMini: no sleep-follow") << "TeskarMini" << "" << true << true << false;
        QTest::newRow("unlisted model: none") << "SibrowPro" << "" << false << false << false;
    }

    void rowsFollowModelAndFirmware()
    {
        QFETCH(QString, model);
        QFETCH(QString, firmware);
        QFETCH(bool, brightness);
        QFETCH(bool, colour);
        QFETCH(bool, sleepFollow);
        RecordedDevice device(model, firmware);
        QWidget page;
        LightSpripBrightness brightnessRow(QString(), device.pointer, &page);
        LightSpripColor colourRow(device.pointer, m_prompts, &page);
        ScreenOffDisconnectOption sleepRow(device.pointer, &page);
        LightStripToggleSwitch ledRow(device.pointer, &page);
        page.show();
        QCOMPARE(brightnessRow.isVisible(), brightness);
        QCOMPARE(colourRow.isVisible(), colour);
        QCOMPARE(sleepRow.isVisible(), sleepFollow);
        QVERIFY(!ledRow.isVisible());
        // Hidden rows send nothing; shown ones their stored choice: 60, the reset, following the system.
        QStringList expected;
        if (brightness)
            expected << "LBLIG";
        if (colour)
            expected << "DELED";
        if (sleepFollow)
            expected << "QUCMD";
        QCOMPARE(device.words(), expected);
    }

    // The stored brightness is cut to the model's maximum before it is shown or sent, and read and
    // stored under the device object's model and serial.
    void brightnessStaysWithinTheMaximum()
    {
        RecordedDevice device("PlondaV3", QString(), "PL0001");
        SettingsFixture::writeRaw("DeviceLightBrightness/PlondaV3PL0001", 90);
        QWidget page;
        LightSpripBrightness row(QString(), device.pointer, &page);
        QCOMPARE(row.slider()->maximum(), 55);
        QCOMPARE(row.slider()->value(), 55);
        QCOMPARE(device.commands().size(), 1);
        QCOMPARE(device.commands().first().toHex(' '), QByteArray::fromHex("4352540000 4C424C4947 3700").toHex(' '));

        QSignalSpy logs(&row, &LightSpripBrightness::sigPrintLog);
        row.slider()->setSliderDown(true);
        row.slider()->setValue(30);
        QCOMPARE(device.commands().last().at(10), char(30));
        QCOMPARE(logs.takeLast().first().toString(), "led: 30");
        QVERIFY(!stored("DeviceLightBrightness/PlondaV3PL0001").toString().startsWith("30"));
        row.slider()->setSliderDown(false);
        QCOMPARE(stored("DeviceLightBrightness/PlondaV3PL0001").toInt(), 30);
    }

    void colourIsSentDimmedAndStored()
    {
        RecordedDevice device("PlondaV3", QString(), "PL0002");
        QWidget page;
        LightSpripColor row(device.pointer, m_prompts, &page);
        device.backend->clear();
        // Without a stored colour the swatch is black, and so is the dialog's first colour.
        prompts().answer = QColor();
        row.colorBox()->click();
        QCOMPARE(prompts().initial, QColor(Qt::black));
        prompts().answer = QColor(255, 0, 0);
        row.colorBox()->click();
        QCOMPARE(device.words(), QStringList{"SETLB"});
        QCOMPARE(device.commands().first().mid(10, 3).toHex(), QByteArray("780000"));
        QCOMPARE(stored("DeviceColor/PlondaV3PL0002").toString(), "#ff0000");

        // A cancelled dialog sends and stores nothing; it opened at the colour shown, as the next does.
        prompts().answer = QColor();
        row.colorBox()->click();
        QCOMPARE(prompts().initial, QColor(255, 0, 0));
        QCOMPARE(device.commands().size(), 1);
        QCOMPARE(stored("DeviceColor/PlondaV3PL0002").toString(), "#ff0000");
        row.colorBox()->click();
        QCOMPARE(prompts().initial, QColor(255, 0, 0));

        // A refresh sends the stored colour again.
        row.Update();
        QCOMPARE(device.words(), (QStringList{"SETLB", "SETLB"}));
    }

    void resetClicksWithinASecondSendOneReset()
    {
        RecordedDevice device("Teskar", QString(), "TK0001");
        QWidget page;
        LightSpripColor row(device.pointer, m_prompts, &page);
        device.backend->clear();
        QElapsedTimer clock;
        clock.start();
        row.resetButton()->click();
        QTest::qWait(500);
        row.resetButton()->click();
        const qint64 second = clock.elapsed();
        QCOMPARE(device.words().count("DELED"), second < 1000 ? 1 : 2);
        QCOMPARE(stored("DeviceColor/TeskarTK0001").toString(), "RGBMODE");
        QTest::qWait(int(qMax<qint64>(0, 1200 - clock.elapsed())));
        const int before = device.words().count("DELED");
        row.resetButton()->click();
        QCOMPARE(device.words().count("DELED"), before + 1);
    }

    void sleepFollowSendsTheMode()
    {
        RecordedDevice device("Teskar", QString(), "TK0002");
        QWidget page;
        ScreenOffDisconnectOption row(device.pointer, &page);
        QVERIFY(row.isChecked());
        QSignalSpy changed(&row, &ScreenOffDisconnectOption::optionChanged);
        device.backend->clear();
        row.checkBox()->click();
        QCOMPARE(device.commands().size(), 1);
        QCOMPARE(device.commands().first().at(10), char(0x11));
        QCOMPARE(stored("DisconnectOnScreenOff/TeskarTK0002").toBool(), false);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!ScreenOffDisconnectOption::currentChecked("Teskar", "TK0002"));
        QVERIFY(!ScreenOffDisconnectOption::currentChecked("Teskar", "nothing stored"));
    }

    void closedDeviceGetsNothing()
    {
        RecordedDevice device("PlondaV3", "", "PL0003");
        device.device.close();
        QWidget page;
        LightSpripBrightness brightnessRow(QString(), device.pointer, &page);
        LightSpripColor colourRow(device.pointer, m_prompts, &page);
        ScreenOffDisconnectOption sleepRow(device.pointer, &page);
        page.show();
        QVERIFY(brightnessRow.isVisible());
        QVERIFY(device.commands().isEmpty());
    }

    void zoneMenu()
    {
        RecordedDevice device("YabbetPro", QString(), "YB0001");
        QWidget page;
        YabbetProLightStripMenu menu(device.pointer, m_prompts, &page);
        page.show();
        menu.show();
        QVERIFY(!menu.isVisible());
        auto *zones = menu.findChild<QComboBox *>("zoneBox");
        auto *colourButton = menu.findChild<QPushButton *>("zoneColourButton");
        QSignalSpy changed(&menu, &YabbetProLightStripMenu::colorChanged);

        // A cancelled colour dialog stores and sends nothing.
        prompts().answer = QColor();
        colourButton->click();
        QVERIFY(device.commands().isEmpty());
        QVERIFY(!stored("DeviceLightBrightness/YabbetProYB0001/0").isValid());
        QCOMPARE(changed.count(), 0);

        zones->setCurrentIndex(1);
        prompts().answer = QColor(0, 0, 255);
        colourButton->click();
        zones->setCurrentIndex(4);
        prompts().answer = QColor(255, 0, 0);
        colourButton->click();
        QCOMPARE(device.commands().size(), 5);
        QCOMPARE(device.commands().at(0).toHex(' '),
                 QByteArray::fromHex("4352540000 5345544C42 000000 0000FF").append(QByteArray(48, '\0')).toHex(' '));
        QCOMPARE(device.commands().last().mid(10, 12).toHex(), QByteArray("ff0000ff0000ff0000ff0000"));
        QCOMPARE(changed.count(), 5);
        QCOMPARE(changed.last().first().toInt(), 3);
        QCOMPARE(stored("DeviceLightBrightness/YabbetProYB0001/2").toString(), "#ff0000");
    }

    // The background menu hands its entries to the first key of the view shown, for a stored current
    // model of family 8 only; the button itself never shows.
    void backgroundMenuTarget_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("acts");
        QTest::newRow("family 8") << 0x1008 << "YabbetPro" << true;
        QTest::newRow("another family") << 0x1028 << "Teskar" << false;
    }

    void backgroundMenuTarget()
    {
        QFETCH(int, pid);
        QFETCH(QString, model);
        QFETCH(bool, acts);
        SettingsFixture::writeRaw("OrvaneCurrentDevice/Device", model);
        RecordingFactory factory;
        OVSetting window("HEMBRAST", nullptr);
        QVERIFY(window.backgroundMenu());
        window.backgroundMenu()->show();
        QVERIFY(!window.backgroundMenu()->isVisible());
        QCOMPARE(window.backgroundMenu()->menu()->actions().size(), 5);
        QVERIFY(!YabbetProBackgroundMenu::targetKey());
        OVActionCanvasWidget canvas;
        canvas.onDeviceConnected(0x5548, pid, "SN-B", -1, -1, 0);
        const QList<OVActionCanvasLabel *> keys = canvas.getCurrentDisplayActionCanvasLabel();
        QVERIFY(!keys.isEmpty());
        QCOMPARE(YabbetProBackgroundMenu::targetKey(), acts ? keys.first() : nullptr);
    }
};

ORVANE_TEST_MAIN(TestLightStripRows)
#include "tst_lightstriprows.moc"
