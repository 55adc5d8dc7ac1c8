#include "settingsfixture.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QProcess>
#include <QSettings>

// Start-up records, skipped versions, global flags and ending a process.
class TestSettingsRecords : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFile::remove(Utilities::getOrvaneConfigFilePath());
    }

    void defaultsWithoutAFile()
    {
        QCOMPARE(Utilities::getLoadingState(), 0);
        QCOMPARE(Utilities::getLoadingErrorInfo(), QString());
        QVERIFY(Utilities::isFirstRun());
        QVERIFY(!Utilities::isResetData());
        QVERIFY(!Utilities::isResetCurrentData());
        QVERIFY(Utilities::getResetCurrentDataPluginName().isEmpty());
        QVERIFY(!Utilities::isCopyDefaultProfile());
        QCOMPARE(Utilities::getisSkipThisVersion(), QString());
        QCOMPARE(Utilities::getisSkipDeviceUUIDFirmwareVersion("dev"), QString());
        QVERIFY(Utilities::getShowQueryExitApplicationDialogFlag());
        QVERIFY(Utilities::getShowQueryReplaceActionDialogFlag());
        QVERIFY(Utilities::getShowQueryDeleteActionDialogFlag());
        QVERIFY(Utilities::getShowQueryMotionGraphTipsDialogFlag());
        QVERIFY(!Utilities::getOverwriteFilePromptDialogFlag());
        QVERIFY(!Utilities::getDwimmelAskNoMoreStatement());
        QVERIFY(Utilities::isTouchSlide());
        QVERIFY(Utilities::isTouchClick());
        QCOMPARE(Utilities::getLightControlMode(), 1);
        QVERIFY(Utilities::getEnableVibration());
        QVERIFY(!Utilities::getTeskarToggleSwitch());
        QVERIFY(!QFile::exists(Utilities::getOrvaneConfigFilePath()));
    }

    void recordsAreWrittenUnderTheirKeys()
    {
        Utilities::updateLoadingState(3);
        Utilities::updateLoadingErrorInfo("/profiles/A.ovProfile");
        Utilities::updateResetDataState(true);
        Utilities::updateResetCurrentDataState(true);
        Utilities::setResetCurrentDataPluginName({"/a b", "/c"});
        Utilities::setFirstRunFinished();
        Utilities::alreadyCopyDefaultProfile();
        QCOMPARE(Utilities::getLoadingState(), 3);
        QCOMPARE(Utilities::getLoadingErrorInfo(), QString("/profiles/A.ovProfile"));
        QVERIFY(Utilities::isResetData());
        QVERIFY(Utilities::isResetCurrentData());
        QCOMPARE(Utilities::getResetCurrentDataPluginName(), QStringList({"/a b", "/c"}));
        QVERIFY(!Utilities::isFirstRun());
        QVERIFY(Utilities::isCopyDefaultProfile());

        const QString ini = SettingsFixture::iniText();
        for (const char *line : {"[OrvaneLoadingState]\nLoadingState=3",
                                 "[ResetDataState]\nresetData=true", "resetCurrentData=true", "pluginName=/a b, /c",
                                 "[Application]\nHasRun=true", "[DefaultProfileCopyState]\ncopyState=true"})
            QVERIFY2(ini.contains(QLatin1String(line)), line);
    }

    // The scene or plugin being loaded is marked once each without rewriting the settings file; a
    // name left in the settings by an earlier version is still read, and goes with the next clear.
    void loadingMarkerLeavesTheSettingsFile()
    {
        Utilities::updateLoadingState(3);
        const QString before = SettingsFixture::iniText();
        for (int n = 0; n < 50; ++n)
            Utilities::updateLoadingErrorInfo(QString("Scene %1.ovProfile").arg(n));
        Utilities::updateLoadingErrorInfo(QString::fromUtf8("Ä.ovProfile"));
        QCOMPARE(Utilities::getLoadingErrorInfo(), QString::fromUtf8("Ä.ovProfile"));
        QCOMPARE(SettingsFixture::iniText(), before);

        Utilities::updateLoadingErrorInfo(QString());
        SettingsFixture::writeRaw("OrvaneLoadingErrorInfo/ErrorInfo", "/profiles/Old.ovProfile");
        QCOMPARE(Utilities::getLoadingErrorInfo(), QString("/profiles/Old.ovProfile"));
        Utilities::updateLoadingErrorInfo(QString());
        QCOMPARE(Utilities::getLoadingErrorInfo(), QString());
        QVERIFY(!SettingsFixture::iniText().contains("ErrorInfo"));
    }

    void skippedVersions()
    {
        Utilities::updateSkipThisVersion("3.11.0");
        QCOMPARE(Utilities::getisSkipThisVersion(), QString("3.11.0"));
        QVERIFY(SettingsFixture::iniText().contains("[OrvaneSkipVersionInfo]\nSkipVersion=3.11.0\nisSkipThisVersion=true"));
        SettingsFixture::writeRaw("OrvaneSkipVersionInfo/isSkipThisVersion", false);
        QCOMPARE(Utilities::getisSkipThisVersion(), QString());
        Utilities::updateSkipThisVersion("3.11.0");
        Utilities::updateSkipThisVersion("");
        QCOMPARE(Utilities::getisSkipThisVersion(), QString());
        QVERIFY(!SettingsFixture::iniText().contains("SkipVersion=3.11.0"));

        Utilities::updateSkipDeviceUUIDFirmwareVersion("devA", "1.2");
        QCOMPARE(Utilities::getisSkipDeviceUUIDFirmwareVersion("devA"), QString("1.2"));
        QCOMPARE(Utilities::getisSkipDeviceUUIDFirmwareVersion("devB"), QString());
        QVERIFY(SettingsFixture::iniText().contains("devA\\SkipVersion=1.2"));
        Utilities::updateSkipDeviceUUIDFirmwareVersion("devA", "");
        QCOMPARE(Utilities::getisSkipDeviceUUIDFirmwareVersion("devA"), QString());
    }

    void versionDifference_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("different");
        QTest::newRow("nothing recorded") << QVariant() << 3 << true;
        QTest::newRow("zeros") << QVariant("0.0") << 3 << true;
        QTest::newRow("letters") << QVariant("abc") << 3 << true;
        QTest::newRow("same") << QVariant("3.10.204.0814") << 4 << false;
        QTest::newRow("fourth field, count 3") << QVariant("3.10.204.0900") << 3 << false;
        QTest::newRow("fourth field, count 4") << QVariant("3.10.204.0900") << 4 << true;
        QTest::newRow("two fields") << QVariant("3.10") << 3 << false;
        QTest::newRow("minor differs") << QVariant("3.11.1") << 3 << true;
        QTest::newRow("count 0") << QVariant("1.0.0") << 0 << false;
        QTest::newRow("empty part") << QVariant("3..10") << 2 << false;
        QTest::newRow("empty part, third") << QVariant("3..10") << 3 << false;
    }

    void versionDifference()
    {
        QFETCH(QVariant, record);
        QFETCH(int, count);
        QFETCH(bool, different);
        if (record.isValid())
            SettingsFixture::writeRaw("Record/SoftVersion", record);
        QCOMPARE(Utilities::softwareVersionDifferent(quint8(count)), different);
    }

    // The cached flags see their own writes at once and ignore other writers for the run.
    void cachedFlags()
    {
        QVERIFY(Utilities::isAutomaticallyDetect());
        QVERIFY(Utilities::isWatchDogEnabled());
        SettingsFixture::writeRaw("AutomaticallyDetect", false);
        SettingsFixture::writeRaw("WatchDogEnabled", false);
        QVERIFY(Utilities::isAutomaticallyDetect());
        QVERIFY(Utilities::isWatchDogEnabled());

        Utilities::setAutomaticallyDetect(false);
        Utilities::setWatchDogEnabled(false);
        QVERIFY(!Utilities::isAutomaticallyDetect());
        QVERIFY(!Utilities::isWatchDogEnabled());
        const QString ini = SettingsFixture::iniText();
        QVERIFY(ini.contains("AutomaticallyDetect=false"));
        QVERIFY(ini.contains("WatchDogEnabled=false"));
        QVERIFY(ini.startsWith("[General]"));
    }

    void flagsRoundTrip()
    {
        Utilities::setShowQueryDeleteActionDialogFlag(false);
        Utilities::setOverwriteFilePromptDialogFlag(true);
        Utilities::setTouchClick(false);
        Utilities::setLightControlMode(3);
        Utilities::setTeskarToggleSwitch(true);
        Utilities::setDwimmelAskNoMoreStatement(true);
        QVERIFY(!Utilities::getShowQueryDeleteActionDialogFlag());
        QVERIFY(Utilities::getShowQueryExitApplicationDialogFlag());
        QVERIFY(Utilities::getOverwriteFilePromptDialogFlag());
        QVERIFY(!Utilities::isTouchClick());
        QCOMPARE(Utilities::getLightControlMode(), 3);
        QVERIFY(Utilities::getTeskarToggleSwitch());
        const QString ini = SettingsFixture::iniText();
        for (const char *line : {"OverwriteFilePrompt=true", "TeskarToggleSwitch=true", "[ShowQueryDialog]\nqueryDeleteAction=false",
                                 "[QeltraYabbet]\nenableTouchClick=false", "[YabbetPro]\nlightControlMode=3",
                                 "[Dwimmel]\nAskNoMoreStatement=true"})
            QVERIFY2(ini.contains(QLatin1String(line)), line);

        SettingsFixture::writeRaw("YabbetPro/lightControlMode", "bright");
        QCOMPARE(Utilities::getLightControlMode(), 0);
    }

    void killEndsAProcess()
    {
        QProcess sleeper;
        sleeper.start("sleep", {"30"});
        QVERIFY(sleeper.waitForStarted());
        QCOMPARE(Utilities::killProcessByPID(int(sleeper.processId())), 0);
        QVERIFY(sleeper.waitForFinished(5000));
        QCOMPARE(sleeper.exitStatus(), QProcess::CrashExit);
    }

    // 0 would signal this program's own process group, -1 every process of the user.
    void killRefusesNonPositiveIds_data()
    {
        QTest::addColumn<int>("pid");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("-42") << -42;
    }

    void killRefusesNonPositiveIds()
    {
        QFETCH(int, pid);
        QProcess sleeper;
        sleeper.start("sleep", {"30"});
        QVERIFY(sleeper.waitForStarted());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Refusing to end process id"));
        QCOMPARE(Utilities::killProcessByPID(pid), -1);
        QVERIFY(!sleeper.waitForFinished(300));
        QCOMPARE(sleeper.state(), QProcess::Running);
        sleeper.kill();
        sleeper.waitForFinished();
    }

    void killReportsAFailedSignal()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Could not end process"));
        // Above the kernel's largest process id, so no such process exists.
        QCOMPARE(Utilities::killProcessByPID(0x3fffffff), 1);
    }
};

ORVANE_TEST_MAIN(TestSettingsRecords)
#include "tst_settingsrecords.moc"
