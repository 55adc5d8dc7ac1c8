/*
 * Checks that display profile lists written through Utilities reach the SQLite file and come back
 * in the right order. The database file is deleted before each test and each data row, so no test
 * sees the tables of another. The results are checked twice, through the functions' return values
 * and through the sqlite3 command line tool, a separate process that sees only what has been
 * committed. The tool has to be installed for the tests to pass.
 */
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QProcess>

namespace {
const QString edition = QStringLiteral("HEMBRAST");

// The rows of a table as another process (the sqlite3 tool) sees them in the database file.
QStringList storedRows(const QString &table)
{
    // The table name stands between double quotes in the statement, so a quote inside it is
    // doubled: Model "Q" is sent as "Model ""Q""".
    QProcess sqlite3;
    QString quoted = table;
    quoted.replace("\"", "\"\"");
    sqlite3.start("sqlite3", {Utilities::getOrvaneConfigPath() + "/DataCache.db",
                              "SELECT Profile FROM \"" + quoted + "\" ORDER BY rowid;"});
    // A tool that is missing, hangs or fails gives one marker row. An empty list would pass in a
    // test that expects no rows.
    if (!sqlite3.waitForFinished(10000) || sqlite3.exitCode() != 0)
        return {"<sqlite3 failed: " + QString::fromUtf8(sqlite3.readAllStandardError()) + ">"};
    // The output ends with a line break, and skipping empty parts drops the empty entry behind it.
    return QString::fromUtf8(sqlite3.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
}

class TestDisplayProfileList : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QDir().mkpath(Utilities::getOrvaneConfigPath());
        QFile::remove(Utilities::getOrvaneConfigPath() + "/DataCache.db");
    }

    void emptyTableIsSeededWithTheDefaults()
    {
        // The first call returns the defaults untouched and stores all three rows. Later calls
        // read the rows without repeats, so A, B, A gives A, B, and the new default X is ignored.
        QCOMPARE(Utilities::getDisplayProfileList(edition, "Teskar", {"A", "B", "A"}), QStringList({"A", "B", "A"}));
        QCOMPARE(storedRows("Teskar"), QStringList({"A", "B", "A"}));
        QCOMPARE(Utilities::getDisplayProfileList(edition, "Teskar", {"X"}), QStringList({"A", "B"}));
        QCOMPARE(storedRows("Teskar"), QStringList({"A", "B", "A"}));
    }

    void secondModelKeepsItsOrder()
    {
        Utilities::getDisplayProfileList(edition, "Teskar", {"t1"});
        Utilities::updateDisplayProfileList(edition, "Kestor6", {"k2", "k1"});
        // The defaults have the opposite order, so k2, k1 can only come from the stored rows.
        QCOMPARE(Utilities::getDisplayProfileList(edition, "Kestor6", {"k1", "k2"}), QStringList({"k2", "k1"}));
        QCOMPARE(Utilities::getDisplayProfileList(edition, "Teskar", {}), QStringList({"t1"}));
    }

    void replacingTheList()
    {
        // Replacing a list drops repeats, which seeding with defaults does not.
        Utilities::updateDisplayProfileList(edition, "Teskar", {"A", "B", "A"});
        QCOMPARE(storedRows("Teskar"), QStringList({"A", "B"}));
        // An empty list clears the table, and the next read treats it as unseeded: it stores and
        // returns its defaults.
        Utilities::updateDisplayProfileList(edition, "Teskar", {});
        QCOMPARE(storedRows("Teskar"), QStringList());
        QCOMPARE(Utilities::getDisplayProfileList(edition, "Teskar", {"D"}), QStringList({"D"}));
        QCOMPARE(storedRows("Teskar"), QStringList({"D"}));
    }

    void singleEntries()
    {
        Utilities::updateDisplayProfileList(edition, "Teskar", {"A", "B"});
        Utilities::insertDisplayProfileItem(edition, "Teskar", "C");
        QCOMPARE(storedRows("Teskar"), QStringList({"A", "B", "C"}));

        Utilities::updateDisplayProfileList(edition, "Teskar", {"A", "B"});
        // An insert does not look for an equal entry, so A has two rows here, and deleting by name
        // removes both.
        Utilities::insertDisplayProfileItem(edition, "Teskar", "A");
        Utilities::deleteDisplayProfileItem(edition, "Teskar", "A");
        QCOMPARE(storedRows("Teskar"), QStringList({"B"}));

        Utilities::updateDisplayProfileList(edition, "Teskar", {"A", "B"});
        Utilities::insertDisplayProfileItem(edition, "Teskar", "A");
        // The new name comes before the old one, and both rows holding A are renamed.
        Utilities::updateDisplayProfileItem(edition, "Teskar", "X", "A");
        QCOMPARE(storedRows("Teskar"), QStringList({"X", "B", "X"}));
    }

    void tableNamedAfterTheEdition()
    {
        // A model equal to the edition is kept in a table with the suffix Device. The comparison
        // is case-sensitive, so hembrast keeps its plain name.
        Utilities::updateDisplayProfileList(edition, edition, {"e"});
        QCOMPARE(storedRows(edition + "Device"), QStringList({"e"}));
        Utilities::updateDisplayProfileList(edition, "hembrast", {"lower"});
        QCOMPARE(storedRows("hembrast"), QStringList({"lower"}));
        QCOMPARE(storedRows(edition + "Device"), QStringList({"e"}));
    }

    void namesAreStoredAsTheyAre_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("double quote") << "Teskar" << R"(my "best" profile)";
        QTest::newRow("statement text") << "Teskar" << "x'); DROP TABLE \"Teskar\"; --";
        QTest::newRow("quoted model") << R"(Model "Q")" << "p";
        QTest::newRow("model with brackets") << "Orvane[Tavrik]" << "p.ovProfile";
    }
    void namesAreStoredAsTheyAre()
    {
        QFETCH(QString, model);
        QFETCH(QString, name);
        Utilities::updateDisplayProfileList(edition, model, {name, "other"});
        QCOMPARE(Utilities::getDisplayProfileList(edition, model, {}), QStringList({name, "other"}));
        Utilities::updateDisplayProfileItem(edition, model, name + "2", name);
        QCOMPARE(storedRows(model), QStringList({name + "2", "other"}));
        Utilities::deleteDisplayProfileItem(edition, model, name + "2");
        QCOMPARE(storedRows(model), QStringList({"other"}));
    }
};

ORVANE_TEST_MAIN(TestDisplayProfileList)
#include "tst_displayprofilelist.moc"
