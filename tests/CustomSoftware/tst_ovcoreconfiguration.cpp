/*
 * Checks how the build edition, a process-wide setting, selects a JSON configuration and what the
 * getters answer for it. A test sets the edition first and then calls static getters, whose
 * answers follow the edition set last. The fixtures range from a complete configuration to odd
 * values, a missing entry, text that does not parse, and edition names that lead to no path. Where
 * data is missing, the tests expect empty strings and lists, but true for the splash text flag.
 */
#include "ovcoreconfiguration.h"
#include "testenvironment.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>

// The edition configuration file: choosing it by build edition, and reading it with its defaults.
// Fixture editions: "ORVANE" has a byte-order mark and odd values, "ORVANE_KELVORN_zh_CN" names no
// entry, "Fennoral" does not parse.
class TestOVCoreConfiguration : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and after each data row. Without it, an edition
    // set in one test would carry over into the next.
    void cleanup() { OVCoreConfiguration::setBuildEdition("HEMBRAST"); }

    void hembrastEdition()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QCOMPARE(OVCoreConfiguration::getCoreConfigurationFilePath(),
                 QString(":/CoreConfiguration/HEMBRAST/OVCoreConfiguration.json"));
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("HEMBRAST"));
        QCOMPARE(OVCoreConfiguration::getSupportDevice(), QStringList{"Ketterin HEMBRAST"});
        QCOMPARE(OVCoreConfiguration::getSupportedDefaultDevice(), QString("Ketterin HEMBRAST"));
        QCOMPARE(OVCoreConfiguration::getSoftwareName(), QString("HEMBRAST orvane"));
        QCOMPARE(OVCoreConfiguration::getCategory(), QString("HEMBRAST"));
        QCOMPARE(OVCoreConfiguration::getSoftwareUrl(), QString("HEMBRAST"));
        QCOMPARE(OVCoreConfiguration::getSoftwareIcon(), QString("./CoreConfiguration/App-logo.png"));
        QCOMPARE(OVCoreConfiguration::getSoftwareIcon_Mac(), QString("./CoreConfiguration/App-logo.icns"));
        QCOMPARE(OVCoreConfiguration::getSoftwareIcon_Windows(), QString("./CoreConfiguration/App-logo.ico"));
        QCOMPARE(OVCoreConfiguration::getSplashImage_Mac(),
                 QString("../Resources/CoreConfiguration/splash.gif"));
        QCOMPARE(OVCoreConfiguration::getSplashImage_Windows(), QString("./CoreConfiguration/splash.gif"));
        // False has to come from the configuration here, because the fallback for a missing value
        // is true.
        QCOMPARE(OVCoreConfiguration::getSplashDrawTextEnableFlags(), false);
        QCOMPARE(OVCoreConfiguration::getSplashCentreText(), QString("Loading"));
        QCOMPARE(OVCoreConfiguration::getStoreDiscoverCustomParameter(), QString("ccen"));
    }

    // The updaters fetch these as they are: whole addresses on the content server.
    void hembrastInformationAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("path");
        // The addresses are read while the rows are being built, so the edition must be set here;
        // the test function sees only the finished strings.
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QTest::newRow("update, this platform") << OVCoreConfiguration::getUpdateInformationUrl_Mac()
                                               << "/Custom/HEMBRAST/version/app-version-check-macOS_libcef.json";
        QTest::newRow("update, other platform") << OVCoreConfiguration::getUpdateInformationUrl_Windows()
                                                << "/Custom/HEMBRAST/version/app-version-check-Windows_libcef.json";
        QTest::newRow("firmware") << OVCoreConfiguration::getFirmwareInformationUrl()
                                  << "/Orvane/firmware/firmware-version-orvane.json";
    }

    void hembrastInformationAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, path);
        // Strict mode refuses a malformed address instead of repairing it, and isValid() then
        // returns false.
        const QUrl url(address, QUrl::StrictMode);
        QVERIFY2(url.isValid(), qPrintable(address));
        QCOMPARE(url.scheme(), QString("https"));
        QVERIFY2(!url.host().isEmpty(), qPrintable(address));
        QCOMPARE(url.path(), path);
        QVERIFY(!url.hasQuery() && !url.hasFragment());
    }

    void sameAnswersOnEveryCall()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("HEMBRAST"));
            QCOMPARE(OVCoreConfiguration::getSupportDevice(), QStringList{"Ketterin HEMBRAST"});
        }
        // Going to another edition and back shows that no answer is held over from the edition
        // before: HEMBRAST, then Verrow, then HEMBRAST again.
        OVCoreConfiguration::setBuildEdition("ORVANE");
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("Verrow"));
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("HEMBRAST"));
    }

    void unknownBuildEdition_data()
    {
        QTest::addColumn<QString>("build");
        // Edition names are compared exactly: another case or one blank at the end already makes a
        // name unknown.
        QTest::newRow("lower case") << "hembrast";
        QTest::newRow("empty") << "";
        QTest::newRow("trailing blank") << "HEMBRAST ";
    }

    void unknownBuildEdition()
    {
        QFETCH(QString, build);
        OVCoreConfiguration::setBuildEdition(build);
        QCOMPARE(OVCoreConfiguration::getCoreConfigurationFilePath(), QString());
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString());
        QCOMPARE(OVCoreConfiguration::getSoftwareName(), QString());
        QCOMPARE(OVCoreConfiguration::getSplashDrawTextEnableFlags(), true);
        // One ignoreMessage() call covers one message and fails the test if that message never
        // arrives. The two device getters therefore need one each, set up before the call that
        // logs.
        QTest::ignoreMessage(QtCriticalMsg, "Orvane core configuration file is not exists.");
        QCOMPARE(OVCoreConfiguration::getSupportDevice(), QStringList());
        QTest::ignoreMessage(QtCriticalMsg, "Orvane core configuration file is not exists.");
        QCOMPARE(OVCoreConfiguration::getSupportedDefaultDevice(), QString());
    }

    // Editions whose hardware comes up late pause the start; every other edition starts at once.
    void startupPause_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("Lotvenna_Quandrel") << "Lotvenna_Quandrel" << 8000;
        QTest::newRow("PLENVAR_Play_Deck") << "PLENVAR_Play_Deck" << 4000;
        QTest::newRow("HEMBRAST") << "HEMBRAST" << 0;
        // An unknown name gives 0, like HEMBRAST, so the pause does not tell a caller whether the
        // edition exists.
        QTest::newRow("unknown edition") << "NoSuchEdition" << 0;
    }

    void startupPause()
    {
        QFETCH(QString, build);
        QFETCH(int, milliseconds);
        OVCoreConfiguration::setBuildEdition(build);
        QCOMPARE(OVCoreConfiguration::getStartupPause(), milliseconds);
    }

    void rowWithoutFile()
    {
        OVCoreConfiguration::setBuildEdition("ORVANE_KELVORN_zh_CN");
        // The folder need not equal the edition name: ORVANE_KELVORN_zh_CN leads to KELVORN_zh_CN,
        // without the ORVANE_ prefix.
        QCOMPARE(OVCoreConfiguration::getCoreConfigurationFilePath(),
                 QString(":/CoreConfiguration/KELVORN_zh_CN/OVCoreConfiguration.json"));
    }

    void byteOrderMarkAndOddValues()
    {
        OVCoreConfiguration::setBuildEdition("ORVANE");
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("Verrow"));
        // Names come through untrimmed, so the two that differ by a final blank stay separate
        // entries. The outer parentheses keep the commas inside the braces from splitting the
        // macro's arguments.
        QCOMPARE(OVCoreConfiguration::getSupportDevice(), (QStringList{"Orvane Tavrik", "Orvane Tavrik ", "Pad_One"}));
        QCOMPARE(OVCoreConfiguration::getSplashDrawTextEnableFlags(), false);
        QCOMPARE(OVCoreConfiguration::getStoreDiscoverCustomParameter(), QString());
        QCOMPARE(OVCoreConfiguration::getSoftwareName(), QString());
        QCOMPARE(OVCoreConfiguration::getCategory(), QString());
        QCOMPARE(OVCoreConfiguration::getSoftwareUrl(), QString("Verrow"));
    }

    void identifierWithoutEntry()
    {
        OVCoreConfiguration::setBuildEdition("ORVANE_KELVORN_zh_CN");
        // The identifier is still delivered when it leads to no entry; the values below fall back
        // to their defaults.
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString("KELVORN"));
        QCOMPARE(OVCoreConfiguration::getSoftwareName(), QString());
        QCOMPARE(OVCoreConfiguration::getSupportDevice(), QStringList());
        QCOMPARE(OVCoreConfiguration::getSplashDrawTextEnableFlags(), true);
    }

    void fileThatDoesNotParse()
    {
        OVCoreConfiguration::setBuildEdition("Fennoral");
        QCOMPARE(OVCoreConfiguration::getSoftwareUUID(), QString());
        // The same parser is run over the same resource to learn the text to expect, so the test
        // does not depend on how Qt words its errors.
        QFile file(OVCoreConfiguration::getCoreConfigurationFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        QJsonDocument::fromJson(file.readAll(), &error);
        // If the fixture were valid JSON, there would be no error text to expect, so that is ruled
        // out first.
        QVERIFY(error.error != QJsonParseError::NoError);
        // The parser's own text, as it is.
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(error.errorString()));
        QCOMPARE(OVCoreConfiguration::getSupportDevice(), QStringList());
        QCOMPARE(OVCoreConfiguration::getSplashDrawTextEnableFlags(), true);
    }
};

ORVANE_TEST_MAIN(TestOVCoreConfiguration)
#include "tst_ovcoreconfiguration.moc"
