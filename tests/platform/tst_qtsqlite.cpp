/*
 * Runs SQL through QtSQLite against a small database file and checks what comes back, what is
 * stored and what a failure leaves behind. Before each test slot init() builds the file anew with
 * one empty table, so no test sees the rows of another. Rows are usually written through one
 * short-lived QtSQLite object and read through another, so the tests rely on the file and not on
 * state kept in an object.
 */
#include "qtsqlite.h"
#include "testenvironment.h"

#include <QDir>
#include <QProcess>

class TestQtSQLite : public QObject
{
    Q_OBJECT

private:
    QString m_database;

    QStringList cells(const QString &query)
    {
        QStringList columns;
        QStringList values;
        // The result is dropped: a failed query leaves the list as it was, here empty.
        QtSQLite().selectByGetTable(m_database, query, columns, values);
        return values;
    }

private slots:
    void init()
    {
        m_database = QDir::tempPath() + "/DataCache.db";
        QFile::remove(m_database);
        QtSQLite().executeSqlCmdByCallback(m_database, R"(CREATE TABLE "t" (A TEXT, B TEXT))");
    }

    void cellsComeRowAfterRow()
    {
        QtSQLite sqlite;
        QVERIFY(sqlite.executeSqlCmdByCallback(m_database, R"(INSERT INTO "t" VALUES (?, ?))", {"a1", "b1"}));
        QVERIFY(sqlite.executeSqlCmdByCallback(m_database, R"(INSERT INTO "t" VALUES (?, ?))", {"a2", "b2"}));
        QStringList columns;
        QStringList values;
        QVERIFY(sqlite.selectByGetTable(m_database, R"(SELECT * FROM "t")", columns, values));
        QCOMPARE(columns, QStringList({"A", "B"}));
        // Row r, column c sits at r * 2 + c, both counted from 0: b2 is at 1 * 2 + 1 = 3.
        QCOMPARE(values, QStringList({"a1", "b1", "a2", "b2"}));
    }

    void missingTableGivesNothing()
    {
        QStringList columns{"stale"};
        QStringList values{"stale"};
        QVERIFY(!QtSQLite().selectByGetTable(m_database, R"(SELECT * FROM "missing")", columns, values));
        QVERIFY(values.contains("stale")); // untouched on failure
        QVERIFY(cells(R"(SELECT * FROM "missing")").isEmpty());
    }

    void boundValuesAreStoredAsTheyAre()
    {
        // Pasted into a quoted literal, the first quote would end it; bound to ?, the whole text
        // is just a value.
        const QString name = R"(it's "quoted"); DROP TABLE t; --)";
        QVERIFY(QtSQLite().executeSqlCmdByCallback(m_database, R"(INSERT INTO "t" (A) VALUES (?))", {name}));
        QCOMPARE(cells(R"(SELECT A FROM "t")"), QStringList({name}));
    }

    void quotedIdentifierNamesAnyTable()
    {
        // A table name cannot be bound to ?, so it goes into the statement quoted, with each inner
        // quote doubled.
        const QString table = QtSQLite::quoteIdentifier(R"(Model "X" Pro)");
        QCOMPARE(table, QString(R"("Model ""X"" Pro")"));
        QVERIFY(QtSQLite().executeSqlCmdByCallback(m_database, "CREATE TABLE " + table + " (Profile TEXT)"));
        QVERIFY(QtSQLite().executeSqlCmdByCallback(m_database, "INSERT INTO " + table + " VALUES (?)", {"p"}));
        QCOMPARE(cells("SELECT * FROM " + table), QStringList({"p"}));
    }

    void failedTransactionLeavesNothing()
    {
        QtSQLite().executeSqlCmdByCallback(m_database, R"(INSERT INTO "t" (A) VALUES ('old'))");
        // The first two statements can succeed; the third names a table that does not exist, so
        // the delete and the insert must both be undone for old to be there again.
        const bool done = QtSQLite().executeTransaction(
            m_database, {{R"(DELETE FROM "t")", {}}, {R"(INSERT INTO "t" (A) VALUES (?))", {"new"}},
                         {R"(INSERT INTO "nowhere" VALUES (?))", {"x"}}});
        QVERIFY(!done);
        QCOMPARE(cells(R"(SELECT A FROM "t")"), QStringList({"old"}));
    }

    void changesAreInTheFileWhenTheCallReturns()
    {
        QVERIFY(QtSQLite().executeSqlCmdByCallback(m_database, R"(INSERT INTO "t" (A) VALUES (?))", {"seen"}));
        QProcess sqlite3;
        // Another process sees only what is committed, so a change still held in an open
        // transaction would give no line here.
        sqlite3.start("sqlite3", {m_database, R"(SELECT A FROM "t";)"});
        // Also false when the tool cannot be started.
        if (!sqlite3.waitForFinished(10000))
            QFAIL("the sqlite3 command-line tool is needed to read the file from another process");
        QCOMPARE(QString::fromUtf8(sqlite3.readAllStandardOutput()).trimmed(), QString("seen"));
    }
};

ORVANE_TEST_MAIN(TestQtSQLite)
#include "tst_qtsqlite.moc"
