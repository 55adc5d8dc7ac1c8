/*
 * Runs the golden request table through two kinds of client: the shared one that initTestCase
 * identifies with the fake server, and a new one for each row that never connects. A connected
 * call must return its id and add one frame whose type and data match the table; an offline call
 * must return an empty string and log a critical message. The tests on the shared client read the
 * same growing frame list, so each notes its size before calling and waits for one more.
 */
#include "fakeobsserver.h"
#include "obsgoldenrequests.h"
#include "obswebsocketclient.h"
#include "testenvironment.h"

#include <QJsonDocument>
#include <cmath>

// Every request call against a fake server: the exact message it sends, and nothing while disconnected.
class TestOBSRequests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void connected_data();
    void connected();
    void disconnected_data();
    void disconnected();
    void tBarOutOfRange_data();
    void tBarOutOfRange();
    void emptyRequestId();

private:
    void addRows();
    QJsonObject lastRequest() const;

    FakeOBSServer m_server;
    OBSWebSocketClient m_client;
};

void TestOBSRequests::initTestCase()
{
    QCOMPARE(goldenRequests().size(), 146); // 138 calls, some twice to show both sides of a rule
    m_client.setWebSocketServerHost("127.0.0.1");
    m_client.setWebSocketServerPort(m_server.port());
    QSignalSpy identified(&m_client, &OBSWebSocketClient::sigHelloFinished);
    m_client.connectToOBSStudioWebSocketServer();
    QVERIFY(identified.wait(5000));
    m_server.frames.clear();
}

void TestOBSRequests::addRows()
{
    QTest::addColumn<int>("row");
    // The column holds only an index, so the callable and its data stay in the table and need no
    // metatype.
    for (int i = 0; i < goldenRequests().size(); ++i)
        QTest::newRow(goldenRequests().at(i).name) << i;
}

// Needs at least one received frame, so call it only after waiting for the frame count to rise.
QJsonObject TestOBSRequests::lastRequest() const
{
    return QJsonDocument::fromJson(m_server.frames.last().toUtf8()).object();
}

void TestOBSRequests::connected_data()
{
    addRows();
}

void TestOBSRequests::connected()
{
    QFETCH(int, row);
    const GoldenRequest &golden = goldenRequests().at(row);
    const QString id = QStringLiteral("id-%1").arg(row);
    const int before = m_server.frames.size();

    QCOMPARE(golden.call(m_client, id), id);
    QTRY_COMPARE_WITH_TIMEOUT(m_server.frames.size(), before + 1, 2000);

    const QJsonObject message = lastRequest();
    QCOMPARE(message.value("op").toInt(), 6);
    const QJsonObject body = message.value("d").toObject();
    // keys() returns sorted names, hence this order. requestData must be present even when the
    // call has no data.
    QCOMPARE(body.keys(), (QStringList{"requestData", "requestId", "requestType"}));
    QCOMPARE(body.value("requestType").toString(), QString::fromLatin1(golden.requestType));
    QCOMPARE(body.value("requestId").toString(), id);
    const QJsonObject expected = QJsonDocument::fromJson(golden.requestData).object();
    // Writing both sides as compact JSON makes spacing and key order in the table irrelevant.
    QCOMPARE(QJsonDocument(body.value("requestData").toObject()).toJson(QJsonDocument::Compact),
             QJsonDocument(expected).toJson(QJsonDocument::Compact));
}

void TestOBSRequests::disconnected_data()
{
    addRows();
}

void TestOBSRequests::disconnected()
{
    QFETCH(int, row);
    OBSWebSocketClient offline;
    QTest::ignoreMessage(QtCriticalMsg, "Websocket not connected to the server!");
    QCOMPARE(goldenRequests().at(row).call(offline, QStringLiteral("id")), QString());
}

void TestOBSRequests::tBarOutOfRange_data()
{
    QTest::addColumn<double>("position");
    QTest::newRow("below 0") << -0.001;
    QTest::newRow("above 1") << 1.001;
    // NaN is neither below 0 nor above 1, so a check for those two cases alone would let it pass.
    QTest::newRow("not a number") << std::nan("");
}

void TestOBSRequests::tBarOutOfRange()
{
    QFETCH(double, position);
    const int before = m_server.frames.size();
    QCOMPARE(m_client.setTBarPosition(position, true, "id"), QString());
    // A valid request follows the refused one: had the position been sent, its frame would arrive
    // first and the type check would fail.
    QCOMPARE(m_client.getVersion("sync"), QString("sync"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.frames.size(), before + 1, 2000);
    QCOMPARE(lastRequest().value("d").toObject().value("requestType").toString(), QString("GetVersion"));
}

void TestOBSRequests::emptyRequestId()
{
    const int before = m_server.frames.size();
    QCOMPARE(m_client.toggleRecord(QString()), QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_server.frames.size(), before + 1, 2000);
    // The key must be there with an empty string; a missing key would read as undefined and
    // differ.
    QCOMPARE(lastRequest().value("d").toObject().value("requestId"), QJsonValue(QString()));
}

ORVANE_TEST_MAIN(TestOBSRequests)
#include "tst_obsrequests.moc"
