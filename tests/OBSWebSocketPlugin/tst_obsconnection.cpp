/*
 * Drives OBSConnection against the fake server and checks three things: the row it stores, the
 * requests it sends once identified, and when it connects by itself. The tests share one temporary
 * folder, but init() deletes the database before each, so none sees a server saved by another.
 * Signal spies are attached before the event loop runs, because identification completes only
 * there.
 */
#include "fakeobsserver.h"
#include "obsconnection.h"
#include "qtsqlite.h"
#include "testenvironment.h"

#include <QTemporaryDir>

namespace {
// Op 6 marks a request, so the Identify frame (op 1) is left out. The order is that of arrival.
QStringList requestTypes(const FakeOBSServer &server)
{
    QStringList types;
    for (const QJsonObject &message : server.messages()) {
        if (message.value("op").toInt() == 6)
            types.append(message.value("d").toObject().value("requestType").toString());
    }
    return types;
}
}

// The configured connection against a fake server: what an identified connection saves and asks,
// and a disconnection the user asked for that stays (run without a secret store).
class TestOBSConnection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void identifiedConnectionSavedAndAsked();
    void disconnectStaysUntilConnect();
    void savedServerConnectsAtStart();

private:
    QStringList storedRow() const;

    QTemporaryDir m_dir;
    QString m_database;
};

void TestOBSConnection::init()
{
    m_database = m_dir.filePath("DataCache.db");
    QFile::remove(m_database);
}

// The cells come back as one flat list, so comparing with four values also proves that there is
// exactly one row.
QStringList TestOBSConnection::storedRow() const
{
    QStringList columns;
    QStringList cells;
    QtSQLite().selectByGetTable(m_database, "SELECT * FROM OBSServerInfo", columns, cells);
    return cells;
}

void TestOBSConnection::identifiedConnectionSavedAndAsked()
{
    FakeOBSServer server;
    OBSConnection connection(m_database);
    QSignalSpy identified(connection.client(), &OBSWebSocketClient::sigHelloFinished);
    connection.connectTo("127.0.0.1", server.port(), "pw-in-memory");
    QVERIFY(identified.wait(5000));
    // The password given to connectTo() must not reach the database: its cell stays empty. The
    // last cell is "1" here and "0" after reset().
    QCOMPARE(storedRow(), QStringList({"127.0.0.1", QString::number(server.port()), "", "1"}));
    // The fake server answers none of these, so the 15 are sent without waiting for one another's
    // answers.
    QTRY_COMPARE(requestTypes(server).size(), 15);
    QCOMPARE(requestTypes(server).first(), "GetVersion");
    QCOMPARE(requestTypes(server).last(), "GetCurrentSceneTransition");
}

void TestOBSConnection::disconnectStaysUntilConnect()
{
    FakeOBSServer server;
    OBSConnection connection(m_database);
    connection.client()->setReconnectInterval(100);
    QSignalSpy identified(connection.client(), &OBSWebSocketClient::sigHelloFinished);
    connection.connectTo("127.0.0.1", server.port(), QString());
    QVERIFY(identified.wait(5000));
    connection.disconnectFromServer();
    // At an interval of 100 ms, 600 ms leave room for several attempts, so an unwanted
    // reconnection would show up as a second identification.
    QTest::qWait(600);
    QVERIFY(!connection.client()->isConnected());
    QCOMPARE(identified.size(), 1);
    connection.connectTo("127.0.0.1", server.port(), QString());
    QVERIFY(identified.wait(5000));
    // A lost connection (not asked for) is opened again.
    server.closeClients();
    QVERIFY(identified.wait(5000));
}

void TestOBSConnection::savedServerConnectsAtStart()
{
    FakeOBSServer server;
    {
        // The inner scope destroys the first connection, so the identification awaited below can
        // only come from the second one, which is given nothing but the database.
        OBSConnection first(m_database);
        QSignalSpy identified(first.client(), &OBSWebSocketClient::sigHelloFinished);
        first.connectTo("127.0.0.1", server.port(), QString());
        QVERIFY(identified.wait(5000));
    }
    OBSConnection again(m_database);
    QSignalSpy identified(again.client(), &OBSWebSocketClient::sigHelloFinished);
    QVERIFY(identified.wait(5000));
    again.reset();
    QCOMPARE(storedRow(), QStringList({"127.0.0.1", "4455", "", "0"}));
    OBSConnection afterReset(m_database);
    // After reset() a new connection on the same database must stay idle: no change of state
    // within half a second.
    QSignalSpy none(afterReset.client(), &OBSWebSocketClient::sigConnectStateChanged);
    QVERIFY(!none.wait(500));
}

ORVANE_TEST_MAIN(TestOBSConnection)
#include "tst_obsconnection.moc"
