/*
 * Writes device and program settings through Utilities, reads them back and compares the INI text
 * that results. The tests share one settings file, which init() deletes first, so each starts from
 * the defaults. Where a getter has to cope with values its setter would not store,
 * SettingsFixture::writeRaw puts them into the file directly.
 */
#include "languageutilities.h"
#include "settingsfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

// Virtual device configuration, per-device values and key-state memory, read back and as INI text.
class TestDeviceSettings : public QObject
{
    Q_OBJECT

private:
    // Each entry may span several lines and must appear as one unbroken block. QSettings writes
    // the keys of a section sorted, so a block also shows that no other key lies between its
    // lines. A failing check returns from this helper only; the calling test goes on.
    static void verifyIniContains(const QStringList &lines)
    {
        const QString ini = SettingsFixture::iniText();
        for (const QString &line : lines)
            QVERIFY2(ini.contains(line), qPrintable(line + "\nnot in:\n" + ini));
    }

private slots:
    // Qt Test runs this before each test function and also before each data row, so a brightness
    // saved by one row is gone in the next.
    void init()
    {
        QFile::remove(Utilities::getOrvaneConfigFilePath());
    }

    void virtualDeviceDefaults()
    {
        // With no settings file, these values come from the getter's defaults.
        const VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
        QCOMPARE(config.Added, false);
        QCOMPARE(config.Rows, 2);
        QCOMPARE(config.Columns, 2);
        QCOMPARE(config.HideUnusedKeys, true);
        QCOMPARE(config.Movable, true);
        QCOMPARE(config.HotKey, QString("Ctrl+R"));
        QCOMPARE(config.KeySize, 100);
        QCOMPARE(config.Opacity, 100);
        QCOMPARE(config.BackgroundColor, QColor("#0000ff"));
        QCOMPARE(config.BorderColor, QColor("#ff0000"));
    }

    void virtualDeviceWriteLimitsAndText()
    {
        VirtualOrvaneConfig config;
        config.Added = true;
        // Values outside the limits are stored at the nearest limit: rows 12 becomes 8, columns 0
        // becomes 1, key size 30 becomes 50 and opacity 0 becomes 10.
        config.Rows = 12;
        config.Columns = 0;
        config.HotKey = "Ctrl+Shift+V";
        config.KeySize = 30;
        config.Opacity = 0;
        // The alpha of 100 is not stored: the colour is saved as #102030 (16, 32 and 48 in
        // hexadecimal) and reads back opaque.
        config.BackgroundColor = QColor(16, 32, 48, 100);
        QVERIFY(Utilities::setVirtualOrvaneConfig(config));

        // The border colour and the two flags were not set above, so their lines show the defaults
        // of a new VirtualOrvaneConfig.
        verifyIniContains({"[VirtualOrvane]\nAdded=true\nBackgroundColor=#102030\nBorderColor=#ff0000\nColumns=1\n"
                           "HideUnusedKeys=true\nHotKey=Ctrl+Shift+V\nKeySize=50\nMovable=true\nOpacity=10\nRows=8\n"});
        const VirtualOrvaneConfig read = Utilities::getVirtualOrvaneConfig();
        QCOMPARE(read.Rows, 8);
        QCOMPARE(read.Columns, 1);
        QCOMPARE(read.KeySize, 50);
        QCOMPARE(read.Opacity, 10);
        QCOMPARE(read.BackgroundColor, QColor(16, 32, 48));
        QCOMPARE(read.HotKey, QString("Ctrl+Shift+V"));
    }

    void virtualDeviceReadLimits()
    {
        // Written past the setter, so the getter has to apply the limits itself: rows 0 reads as
        // 1, columns 9 as 8, key size 150 as 100 and opacity 5 as 10.
        SettingsFixture::writeRaw("VirtualOrvane/Rows", 0);
        SettingsFixture::writeRaw("VirtualOrvane/Columns", 9);
        SettingsFixture::writeRaw("VirtualOrvane/KeySize", 150);
        SettingsFixture::writeRaw("VirtualOrvane/Opacity", 5);
        SettingsFixture::writeRaw("VirtualOrvane/BackgroundColor", "");
        SettingsFixture::writeRaw("VirtualOrvane/BorderColor", "no colour");
        // A stored empty hotkey means none and stays empty, whereas a missing key gives Ctrl+R.
        // Empty or unreadable colours, in contrast, fall back to the defaults.
        SettingsFixture::writeRaw("VirtualOrvane/HotKey", "");
        const VirtualOrvaneConfig config = Utilities::getVirtualOrvaneConfig();
        QCOMPARE(config.Rows, 1);
        QCOMPARE(config.Columns, 8);
        QCOMPARE(config.KeySize, 100);
        QCOMPARE(config.Opacity, 10);
        QCOMPARE(config.BackgroundColor, QColor("#0000ff"));
        QCOMPARE(config.BorderColor, QColor("#ff0000"));
        QCOMPARE(config.HotKey, QString());
    }

