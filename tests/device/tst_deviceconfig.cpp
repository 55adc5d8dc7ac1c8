/*
 * Saves and reads a device's current profile through Utilities and checks the result in a real ini
 * file, which init() removes before each test. A device's settings group is a prefix chosen by
 * model, then the serial number, then "DeviceConfig": "Teskar" with serial "S1" gives
 * "TeskarS1DeviceConfig". Some tests read back with getDeviceConfig(), others open the file with
 * QSettings or look at its text, so that a save and a load that are wrong in the same way can't
 * hide each other.
 */
#include "settingsfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QFile>
#include <QSettings>

// Each device's current profile in the main settings file.
class TestDeviceConfig : public QObject
{
    Q_OBJECT

private:
    // Reads a key directly from the settings file, which shows the group a save went to. A missing
    // group or key gives an empty string, so a save into the wrong group fails the comparison.
    static QString stored(const QString &group, const QString &key)
    {
        const QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        return settings.value(group + "/" + key).toString();
    }

private slots:
    // Every test and data row starts without a settings file, which the checks for an absent file
    // and for exactly one group rely on.
    void init()
    {
        QFile::remove(Utilities::getOrvaneConfigFilePath());
        // failedWriteIsReported() leaves a folder at this path, and QFile::remove() can't delete a
        // folder. Without this line later saves would fail as well.
        QDir(Utilities::getOrvaneConfigFilePath()).removeRecursively();
    }

    // An unknown model is refused by both calls: the load leaves its output arguments alone and
    // the save writes nothing.
    void unknownModel()
    {
        QString name = "keep", path = "keep";
        QVERIFY(!Utilities::getDeviceConfig("NoSuchModel", name, path, "ABC123"));
        QCOMPARE(name, QString("keep"));
        QCOMPARE(path, QString("keep"));
        QVERIFY(!Utilities::saveDeviceConfig("NoSuchModel", "a.ovProfile", "/p/a.ovProfile", "ABC123", ""));
        // The hyphen spelling is not a known model; the one with an en dash is, as prefixes_data()
        // shows.
        QVERIFY(!Utilities::saveDeviceConfig("Yestrom-Harnvel", "a.ovProfile", "/p", "ABC123", ""));
        // A refused save must not even create an empty file.
        QVERIFY(!QFile::exists(Utilities::getOrvaneConfigFilePath()));
    }

    // For a known model the load returns true even when nothing is stored, and it clears the old
    // values. A caller must test the name for being empty, not just the return value.
    void nothingStored()
    {
        QString name = "old", path = "old";
        QVERIFY(Utilities::getDeviceConfig("Orvane[Tavrik]", name, path, "ABC123"));
        QCOMPARE(name, QString());
        QCOMPARE(path, QString());
    }

    void writeAndReadBack()
    {
        QVERIFY(Utilities::saveDeviceConfig("Orvane[Tavrik]", "1234.ovProfile", "/profiles/1234.ovProfile",
                                                  "ABC123", ""));
        // The raw text shows the group as written: the brackets of "Orvane[Tavrik]" are gone from
        // it and the serial follows directly.
        const QString text = SettingsFixture::iniText();
        QVERIFY2(text.contains("[OrvaneTavrikABC123DeviceConfig]"), qPrintable(text));
        QVERIFY2(text.contains("ovProfileName=1234.ovProfile"), qPrintable(text));
        // The group name loses part of the model name, so the exact name is kept under DeviceUUID.
        QCOMPARE(stored("OrvaneTavrikABC123DeviceConfig", "DeviceUUID"), QString("Orvane[Tavrik]"));

        QString name, path;
        QVERIFY(Utilities::getDeviceConfig("Orvane[Tavrik]", name, path, "ABC123"));
        QCOMPARE(name, QString("1234.ovProfile"));
        QCOMPARE(path, QString("/profiles/1234.ovProfile"));

        // name still holds the profile from the call before, so this also proves that a serial
        // without an entry clears it.
        QVERIFY(Utilities::getDeviceConfig("Orvane[Tavrik]", name, path, "OTHER"));
        QCOMPARE(name, QString());
    }

