/*
 * Looks at what the store saved from three sides: its own load(), a direct query of the
 * OBSServerInfo table, and the secret-tool program. The same tests serve runs with and without a
 * secret store, and storeExpected() picks the values to compare with. init() removes only the
 * database, so a secret left by one test is still there for the next.
 */
#include "obsserverstore.h"
#include "qtsqlite.h"
#include "testenvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// The entry the secret store holds, through the store's own command-line tool.
QString lookup()
{
    QProcess tool;
    tool.start("secret-tool", {"lookup", "server", "Orvane", "user", OBSServerStore::passwordAccount});
    // If the tool cannot start or finds nothing, the output is empty, which is also what a run
    // without a store expects.
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool storeExpected()
{
    return qEnvironmentVariableIsEmpty("ORVANE_NO_SECRET_STORE");
}

QJsonObject settings(const QString &password, int available)
{
    return {{"ServerHost", "127.0.0.1"}, {"ServerPort", 4460}, {"ServerPassword", password},
            {"ConnectionAvailable", available}};
}
}

// The stored OBS server: the password only in the secret store (run with a private gnome-keyring,
// and without any store), never in DataCache.db.
class TestOBSServerStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void savedPasswordOnlyInSecretStore();
    void legacyPasswordMoved();
    void nothingSaved();

private:
    QStringList rows(const QString &columns) const;

    QTemporaryDir m_dir;
    QString m_database;
};

void TestOBSServerStore::init()
{
    m_database = m_dir.filePath("DataCache.db");
    QFile::remove(m_database);
}

// Returns the cells as one flat list: one row of four columns gives four strings, two rows of one
// column give two.
QStringList TestOBSServerStore::rows(const QString &columns) const
{
    QStringList names;
    QStringList cells;
    QtSQLite().selectByGetTable(m_database, "SELECT " + columns + " FROM OBSServerInfo", names, cells);
    return cells;
}

void TestOBSServerStore::savedPasswordOnlyInSecretStore()
{
    OBSServerStore store(m_database);
    QVERIFY(store.save(settings("first-secret", 1)));
    // The second save must replace the first: four cells below mean a single row.
    QVERIFY(store.save(settings("obs-secret-42", 1)));
    QCOMPARE(rows("ServerHost, ServerPort, ServerPassword, ConnectionAvailable"),
             QStringList({"127.0.0.1", "4460", "", "1"}));
    QFile file(m_database);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searches the raw file, so text left behind in unused database pages would be found too,
    // which a query would not show.
    QVERIFY(!file.readAll().contains("obs-secret"));
    QCOMPARE(store.passwordKept(), storeExpected());
    // A new store object has to read what was kept, not what the first one may remember.
    const QJsonObject loaded = OBSServerStore(m_database).load();
    QCOMPARE(loaded.value("ServerPort").toInt(), 4460);
    QCOMPARE(loaded.value("ConnectionAvailable").toInt(), 1);
    QCOMPARE(loaded.value("ServerPassword").toString(), storeExpected() ? "obs-secret-42" : "");
    QCOMPARE(lookup(), storeExpected() ? "obs-secret-42" : "");
}

void TestOBSServerStore::legacyPasswordMoved()
{
    QtSQLite sql;
    QVERIFY(sql.executeSqlCmdByCallback(m_database, "CREATE TABLE OBSServerInfo(ServerHost TEXT, ServerPort INTEGER, "
                                                    "ServerPassword TEXT, ConnectionAvailable INTEGER);"));
    // Two rows, of which the last one counts: load() must return legacy-pass.
    for (const char *password : {"older", "legacy-pass"}) {
        QVERIFY(sql.executeSqlCmdByCallback(m_database, "INSERT INTO OBSServerInfo VALUES(?, ?, ?, ?)",
                                            {"10.0.0.2", 4455, password, 1}));
    }
    const QJsonObject loaded = OBSServerStore(m_database).load();
    QCOMPARE(loaded.value("ServerHost").toString(), "10.0.0.2");
    QCOMPARE(loaded.value("ServerPassword").toString(), "legacy-pass");
    if (storeExpected()) {
        QCOMPARE(lookup(), "legacy-pass");
        // Both rows are blanked, including the one whose password was not used.
        QCOMPARE(rows("ServerPassword"), QStringList({"", ""}));
        // The table no longer has the password, so this second load must get it from the secret
        // store.
        QCOMPARE(OBSServerStore(m_database).load().value("ServerPassword").toString(), "legacy-pass");
    } else {
        // Nowhere to move it: it stays rather than being lost.
        QCOMPARE(rows("ServerPassword"), QStringList({"older", "legacy-pass"}));
    }
}

void TestOBSServerStore::nothingSaved()
{
    // With no database the result is empty, even if an earlier test left a password in the secret
    // store.
    QVERIFY(OBSServerStore(m_database).load().isEmpty());
}

ORVANE_TEST_MAIN(TestOBSServerStore)
#include "tst_obsserverstore.moc"
