#include "orvaneprocess.h"
#include "settingsfixture.h"
#include "testenvironment.h"

#include <QSettings>

// Start-up loads the edition's translation tables and stores the language it chose.
class TestStartupLanguage : public QObject
{
    Q_OBJECT

private slots:
    void firstStartStoresTheLanguage()
    {
        QFile::remove(SettingsFixture::configFilePath());
        OrvaneProcess orvane(TestEnvironment::instance().home());
        orvane.environment().insert("LC_ALL", "zh_TW.UTF-8");
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
        QVERIFY2(!orvane.logText().contains("Unable to open file"), qPrintable(orvane.logText()));
        QCOMPARE(orvane.stop(), 0);

        QSettings settings(SettingsFixture::configFilePath(), QSettings::IniFormat);
        QCOMPARE(settings.value("OrvaneLanguage/language").toString(), QString("0"));
    }

    void storedLanguageIsKept()
    {
        SettingsFixture::writeRaw("OrvaneLanguage/language", 6);
        OrvaneProcess orvane(TestEnvironment::instance().home());
        QVERIFY(orvane.start());
        QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
        QCOMPARE(orvane.stop(), 0);
        QSettings settings(SettingsFixture::configFilePath(), QSettings::IniFormat);
        QCOMPARE(settings.value("OrvaneLanguage/language").toInt(), 6);
    }
};

ORVANE_TEST_MAIN(TestStartupLanguage)
#include "tst_startuplanguage.moc"
