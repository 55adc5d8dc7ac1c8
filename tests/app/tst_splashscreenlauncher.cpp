/*
 * Checks the argument list built for the splash program: each data row pairs an edition with its
 * expected name and version, while the other four arguments stay fixed.
 */
#include "ovcoreconfiguration.h"
#include "splashscreenlauncher.h"
#include "testenvironment.h"

class TestSplashScreenLauncher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OVCoreConfiguration::setBuildEdition("HEMBRAST");
    }

    void arguments_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version");
        QTest::newRow("this edition") << "HEMBRAST" << "HEMBRAST orvane" << "Version: 3.10.204.0814";
        QTest::newRow("Tiburno edition") << "Tiburno-Omvrek" << "" << "";
        // The edition is matched by exact case: with a small "t" the name and version are filled
        // in, not left empty.
        QTest::newRow("Tiburno in another case") << "tiburno-Omvrek" << "HEMBRAST orvane"
                                                 << "Version: 3.10.204.0814";
    }

    void arguments()
    {
        QFETCH(QString, edition);
        QFETCH(QString, name);
        QFETCH(QString, version);
        // Empty texts keep their places, so every row expects six entries with the version fourth.
        QCOMPARE(SplashScreenLauncher::arguments(edition),
                 (QStringList{"../Resources/CoreConfiguration/splash.gif", "0", name, version, "Loading", ""}));
    }
};

ORVANE_TEST_MAIN(TestSplashScreenLauncher)
#include "tst_splashscreenlauncher.moc"
