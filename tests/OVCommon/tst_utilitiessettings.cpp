/*
 * Checks the settings behind the Utilities functions: where their paths lie, how the current
 * device, serial numbers and display names are laid out in the INI file, and when the version
 * record is written. Tests start without a config file because init() deletes it, so a test can
 * also assert that a call left the file absent. Values are read back through the getters and,
 * where the layout matters, through the raw text of the file.
 */
#include "settingsfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

class TestUtilitiesSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function; otherwise a serial number saved by one test
    // would upset the defaults checked by another.
    void init()
    {
        QFile::remove(Utilities::getOrvaneConfigFilePath());
    }

    void paths()
    {
        const QString appData = TestEnvironment::instance().appData();
        QCOMPARE(Utilities::getAppDataLocation(), appData);
        QCOMPARE(Utilities::getOrvaneConfigFilePath(), appData + "/config/OrvaneConfig.plist");
        QCOMPARE(Utilities::getOrvaneProfilePath(), appData + "/profiles");
        QCOMPARE(Utilities::getOrvaneMotionGraphPath(), appData + "/motionGraphLib");
        QCOMPARE(Utilities::getOrvaneNumberkeypadPath(), appData + "/keypad");
        QCOMPARE(Utilities::defaultProfilesRoot(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Resources")
                                                       + "/defaultData/defaultProfiles/");
        QVERIFY(!Utilities::getOrvaneStoreCachePath().endsWith("/"));
    }

    void currentDeviceDefaults()
    {
        QCOMPARE(Utilities::getCurrentDevice(), QString("UnknownDevice"));
        QCOMPARE(Utilities::getCurrentSerialNumber(), QString());
        // Reading a default must not write it: the getters leave the file uncreated.
        QVERIFY(!QFile::exists(Utilities::getOrvaneConfigFilePath()));
    }

    void serialBeforeDeviceGoesUnderUnknownDevice()
    {
        Utilities::saveCurrentSerialNumber("SN0");
        QCOMPARE(Utilities::getCurrentSerialNumber(), QString("SN0"));
        // The serial number is filed under the same name getCurrentDevice() falls back to.
        // QSettings writes a slash inside a key as a backslash in INI text.
        QVERIFY(SettingsFixture::iniText().contains("[OrvaneCurrentDevice]\nUnknownDevice\\SerialNumber=SN0"));
    }

    void eachModelKeepsItsSerialNumber()
    {
        Utilities::saveCurrentDevice("ModelA");
        Utilities::saveCurrentSerialNumber("one");
        Utilities::saveCurrentDevice("ModelB");
        Utilities::saveCurrentSerialNumber("two");
        QCOMPARE(Utilities::getDeviceSerialNumber("ModelA"), QString("one"));
        QCOMPARE(Utilities::getDeviceSerialNumber("ModelB"), QString("two"));
        QCOMPARE(Utilities::getCurrentSerialNumber(), QString("two"));
        const QString ini = SettingsFixture::iniText();
        QVERIFY(ini.contains("Device=ModelB"));
        QVERIFY(ini.contains("ModelA\\SerialNumber=one"));
    }

    void displayNames()
    {
        // An empty model has no entry: the getter gives the fallback and the setter writes
        // nothing.
        QCOMPARE(Utilities::getDeviceDisplayName("", "s", "Default"), QString("Default"));
        Utilities::setDeviceDisplayName("", "s", "ignored");
        QVERIFY(!QFile::exists(Utilities::getOrvaneConfigFilePath()));

        Utilities::setDeviceDisplayName("M", "1", "  Desk pad  ");
        QCOMPARE(Utilities::getDeviceDisplayName("M", "1", "Default"), QString("Desk pad"));
        QCOMPARE(Utilities::getDeviceDisplayName("M", "2", "Default"), QString("Default"));

        // The section line already holds the part before the slash, so just the hash is looked for
        // below it.
        const QString key = Utilities::deviceDisplayNameKey("M", "1");
        QVERIFY(SettingsFixture::iniText().contains("[DeviceDisplayName]\n" + key.mid(QString("DeviceDisplayName/").size())
                                   + "=Desk pad"));

        // A name of blanks trims to nothing and clears the stored one.
        Utilities::setDeviceDisplayName("M", "1", "   ");
        QCOMPARE(Utilities::getDeviceDisplayName("M", "1", "Default"), QString("Default"));
        QVERIFY(!SettingsFixture::iniText().contains("Desk pad"));
    }

    void displayNameKeySeparatesModelAndSerial()
    {
        // sha256("M" U+0000 "1")
        QCOMPARE(Utilities::deviceDisplayNameKey("M", "1"),
                 "DeviceDisplayName/"
                     + QString::fromLatin1(QCryptographicHash::hash(QByteArray("M\0" "1", 3),
                                                                    QCryptographicHash::Sha256).toHex()));
        // Without the zero byte between the parts, both pairs would hash the same text, ABC.
        QVERIFY(Utilities::deviceDisplayNameKey("AB", "C") != Utilities::deviceDisplayNameKey("A", "BC"));
        QCOMPARE(Utilities::deviceDisplayNameKey("M", "1").size(), 18 + 64);
    }

    void versionRecordIsWrittenOncePerRun()
    {
        QCOMPARE(Utilities::getSoftwareVersion(), QString("3.10.204.0814"));
        QCOMPARE(Utilities::getSoftwareVersionRecord(), QString());
        Utilities::setSoftwareVersionRecord();
        QCOMPARE(Utilities::getSoftwareVersionRecord(), QString("3.10.204.0814"));
        {
            // The inner block destroys this object before the next call, and its destructor writes
            // the change to the file.
            QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
            settings.setValue("Record/SoftVersion", "1.0.0.0001");
        }
        Utilities::setSoftwareVersionRecord();
        QCOMPARE(Utilities::getSoftwareVersionRecord(), QString("1.0.0.0001"));
    }
};

ORVANE_TEST_MAIN(TestUtilitiesSettings)
#include "tst_utilitiessettings.moc"
