/*
 * Checks the functions of VersionRules against tables of version strings, one expected result per
 * row. Qt Test calls a _data slot first and then runs the slot of the same name once for each row,
 * so the names and types in QFETCH must match the columns added there. Rows share no state, and a
 * new edge case is added as one more row. The rows that expect false matter as much as the others,
 * since they pin where a comparison has to stop.
 */
#include "testenvironment.h"
#include "versionrules.h"

// The version orders: the application update's depths, the firmware dialog's last two fields and
// the firmware checker's field-by-field rule with its screen variant.
class TestVersionRules : public QObject
{
    Q_OBJECT

private slots:
    // The depth is the number of leading fields that may decide. 3.11 against 3.10 first differs
    // in field 2, so the answer is true at depth 2 and false at depth 1, where just 3 and 3 are
    // seen.
    void needToUpdate3_data()
    {
        QTest::addColumn<QString>("newer");
        QTest::addColumn<QString>("older");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("expected");
        const QString builtIn = "3.10.204.0814";
        QTest::newRow("minor at depth 3") << "3.11.0.0" << builtIn << 3 << true;
        QTest::newRow("minor at depth 2") << "3.11.0.0" << builtIn << 2 << true;
        QTest::newRow("minor at depth 1") << "3.11.0.0" << builtIn << 1 << false;
        QTest::newRow("third field at depth 3") << "3.10.205.0" << builtIn << 3 << true;
        QTest::newRow("third field at depth 2") << "3.10.205.0" << builtIn << 2 << false;
        QTest::newRow("fourth field at depth 3") << "3.10.204.0900" << builtIn << 3 << false;
        QTest::newRow("fourth field at depth 4, leading zeros") << "3.10.204.0900" << builtIn << 4 << true;
        // The first differing field settles the order, by number and not by text: 9 is below 10,
        // so the larger 999 and 9999 behind it do not count.
        QTest::newRow("older decides at field 2") << "3.9.999.9999" << "3.10.0.0" << 4 << false;
        QTest::newRow("equal") << builtIn << builtIn << 4 << false;
        QTest::newRow("depth 0") << "4.0.0.0" << builtIn << 0 << false;
        QTest::newRow("empty newer") << "" << builtIn << 4 << false;
        QTest::newRow("letters read 0: older") << "3.x.0.0" << "3.10.0.0" << 4 << false;
        QTest::newRow("letters read 0: equal") << "3.x.0.0" << "3.0.0.0" << 4 << false;
        QTest::newRow("three fields: fourth reads 0") << "3.10.205" << builtIn << 3 << true;
        QTest::newRow("empty field reads 0") << "3..1.0" << "3.0.0.0" << 3 << true;
        // Both fourth fields exceed 32 bits and must still be ordered by value.
        QTest::newRow("fourth field is 64-bit") << "3.10.204.99999999999" << "3.10.204.9999999999" << 4 << true;
        // The third field has a smaller range than the fourth: 99999999999 does not fit, reads 0
        // and loses to 1.
        QTest::newRow("third field past 32 bits reads 0") << "3.10.99999999999.0" << "3.10.1.0" << 4 << false;
    }

    void needToUpdate3()
    {
        QFETCH(QString, newer);
        QFETCH(QString, older);
        QFETCH(int, depth);
        QFETCH(bool, expected);
        QCOMPARE(VersionRules::needToUpdate3(newer, older, depth), expected);
    }

    // The third field is compared before the fourth, so 03.000 beats 02.999 while 01.999 loses to
    // 02.000. Whatever stands in the first two fields has no effect.
    void needToUpdateFirmware_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("expected");
        QTest::newRow("fourth field") << "V2.TK.02.008" << "V2.TK.02.007" << true;
        QTest::newRow("first fields never count") << "A.B.02.008" << "Z.Q_RERO.02.007" << true;
        QTest::newRow("third field wins") << "V2.TK.03.000" << "V2.TK.02.999" << true;
        QTest::newRow("older third field") << "V2.TK.01.999" << "V2.TK.02.000" << false;
        QTest::newRow("equal last fields") << "V9.X.02.007" << "V1.Y.02.007" << false;
        QTest::newRow("empty candidate") << "" << "" << false;
        QTest::newRow("three fields, fourth 0") << "V2.TK.00" << "V2.TK.00.000" << false;
        // 0a2 counts as 0 and ties with 00, so 009 against 008 decides.
        QTest::newRow("mixed third field reads 0") << "V2.TK.0a2.009" << "V2.TK.00.008" << true;
    }

    void needToUpdateFirmware()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, installed);
        QFETCH(bool, expected);
        QCOMPARE(VersionRules::needToUpdateFirmware(candidate, installed), expected);
    }

    void compareVersion_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("sign");
        QTest::newRow("leading V dropped, fourth decides") << "V1.0.2.3" << "1.0.2.4" << -1;
        QTest::newRow("missing fourth field is 0") << "1.0.2" << "1.0.2.1" << -1;
        QTest::newRow("first two fields never compared") << "1.0" << "2.0" << 0;
        // Both third fields give the number 12, which leaves the text behind it to decide: "b"
        // sorts after "a".
        QTest::newRow("rests compared after equal numbers") << "1.0.12b" << "1.0.12a" << 1;
        QTest::newRow("empty field reads 0") << "1.0..5" << "1.0.0.5" << 0;
        QTest::newRow("newer local") << "v1.0.3.0" << "1.0.2.9" << 1;
        QTest::newRow("empty server version") << "1.0.2.3" << "" << 1;
    }

    void compareVersion()
    {
        QFETCH(QString, local);
        QFETCH(QString, server);
        QFETCH(int, sign);
        // With 2 as the last argument the first two fields are left out, which is why 1.0 and 2.0
        // compare equal in the table.
        const int result = VersionRules::compareVersion(local, server, 2);
        // Just the sign is compared, so the rule may return any negative or positive number.
        QCOMPARE(result < 0 ? -1 : result > 0 ? 1 : 0, sign);
    }

    void parseField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("rest");
        QTest::newRow("digits and rest") << "12b" << 12 << "b";
        QTest::newRow("no digits") << "rc1" << 0 << "rc1";
        QTest::newRow("empty") << "" << 0 << "";
        // The digits are consumed even when their number does not fit an int: the value becomes 0
        // and the rest is x alone.
        QTest::newRow("too large") << "99999999999x" << 0 << "x";
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662z") << 12 << "z";
    }

    void parseField()
    {
        QFETCH(QString, field);
        QFETCH(int, number);
        QFETCH(QString, rest);
        const QPair<int, QString> parsed = VersionRules::parseField(field);
        QCOMPARE(parsed.first, number);
        QCOMPARE(parsed.second, rest);
    }

    // In these rows the key gains the tag just where the second field holds _RERO in capitals; the
    // tag in another field or in small letters leaves the plain key.
    void screenVariantKey_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("key");
        QTest::newRow("second field carries the tag") << "1.2_RERO.3.4" << "Version_RERO";
        QTest::newRow("three fields only") << "1_RERO.2.3" << "Version";
        QTest::newRow("tag in the fourth field") << "1.2.3_RERO.4" << "Version";
        QTest::newRow("tag in another case") << "1.2_rero.3.4" << "Version";
        QTest::newRow("empty second field") << "1..3.4" << "Version";
    }

    void screenVariantKey()
    {
        QFETCH(QString, local);
        QFETCH(QString, key);
        QCOMPARE(VersionRules::judgeScreenManufacturer(local), key);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
ORVANE_TEST_MAIN(TestVersionRules)
#include "tst_versionrules.moc"