    void virtualDeviceWriteFailureIsReported()
    {
        // A folder where the settings file should be cannot be written, not even by root.
        QVERIFY(QDir().mkpath(Utilities::getOrvaneConfigFilePath()));
        const bool written = Utilities::setVirtualOrvaneConfig(VirtualOrvaneConfig());
        // Removed before the check, since a failing QVERIFY would leave the folder in place, and
        // the QFile::remove in init() does not delete folders.
        QDir(Utilities::getOrvaneConfigFilePath()).removeRecursively();
        QVERIFY(!written);
    }

    void brightnessDefaults_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("brightness");
        QTest::newRow("Kestor6-Pro") << "HEMBRAST" << "Kestor6-Pro" << 42;
        QTest::newRow("Kestor6") << "Verrow" << "Kestor6" << 42;
        QTest::newRow("Kestor6D") << "Verrow" << "Kestor6D" << 42;
        // The edition is decided first: the same model gives 42 under another edition. Model names
        // are matched with their case, so "kestor6" gets the general 25.
        QTest::newRow("edition wins over model") << "VENDROSK_DECK" << "Kestor6-Pro" << 100;
        QTest::newRow("KELVORN_ru") << "KELVORN_ru" << "Other" << 50;
        QTest::newRow("other") << "Verrow" << "Other" << 25;
        QTest::newRow("case differs") << "Verrow" << "kestor6" << 25;
    }

    void brightnessDefaults()
    {
        QFETCH(QString, edition);
        QFETCH(QString, model);
        QFETCH(int, brightness);
        QCOMPARE(Utilities::getDeviceBrightness(edition, model, "SN"), brightness);
        Utilities::saveDeviceBrightness(model, 70, "SN");
        QCOMPARE(Utilities::getDeviceBrightness(edition, model, "SN"), 70);
        // The saved value belongs to model and serial number together, joined into one key such as
        // Kestor6SN; another serial still gets the default.
        QCOMPARE(Utilities::getDeviceBrightness(edition, model, "SN2"), brightness);
        verifyIniContains({"[DeviceBrightness]\n" + model + "SN=70"});
    }

    void screenOffTime()
    {
        QCOMPARE(Utilities::getScreenOffTime("M", "1"), qint64(0));
        // The key "time" is a common value that applies to devices without one of their own.
        SettingsFixture::writeRaw("ScreenOffTime/time", 300);
        QCOMPARE(Utilities::getScreenOffTime("M", "1"), qint64(300));
        // Saving -1 does not override the common value, so 300 is still read. Saving 0 does,
        // because 0 counts as a value of its own.
        Utilities::saveScreenOffTime("M", -1, "1");
        QCOMPARE(Utilities::getScreenOffTime("M", "1"), qint64(300));
        Utilities::saveScreenOffTime("M", 0, "1");
        QCOMPARE(Utilities::getScreenOffTime("M", "1"), qint64(0));
        Utilities::saveScreenOffTime("M", 600, "2");
        QCOMPARE(Utilities::getScreenOffTime("M", "2"), qint64(600));
        verifyIniContains({"[ScreenOffTime]\nM1=0\nM2=600\ntime=300"});
        // The device has an entry, though not a number, so it reads as 0 and does not fall back to
        // the common 300.
        SettingsFixture::writeRaw("ScreenOffTime/M3", "soon");
        QCOMPARE(Utilities::getScreenOffTime("M", "3"), qint64(0));
    }

    // Two devices of one model keep separate values.
    void perDeviceValues()
    {
        Utilities::saveRotationAngleDevice("M", "1", 270);
        // The last argument picks a separate group, DeviceRotaSensitivity_2, so number 1 below
        // still reads the default 24.
        Utilities::saveDeviceRotaSensitivity("M", 30, "1", 2);
        Utilities::saveDevicePoint("M", "1", QPoint(40, 50));
        Utilities::saveDeviceLightBrightness("M", 80, "1");
        Utilities::setLightColor("M", "1", "#12ab34", 3);

        // The program-wide angle has its own key and is not touched by a device's angle.
        QCOMPARE(Utilities::getRotationAngle(), 0);
        QCOMPARE(Utilities::getRotationAngleDevice("M", "1"), 270);
        QCOMPARE(Utilities::getRotationAngleDevice("M", "2"), 0);
        QCOMPARE(Utilities::getDeviceRotaSensitivity("M", "1", 1), 24);
        QCOMPARE(Utilities::getDeviceRotaSensitivity("M", "1", 2), 30);
        QCOMPARE(Utilities::getDevicePoint("M", "1"), QPoint(40, 50));
        QCOMPARE(Utilities::getDevicePoint("M", "2"), QPoint(0, 0));
        QCOMPARE(Utilities::getDeviceLightBrightness("E", "M", "1"), 80);
        QCOMPARE(Utilities::getDeviceLightBrightness("E", "M", "2"), 60);
        // The default light brightness depends on the model name, case included: 0 for this
        // spelling and 60 for the lower-case one.
        QCOMPARE(Utilities::getDeviceLightBrightness("E", "Pulvern15B3", "1"), 0);
        QCOMPARE(Utilities::getDeviceLightBrightness("E", "pulvern15B3", "1"), 60);
        QCOMPARE(Utilities::getLightColor("M", "1", 3), QString("#12ab34"));
        QCOMPARE(Utilities::getLightColor("M", "1", 2), QString("#000000"));

        // Light colours share the section of the light brightness: M1 holds the brightness and
        // M1\3 the colour with index 3. The backslash is how QSettings writes the "/" of a nested
        // key, and @Point its form for a QPoint.
        verifyIniContains({"[RotationAngle]\nM1=270", "[DeviceRotaSensitivity_2]\nM1=30",
                           "[ActionRingShowPoint]\nM1=@Point(40 50)", "[DeviceLightBrightness]\nM1=80\nM1\\3=#12ab34"});
        // Text that is not a point reads as the origin, the same as no entry.
        SettingsFixture::writeRaw("ActionRingShowPoint/M3", "here");
        QCOMPARE(Utilities::getDevicePoint("M", "3"), QPoint(0, 0));
    }

    void programWideValues()
    {
        QVERIFY(!Utilities::useLargeIcon());
        // -1 stands for nothing saved, which keeps it distinct from a saved 0.
        QCOMPARE(Utilities::getIpid(), qint64(-1));
        Utilities::saveUseLargeIconFlags(true);
        Utilities::saveRotationAngle(90);
        Utilities::saveIpid(0);
        QVERIFY(Utilities::useLargeIcon());
        QCOMPARE(Utilities::getRotationAngle(), 90);
        QCOMPARE(Utilities::getIpid(), qint64(0));
        // 2^40 does not fit into 32 bits, so a detour through int would change it.
        Utilities::saveIpid(qint64(1) << 40);
        QCOMPARE(Utilities::getIpid(), qint64(1) << 40);
        Utilities::saveIpid(0);
        verifyIniContains({"[General]\nipId=0", "[OrvaneIconMode]\nLargeIcon=true", "[RotationAngle]\nangle=90"});
    }

    void dialogFolders()
    {
        // Without a Desktop folder the dialogs start at home, with one on the Desktop.
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The test creates this folder itself further down, so it must not exist beforehand.
        QVERIFY(!QFileInfo::exists(desktop));
        QCOMPARE(Utilities::getSaveFilePath(), QDir::homePath() + "/");
        QVERIFY(QDir().mkpath(desktop));
        // The Desktop is looked up at each call, so creating the folder changes the answer at once
        // while no path has been saved.
        QCOMPARE(Utilities::getSaveFilePath(), desktop + "/");
        QCOMPARE(Utilities::getOpenFilePath(), desktop + "/");
        QCOMPARE(Utilities::getSelectAudioFilePath(), Utilities::getOrvaneAudioPath() + "/");
        Utilities::saveSaveFilePath("/tmp/x");
        QCOMPARE(Utilities::getSaveFilePath(), QString("/tmp/x/"));
        // Saving an empty path keeps the earlier one.
        Utilities::saveSaveFilePath("");
        QCOMPARE(Utilities::getSaveFilePath(), QString("/tmp/x/"));
        Utilities::saveSaveFilePath("/tmp/x/");
        // The getter appends "/" without checking for one, so a path saved with a trailing slash
        // comes back with two. The file keeps the path as it was saved.
        QCOMPARE(Utilities::getSaveFilePath(), QString("/tmp/x//"));
        Utilities::saveOpenFilePath("/tmp/open");
        Utilities::saveSelectAudioFilePath("/tmp/audio");
        verifyIniContains({"[SaveFilePath]\nfilePath=/tmp/x/", "[OpenFilePath]\nfilePath=/tmp/open",
                           "[SelectAudioFilePath]\nfilePath=/tmp/audio"});
    }

    void deviceFlags()
    {
        // A device without an entry counts as connecting for the first time.
        QVERIFY(Utilities::isFirstConnection("M", "new"));
        Utilities::setFirstConnection("M", "1", false);
        Utilities::setTouchBarMode("M", "1", true);
        Utilities::setTimeGradient("M", "2", true);
        Utilities::setSensitivityValue("M", "1", 7);
        Utilities::setSlideSwitchMode(2, "S9");
        Utilities::saveSkinCap(4);
        Utilities::saveScreenDeviceState("A", true);

        QVERIFY(!Utilities::isFirstConnection("M", "1"));
        QVERIFY(Utilities::isFirstConnection("M", "2"));
        QVERIFY(Utilities::isTouchBarMode("M", "1"));
        QVERIFY(!Utilities::isTouchBarMode("M", "2"));
        QVERIFY(Utilities::getTimeGradient("M", "2"));
        QVERIFY(!Utilities::getTimeGradient("M", "1"));
        QCOMPARE(Utilities::getSensitivityValue("M", "1"), 7);
        QCOMPARE(Utilities::getSensitivityValue("M", "2"), 0);
        QCOMPARE(Utilities::getSlideSwitchMode("S9"), 2);
        QCOMPARE(Utilities::getSkinCap(), 4);
        // Saved for "A" but read for "B": the argument does not separate devices, and the file
        // holds a single ScreenDeviceState key.
        QVERIFY(Utilities::loadScreenDeviceState("B"));

        // Capitals sort before small letters, which puts enableTouchBarMode last. QSettings
        // percent-encodes special characters in section names, so %2B is a "+" and the slide
        // switch value sits in the group QeltraYabbet+S9+.
        verifyIniContains({"[M1]\nFirstConnection=false\nSensitivityValue=7\nenableTouchBarMode=true",
                           "[M2]\nTimeGradient=true", "[QeltraYabbet]\nenableTouchBarMode=false",
                           "[QeltraYabbet%2BS9%2B]\nSlideSwitchMode=2", "[SkinCap]\nindex=4",
                           "[ScreenDeviceState]\nScreenDeviceState=true"});
    }

    void actionStateMemory()
    {
        LanguageUtilities *languages = LanguageUtilities::instance();
        languages->initLanguage("HEMBRAST");
        languages->setLanguageString("en");

        Utilities::ActionStateMap states;
        // QSettings treats "/" and "\" in a key as separators, so action names have them replaced
        // by {SLASH} and {BACKSLASH} when saved. The braces then show up in the file as %7B and
        // %7D.
        states["Plugin One"]["com.a/b\\c"] = 1;
        states["Plugin One"]["literal {SLASH}"] = 1;
        states["Plugin One"]["kept"] = 1;
        states["Other"]["x"] = 0;
        Utilities::saveCurrentActionState("ModelA", states);
        verifyIniContains({"[ModelA]\nen\\ActionState\\Other\\x=0\nen\\ActionState\\Plugin%20One\\com.a%7BSLASH%7Db%7BBACKSLASH%7Dc=1"});

        // Loading turns each marker back into its character, also one that was part of the name
        // from the start, so "literal {SLASH}" returns as "literal /".
        Utilities::ActionStateMap expected = states;
        expected["Plugin One"].remove("literal {SLASH}");
        expected["Plugin One"]["literal /"] = 1;
        QCOMPARE(Utilities::loadCurrentActionState("ModelA"), expected);

        // A later map without an action leaves the earlier value.
        Utilities::ActionStateMap later;
        // Saving merges into what is stored: this map names just kept2, and "kept" from the first
        // save remains.
        later["Plugin One"]["kept2"] = 1;
        Utilities::saveCurrentActionState("ModelA", later);
        QCOMPARE(Utilities::loadCurrentActionState("ModelA").value("Plugin One").value("kept"), 1);

        // Group names are not escaped: a "/" makes nested groups.
        Utilities::ActionStateMap nested;
        nested["a/b"]["y"] = 1;
        Utilities::saveCurrentActionState("ModelB", nested);
        QVERIFY(!Utilities::loadCurrentActionState("ModelB").contains("a/b"));

        // The language code is the first part of the stored key, so states saved under "en" are
        // not seen under "zh_CN" and reappear after switching back.
        languages->setLanguageString("zh_CN");
        QVERIFY(Utilities::loadCurrentActionState("ModelA").isEmpty());
        languages->setLanguageString("en");
        QVERIFY(!Utilities::loadCurrentActionState("ModelA").isEmpty());
    }
};

ORVANE_TEST_MAIN(TestDeviceSettings)
#include "tst_devicesettings.moc"