    // The prefix comes from a table and can't be worked out from the model name: some names lose a
    // part, some get another text and some share a prefix.
    void prefixes_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("group");
        QTest::newRow("own prefix") << "Teskar" << "TeskarS1DeviceConfig";
        // The trailing blank picks another prefix, ending in "V25", so the two spellings never
        // share a group.
        QTest::newRow("trailing blank") << "Qeltra-Luntra " << "Qeltra LuntraV25S1DeviceConfig";
        QTest::newRow("without blank") << "Qeltra-Luntra" << "Qeltra LuntraS1DeviceConfig";
        QTest::newRow("E with trailing blank") << "Qeltra-LuntraE " << "Qeltra Luntra EV25S1DeviceConfig";
        // The blank at the end of the prefix is kept, which puts it between "Trumvel153" and the
        // serial "S1".
        QTest::newRow("prefix ends in a blank") << "Trumvel153_TavrikSV3" << "Trumvel153 S1DeviceConfig";
        QTest::newRow("en dash") << "Yestrom–Harnvel" << "Yestrom-HarnvelS1DeviceConfig";
        QTest::newRow("renamed") << "TRUSSELKBraddow" << "TRUSSELKBrellowS1DeviceConfig";
        QTest::newRow("prefix of no model") << "Pestow" << "KivvelS1DeviceConfig";
        QTest::newRow("shared prefix") << "SorquelSaquenG" << "Qeltra YabbetS1DeviceConfig";
    }

    void prefixes()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, group);
        QVERIFY(Utilities::saveDeviceConfig(uuid, "n.ovProfile", "/p/n.ovProfile", "S1", ""));
        const QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        // Exactly one group must exist, so a save that also wrote elsewhere would fail here.
        QCOMPARE(settings.childGroups(), QStringList{group});
        // The stored model name stays exact, including a trailing blank or en dash that the group
        // name does not show.
        QCOMPARE(settings.value(group + "/DeviceUUID").toString(), uuid);
    }

    // Two models with the same prefix and the same serial use one group, so a profile saved for
    // "Qeltra-Yabbet" is also the one read for "SorquelSaquenG".
    void sharedPrefix()
    {
        QVERIFY(Utilities::saveDeviceConfig("Qeltra-Yabbet", "y.ovProfile", "/p/y", "S1", ""));
        QString name, path;
        QVERIFY(Utilities::getDeviceConfig("SorquelSaquenG", name, path, "S1"));
        QCOMPARE(name, QString("y.ovProfile"));
        QVERIFY(Utilities::getDeviceConfig("Qeltra-Luntra ", name, path, "S1"));
        QCOMPARE(name, QString());
    }

    // Separators in a serial number stay inside the device's own group.
    void serialWithSeparators()
    {
        // The serial is A/B\C% once the escaped backslash is read. In the group name the slash
        // becomes %2F, the backslash %5C and the percent sign %25; encoding the percent sign too
        // keeps a serial that already contains "%2F" distinct.
        QVERIFY(Utilities::saveDeviceConfig("Teskar", "s.ovProfile", "/p/s", "A/B\\C%", ""));
        const QSettings settings(Utilities::getOrvaneConfigFilePath(), QSettings::IniFormat);
        QCOMPARE(settings.childGroups(), QStringList{"TeskarA%2FB%5CC%25DeviceConfig"});
        QString name, path;
        QVERIFY(Utilities::getDeviceConfig("Teskar", name, path, "A/B\\C%"));
        QCOMPARE(name, QString("s.ovProfile"));
        // QSettings treats a slash as a step into a subgroup, so an unencoded serial would nest
        // inside a group starting with "TeskarA". Serial "A" must find nothing.
        QVERIFY(Utilities::getDeviceConfig("Teskar", name, path, "A"));
        QCOMPARE(name, QString());
    }

    // The selected device's serial number stands in for an empty one and for test profiles.
    void selectedDevice_data()
    {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("group");

        // The selected serial belongs to the selected model. Another model with an empty serial
        // gets a group with no serial in it.
        QTest::newRow("other model, empty serial") << "Orvane[Tavrik]" << "" << "" << "OrvaneTavrikDeviceConfig";
        QTest::newRow("other model, test profile") << "Orvane[Tavrik]" << "X9" << "OrvaneProfileTest"
                                                   << "OrvaneTavrikX9DeviceConfig";
        QTest::newRow("selected, empty serial") << "Qeltra-Yabbet" << "" << "" << "Qeltra YabbetSEL1DeviceConfig";
        // With the marker "OrvaneProfileTest" the selected device's "SEL1" replaces the serial
        // passed in, so "X9" does not appear in the group.
        QTest::newRow("selected, test profile") << "Qeltra-Yabbet" << "X9" << "OrvaneProfileTest"
                                                << "Qeltra YabbetSEL1DeviceConfig";
        QTest::newRow("selected, no marker") << "Qeltra-Yabbet" << "X9" << "" << "Qeltra YabbetX9DeviceConfig";
        // The marker is compared with case, so the lower-case text counts as no marker and "X9"
        // stays.
        QTest::newRow("selected, other marker") << "Qeltra-Yabbet" << "X9" << "orvaneprofiletest"
                                                << "Qeltra YabbetX9DeviceConfig";
    }

    void selectedDevice()
    {
        QFETCH(QString, uuid);
        QFETCH(QString, serial);
        QFETCH(QString, marker);
        QFETCH(QString, group);
        // The selection has to be stored before the save, which reads it to decide on the serial.
        Utilities::saveCurrentDevice("Qeltra-Yabbet");
        Utilities::saveCurrentSerialNumber("SEL1");

        QVERIFY(Utilities::saveDeviceConfig(uuid, "s.ovProfile", "/p/s.ovProfile", serial, marker));
        QCOMPARE(stored(group, "ovProfileName"), QString("s.ovProfile"));
        QCOMPARE(stored(group, "ovProfilePath"), QString("/p/s.ovProfile"));
    }

    // The model is a known one, so the false return can come from the failed write alone and not
    // from the model check.
    void failedWriteIsReported()
    {
        // A folder where the settings file should be: nothing can be written.
        QVERIFY(QDir().mkpath(Utilities::getOrvaneConfigFilePath()));
        QVERIFY(!Utilities::saveDeviceConfig("Orvane[Tavrik]", "a.ovProfile", "/p/a", "ABC123", ""));
    }
};

ORVANE_TEST_MAIN(TestDeviceConfig)
#include "tst_deviceconfig.moc"
