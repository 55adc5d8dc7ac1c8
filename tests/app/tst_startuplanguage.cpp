#include "orvaneprocess.h"
#include "settingsfixture.h"
#include "testenvironment.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QTcpServer>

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

    // A German desktop: the interface speaks German, Qt's dialogs with it, but what Qt reports of a
    // port another program holds reaches the log in English.
    void qtReportsReachTheLogInEnglish()
    {
        const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm";
        if (!QFile::exists(qtGerman))
            QFAIL(qPrintable(qtGerman + " is missing (qt6-translations-l10n)"));
        QFile::remove(SettingsFixture::configFilePath());
        QTcpServer held;
        QVERIFY(held.listen(QHostAddress::LocalHost));
        OrvaneProcess orvane(TestEnvironment::instance().home());
        orvane.environment().insert("LC_ALL", "de_DE.UTF-8");
        orvane.environment().insert("LANG", "de_DE.UTF-8");
        orvane.environment().insert("ORVANE_PLUGIN_PORT", QString::number(held.serverPort()));
        QVERIFY(orvane.start({}, ORVANE_TEST_DEVICE_BINARY));
        QVERIFY2(orvane.waitForLog("Run a.exec()."), qPrintable(orvane.logText()));
        QCOMPARE(orvane.stop(), 0);
        QSettings settings(SettingsFixture::configFilePath(), QSettings::IniFormat);
        QCOMPARE(settings.value("OrvaneLanguage/languageCode").toString(), QString("de"));
        const QString refused = QString("Failed to listen plugin websocket server with port %1 because of ").arg(held.serverPort());
        const QString log = orvane.logText();
        const qsizetype at = log.indexOf(refused);
        QVERIFY2(at >= 0, qPrintable(log.left(3000)));
        QCOMPARE(log.mid(at + refused.size()).section("\r\n", 0, 0), QString("\"The bound address is already in use\""));
    }
};

ORVANE_TEST_MAIN(TestStartupLanguage)
#include "tst_startuplanguage.moc"
