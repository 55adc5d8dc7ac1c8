/*
 * Table-driven checks of two version comparisons: whether an offered version is newer than the
 * installed one, and whether a version lies between two bounds. Each _data function fills the
 * rows, and Qt Test runs the function of the same name once per row. The first comparison reads up
 * to four fields from the left, the second just the last two.
 */
#include "testenvironment.h"
#include "utilities.h"

class TestVersions : public QObject
{
    Q_OBJECT

private slots:
    void haveNewVersion_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("newer");
        // An empty side gives false and is not read as version 0, against which 1.0.0 would be
        // newer.
        QTest::newRow("empty installed") << "" << "1.0.0" << false;
        QTest::newRow("empty offered") << "1.0.0" << "" << false;
        QTest::newRow("patch") << "1.2.3" << "1.2.4" << true;
        // As text, 1.9.9 would sort after 1.10.0; as numbers, 10 beats 9.
        QTest::newRow("numeric, not text order") << "1.9.9" << "1.10.0" << true;
        QTest::newRow("older major") << "2.0.0" << "1.9.9" << false;
        QTest::newRow("newer major") << "1.9.9" << "2.0.0" << true;
        QTest::newRow("missing field counts 0") << "1.2" << "1.2.0" << false;
        QTest::newRow("two fields, newer patch") << "1.2" << "1.2.1" << true;
        // A missing build counts as 0, so an offered 5 is newer and an offered 0 is not.
        QTest::newRow("offered build") << "1.2.3" << "1.2.3.5" << true;
        QTest::newRow("offered build 0") << "1.2.3" << "1.2.3.0" << false;
        QTest::newRow("same") << "1.2.3" << "1.2.3" << false;
        QTest::newRow("build not a number") << "1.2.3" << "1.2.3.abc" << false;
        // "3-beta" is not a number and counts as 0, so 1.2.0 is compared with 1.2.1.
        QTest::newRow("suffix counts 0") << "1.2.3-beta" << "1.2.1" << true;
        QTest::newRow("both builds, smaller offered") << "1.2.3.5" << "1.2.3.1" << false;
        QTest::newRow("both builds, equal") << "1.2.3.5" << "1.2.3.5" << false;
        QTest::newRow("both builds, greater offered") << "1.2.3.5" << "1.2.3.6" << true;
        QTest::newRow("installed build, none offered") << "1.2.3.5" << "1.2.3" << false;
        QTest::newRow("leading zero build") << "3.10.204.0814" << "3.10.204.0900" << true;
        QTest::newRow("fields after the fourth ignored") << "1.2.3" << "1.2.3.0.9" << false;
    }

    void haveNewVersion()
    {
        QFETCH(QString, installed);
        QFETCH(QString, offered);
        QFETCH(bool, newer);
        QCOMPARE(Utilities::haveNewVersion(installed, offered), newer);
    }

    void versionInRange_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<bool>("includeMinimum");
        QTest::addColumn<bool>("includeMaximum");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("minimum included") << "2.5" << "2.5" << "3.0" << true << false << true;
        QTest::newRow("minimum excluded") << "2.5" << "2.5" << "3.0" << false << false << false;
        QTest::newRow("maximum excluded") << "3.0" << "2.5" << "3.0" << true << false << false;
        QTest::newRow("maximum included") << "3.0" << "2.5" << "3.0" << true << true << true;
        // Without a dot there are no two fields to compare, so 7 is out of range despite the wide
        // bounds.
        QTest::newRow("no dot") << "7" << "0.0" << "9.9" << true << true << false;
        QTest::newRow("negative second-to-last") << "1.-1.5" << "0.0" << "9.9" << true << true << false;
        // This compares 2.3 with 2.0 and 2.5; the leading 9 and 1 play no part.
        QTest::newRow("only last two fields count") << "9.2.3" << "1.2.0" << "1.2.5" << true << true << true;
        QTest::newRow("negative last allowed") << "2.-1" << "1.0" << "3.0" << true << true << true;
    }

    void versionInRange()
    {
        QFETCH(QString, version);
        QFETCH(QString, minimum);
        QFETCH(QString, maximum);
        QFETCH(bool, includeMinimum);
        QFETCH(bool, includeMaximum);
        QFETCH(bool, inRange);
        QCOMPARE(Utilities::isVersionInRange(version, minimum, maximum, includeMinimum, includeMaximum), inRange);
    }
};

ORVANE_TEST_MAIN(TestVersions)
#include "tst_versions.moc"
