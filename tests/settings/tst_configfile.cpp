/*
 * Writes groups and single keys through ConfigFile, then reads them back through it and as the
 * text of the ini file. The cases depend on nothing but the config folder, which init empties and
 * creates again before each one. The last case makes that folder read-only and expects a key
 * write, a group write and a removal to return false and leave the text as it was.
 */
#include "configfile.h"
#include "datafolders.h"
#include "readonlyfolder.h"
#include "settingsfixture.h"
#include "testenvironment.h"

#include <QDir>

// Group reads and writes of the main settings file, and writes that say when the file was not stored.
class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir(DataFolders::config()).removeRecursively();
        QDir().mkpath(DataFolders::config());
    }

    void groupValuesReadBackWhatWasWritten()
    {
        const QVariantMap written = {{"Rows", 3}, {"HotKey", "Ctrl+K"}, {"Sub/Key", "deep"}};
        QVERIFY(ConfigFile::setGroupValues("Group", written));
        QCOMPARE(ConfigFile::groupValues("Group").value("Rows").toInt(), 3);
        QCOMPARE(ConfigFile::groupValues("Group").value("HotKey").toString(), QString("Ctrl+K"));
        QCOMPARE(ConfigFile::groupValues("Group").value("Sub/Key").toString(), QString("deep"));
        // Sub/Key counts as one key under its path within the group, so the three written entries
        // give three.
        QCOMPARE(ConfigFile::groupValues("Group").size(), 3);
        // The same keys as single reads and in the file as another reader sees it.
        QCOMPARE(ConfigFile::value("Group/Sub/Key", QVariant()).toString(), QString("deep"));
        QVERIFY(SettingsFixture::iniText().contains("[Group]"));
        QVERIFY(ConfigFile::groupValues("Missing").isEmpty());
    }

    void emptyGroupWritesTopLevelKeys()
    {
        QVERIFY(ConfigFile::setGroupValues(QString(), {{"First/flag", true}, {"Second/flag", false}}));
        // The default is the opposite of the written value, so a key that was not stored would
        // show up as a mismatch.
        QCOMPARE(ConfigFile::value("First/flag", false).toBool(), true);
        QCOMPARE(ConfigFile::value("Second/flag", true).toBool(), false);
    }

    void removeDropsKeyOrGroup()
    {
        QVERIFY(ConfigFile::setGroupValues("Group", {{"a", 1}, {"b", 2}}));
        QVERIFY(ConfigFile::remove("Group/a"));
        QCOMPARE(ConfigFile::groupValues("Group").keys(), QStringList{"b"});
        QVERIFY(ConfigFile::remove("Group"));
        QVERIFY(ConfigFile::groupValues("Group").isEmpty());
    }

    void writesReportAFileNotStored()
    {
        QVERIFY(ConfigFile::setValue("Kept/value", 1));
        const QString before = SettingsFixture::iniText();
        {
            ReadOnlyFolder folder(DataFolders::config());
            // A user such as root can write whatever the permission bits say; the writes below
            // would then succeed, so the case is skipped.
            if (!folder.isReadOnly())
                QSKIP("the config folder cannot be made read-only here");
            QVERIFY(!ConfigFile::setValue("Kept/value", 2));
            QVERIFY(!ConfigFile::setGroupValues("Kept", {{"value", 3}}));
            QVERIFY(!ConfigFile::remove("Kept/value"));
        }
        QCOMPARE(SettingsFixture::iniText(), before);
    }
};

ORVANE_TEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
