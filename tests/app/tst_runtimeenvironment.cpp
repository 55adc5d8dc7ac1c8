#include "ovcoreconfiguration.h"
#include "runtimeenvironment.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>

// The data folder's check before anything reads from it, in this process's own HOME.
class TestRuntimeEnvironment : public QObject
{
    Q_OBJECT

private slots:
    // A reset of all data keeps the user's device with its serial number and the language.
    void resetKeepsTheChosenDevice()
    {
        // The edition supports a second model besides its default one.
        OVCoreConfiguration::setBuildEdition(QStringLiteral("VEMLOST"));
        const QString edition = OVCoreConfiguration::getSoftwareUUID();
        RuntimeEnvironment::check();
        Utilities::saveCurrentDevice(QStringLiteral("Teskar"));
        Utilities::saveCurrentSerialNumber(QStringLiteral("RESET-7"));
        Utilities::saveLanguage(3);
        const QString leftOver = TestEnvironment::instance().appData() + "/profiles/old.ovProfile";
        QVERIFY(QDir().mkpath(leftOver));
        Utilities::updateResetDataState(true);

        RuntimeEnvironment::check();
        QVERIFY(!QFileInfo::exists(leftOver));
        QVERIFY(!Utilities::isResetData());
        QCOMPARE(Utilities::getCurrentDevice(), QStringLiteral("Teskar"));
        QCOMPARE(Utilities::getCurrentSerialNumber(), QStringLiteral("RESET-7"));
        QCOMPARE(Utilities::getLanguage(edition), 3);
    }
};

ORVANE_TEST_MAIN(TestRuntimeEnvironment)
#include "tst_runtimeenvironment.moc"
