/*
 * Checks Utilities::getDeviceSize() row by row against a table of expected pixel sizes. The answer
 * depends on model name, control type, the size given and a flag, and also on the large-icon
 * setting and the firmware flag, which size() stores before it asks. Those two live outside the
 * test object, so init() clears them ahead of every row. Many rows come in pairs that differ in a
 * single input, which shows what that input decides.
 */
#include "settingsfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QFile>

// Pixel size of the image each model's controls show.
class TestDeviceImageSize : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, so every lookup starts without a settings file and
    // with an empty firmware map.
    void init()
    {
        QFile::remove(Utilities::getOrvaneConfigFilePath());
        Utilities::Dev_firmware_Ver.clear();
    }

    void size_data()
    {
        // Here given is the size passed in and size the expected answer; flag is handed on
        // unchanged as the last argument.
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("controller");
        QTest::addColumn<QSize>("given");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("largeIcon");
        QTest::addColumn<bool>("newFirmware");
        QTest::addColumn<QSize>("size");

        const QSize any(72, 72);
        // With large icons this model answers 126 even for a knob with flag 0; the next row,
        // without them, gives 100.
        QTest::newRow("Tavrik large icons") << "Orvane[Tavrik]" << "Knob" << any << 0 << true << false << QSize(126, 126);
        QTest::newRow("Tavrik") << "Orvane[Tavrik]" << "Keypad" << any << 1 << false << false << QSize(100, 100);
        QTest::newRow("Pelkon large icons") << "Orvane[Pelkon]" << "Information" << any << 0 << true << false
                                            << QSize(126, 126);
        QTest::newRow("Yabbet knob") << "Qeltra-Yabbet" << "Knob" << any << 1 << false << false << QSize(176, 112);
        // With the flag set a key gets twice the given size, 2 * 72 = 144. Without it the answer
        // is 112, and the knob above stays at 176 by 112 despite the flag.
        QTest::newRow("Yabbet key, flag") << "Qeltra-Yabbet" << "Keypad" << QSize(72, 72) << 1 << false << false
                                          << QSize(144, 144);
        QTest::newRow("Yabbet key") << "Qeltra-Yabbet" << "Keypad" << QSize(72, 72) << 0 << false << false
                                    << QSize(112, 112);
        QTest::newRow("Yabbet information, flag") << "Qeltra-Yabbet" << "Information" << any << 1 << false << false
                                                  << QSize(112, 112);
        QTest::newRow("TavrikV3 knob") << "TavrikV3" << "Knob" << any << 0 << false << false << QSize(176, 112);
        // This size is a case of its own: three times 186 would be 558, but 560 is expected. The
        // next row shows the plain rule, 3 * 72 = 216.
        QTest::newRow("Tovrin75 186 wide") << "Tovrin75" << "TouchbarItem" << QSize(186, 100) << 0 << false << false
                                           << QSize(560, 300);
        QTest::newRow("Tovrin75") << "Tovrin75" << "Keypad" << QSize(72, 72) << 0 << false << false
                                  << QSize(216, 216);
        // Here the factor of three applies without the exception above, so 186 becomes 558. It
        // needs both the flag and a key; the two rows below each lack one of them and fall back to
        // 96.
        QTest::newRow("Hulmet key, flag") << "Hulmet" << "Keypad" << QSize(186, 100) << 1 << false << false
                                          << QSize(558, 300);
        QTest::newRow("Hulmet key") << "Hulmet" << "Keypad" << QSize(186, 100) << 0 << false << false
                                    << QSize(96, 96);
        QTest::newRow("Hulmet knob, flag") << "Hulmet" << "Knob" << QSize(186, 100) << 1 << false << false
                                           << QSize(96, 96);
        QTest::newRow("Luntra") << "Qeltra-Luntra" << "Keypad" << any << 0 << false << false << QSize(60, 60);
        // Names are matched with their trailing blank, so it must not be trimmed: 64 with it, 60
        // without.
        QTest::newRow("Luntra, trailing blank") << "Qeltra-Luntra " << "Keypad" << any << 0 << false << false
                                                << QSize(64, 64);
        QTest::newRow("keyboard") << "Wrenfall-X85 PRO" << "TouchbarItem" << any << 0 << false << false
                                  << QSize(64, 64);
        // The given 200 by 50 is not square, yet the answer is, so neither side is simply passed
        // through.
        QTest::newRow("secondary screen") << "SKELVAN" << "SecondaryScreen" << QSize(200, 50) << 0 << false
                                          << false << QSize(100, 100);
        QTest::newRow("TavrikS strip item") << "Orvane[TavrikS]" << "TouchbarItem" << any << 0 << false << false
                                            << QSize(85, 85);
        // For this model the control type matters: 80 for the information area against 85 for the
        // strip item.
        QTest::newRow("TavrikS information") << "Orvane[TavrikS]" << "Information" << any << 0 << false << false
                                             << QSize(80, 80);
        QTest::newRow("Morskal_1V3 information") << "Morskal_1V3" << "Information" << any << 0 << false << false
                                                 << QSize(80, 80);
        QTest::newRow("Morskal_1V3 key") << "Morskal_1V3" << "Keypad" << any << 0 << false << false
                                         << QSize(96, 96);
        QTest::newRow("TavrikSV3") << "Orvane[TavrikSV3]" << "Keypad" << any << 0 << false << false
                                   << QSize(96, 96);
        QTest::newRow("Gorvat 36") << "Qeltra-Gorvat" << "Keypad" << QSize(36, 36) << 0 << false << false
                                   << QSize(80, 80);
        // Both sides must be 36 to get 80. One pixel more in height is enough to fall back to 96.
        QTest::newRow("Gorvat 36x37") << "Qeltra-Gorvat" << "Keypad" << QSize(36, 37) << 0 << false << false
                                      << QSize(96, 96);
        QTest::newRow("70") << "Orvane[QuibelD]" << "Keypad" << any << 0 << false << false << QSize(70, 70);
        QTest::newRow("family 13") << "Dasvin" << "Keypad" << any << 0 << false << false << QSize(80, 80);
        QTest::newRow("family 10 named") << "Teskar" << "Knob" << any << 0 << false << false << QSize(80, 80);
        // The paired rows show that a model reaches 80 whether it is handled by its own name or
        // through its family.
        QTest::newRow("family 10 unnamed") << "PlaskirTeskar" << "Keypad" << any << 0 << false << false
                                           << QSize(80, 80);
        QTest::newRow("Noltic") << "Noltic" << "Keypad" << any << 0 << false << false << QSize(74, 74);
        QTest::newRow("Vizezo old firmware") << "VizezoV3" << "Keypad" << any << 0 << false << false
                                             << QSize(70, 70);
        // The model name contains an en dash, not a hyphen, and has to be written exactly so to
        // match. The firmware flag changes the size from 70 in the row above to 64.
        QTest::newRow("Vizezo new firmware") << "Yestrom–Harnvel" << "Keypad" << any << 0 << false << true
                                             << QSize(64, 64);
        // Every option is switched on and 36 by 36 is given, to show that an unknown model ignores
        // them all and gets 96.
        QTest::newRow("unknown") << "NoSuchModel" << "Keypad" << QSize(36, 36) << 1 << true << true
                                 << QSize(96, 96);
    }

    void size()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, controller);
        QFETCH(QSize, given);
        QFETCH(int, flag);
        QFETCH(bool, largeIcon);
        QFETCH(bool, newFirmware);
        // Written for false as well, so in these rows the setting is present and off rather than
        // missing.
        SettingsFixture::writeRaw("OrvaneIconMode/LargeIcon", largeIcon);
        // The flag is stored under this fixed key, not under the row's model, because other models
        // take their firmware state from it too.
        Utilities::Dev_firmware_Ver.insert("Orvane[KazzikD]", newFirmware);
        // QTEST compares the result with the column named "size", so that column is not fetched
        // above.
        QTEST(Utilities::getDeviceSize(uuid, controller, given, flag), "size");
    }
};

ORVANE_TEST_MAIN(TestDeviceImageSize)
#include "tst_deviceimagesize.moc"
