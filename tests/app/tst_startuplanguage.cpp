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
        // An index of an earlier version is read as this edition's and its language kept with it.
        QCOMPARE(settings.value("OrvaneLanguage/languageCode").toString(), QString("en"));
    }

    // The test-device edition numbers its languages otherwise: in a home the default edition wrote,
    // it takes the same language, and the default edition after it reads English at its own place.
    void anotherEditionKeepsTheLanguage()
    {
        QFile::remove(SettingsFixture::configFilePath());
        const auto run = [](const QString &program) {
            OrvaneProcess orvane(TestEnvironment::instance().home());
            if (!orvane.start({}, program) || !orvane.waitForLog("Run a.exec()."))
                return false;
            return orvane.stop() == 0;
        };
        const auto stored = [] {
            QSettings settings(SettingsFixture::configFilePath(), QSettings::IniFormat);
            return QString("%1 %2").arg(settings.value("OrvaneLanguage/language").toString(),
                                        settings.value("OrvaneLanguage/languageCode").toString());
        };
        QVERIFY(run(ORVANE_BINARY));
        QCOMPARE(stored(), QString("0 en"));
        QVERIFY(run(ORVANE_TEST_DEVICE_BINARY));
        QCOMPARE(stored(), QString("1 en"));
        QVERIFY(run(ORVANE_BINARY));
        QCOMPARE(stored(), QString("0 en"));
    }

};

ORVANE_TEST_MAIN(TestStartupLanguage)
#include "tst_startuplanguage.moc"
