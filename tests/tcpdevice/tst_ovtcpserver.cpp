/*
 * Runs OVTcpServer against real loopback clients and compares the signals it emits with expected
 * text. EventLog turns signals into lines, connectTo() opens a client, and the table of
 * linesBecomeSignals() pairs raw input with the events it must give. The other tests follow a
 * connection's life: its end from either side, the cap on connections and the time-out for those
 * that never greet. The server works in the test's thread, so results are awaited with the QTRY
 * macros, which run the event loop.
 */
#include "ovtcpserver.h"
#include "testenvironment.h"

#include <QSignalSpy>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace {
// Every signal of the server as one text line, in arrival order.
struct EventLog
{
    QStringList events;
    QStringList logs;
    // Filled when a client greets, not when it connects. The pointers are not guarded: after a
    // disconnection the server deletes the socket, so a test that looks later must hold a
    // QPointer.
    QList<QTcpSocket *> sockets;
    explicit EventLog(OVTcpServer &server)
    {
        QObject::connect(&server, &OVTcpServer::sigClientConnected, &server,
                         [this](QTcpSocket *s, const QString &vid, const QString &pid, const QString &id) {
                             sockets.append(s);
                             events.append(QString("hello %1 %2 %3").arg(vid, pid, id));
                         });
        QObject::connect(&server, &OVTcpServer::sigClientKeyDown, &server,
                         [this](QTcpSocket *, int l, int s) { events.append(QString("down %1 %2").arg(l).arg(s)); });
        QObject::connect(&server, &OVTcpServer::sigClientKeyUp, &server,
                         [this](QTcpSocket *, int l, int s) { events.append(QString("up %1 %2").arg(l).arg(s)); });
        QObject::connect(&server, &OVTcpServer::sigClientDialPressed, &server,
                         [this](QTcpSocket *, int l, int v) { events.append(QString("press %1 %2").arg(l).arg(v)); });
        QObject::connect(&server, &OVTcpServer::sigClientDialRotate, &server,
                         [this](QTcpSocket *, int l, int d, bool f) {
                             // The flag is written as a number: true gives 1, as in "rotate 7 -1
                             // 1".
                             events.append(QString("rotate %1 %2 %3").arg(l).arg(d).arg(f));
                         });
        QObject::connect(&server, &OVTcpServer::sigClientDisconnected, &server,
                         [this](QTcpSocket *) { events.append("gone"); });
        QObject::connect(&server, &OVTcpServer::sigPrintLog, &server, [this](const QString &t) { logs.append(t); });
    }
};

// Returns null when the connection fails. Success means just that the system completed the
// connection; the server may not have accepted it yet and can still refuse it.
std::unique_ptr<QTcpSocket> connectTo(const OVTcpServer &server)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!socket->waitForConnected(3000))
        return {};
    return socket;
}

// Ends with its line feed, so further lines can be appended directly.
const QByteArray hello = R"({"event":"hello","vid":"0x6603","pid":"0x1014","deviceId":"T-1"})"
                         "\n";
}

// The class is declared in a source file, so its moc output has to be included at the end.
class TestOVTcpServer : public QObject
{
    Q_OBJECT

private slots:
    void listensOnLoopbackOnly()
    {
        OVTcpServer server;
        // Port 0 lets the system choose a free port, which serverPort() then reports.
        QVERIFY(server.listen(0));
        QVERIFY(server.isListening());
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, server.serverPort());
        QVERIFY(probe.waitForConnected(3000));
        QCOMPARE(probe.peerAddress(), QHostAddress(QHostAddress::LocalHost));
    }

    // Expected events leave out the marker that linesBecomeSignals() adds. Keys must be whole
    // numbers that fit an int: 2147483647 passes and 2147483648 is dropped, -3 passes, and 1e1
    // reads as 10, while 01 is not valid JSON.
    void linesBecomeSignals_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("expected");
        const QStringList greeted{"hello 0x6603 0x1014 T-1"};
        QTest::newRow("greeting") << hello << greeted;
        // The second number tells the kinds apart: 1 for a press, 0 for a release, and 2 for a
        // click, which arrives through the key-down signal alone.
        QTest::newRow("key down, up, click")
            << hello + "{\"event\":\"keyDown\",\"key\":3}\n{\"event\":\"keyUp\",\"key\":3}\n"
                       "{\"event\":\"keyClick\",\"key\":4}\n"
            << greeted + QStringList{"down 3 1", "up 3 0", "down 4 2"};
        QTest::newRow("dials")
            << hello + "{\"event\":\"dialPress\",\"key\":7,\"value\":5}\n"
                       "{\"event\":\"dialRotate\",\"key\":7,\"direction\":-1,\"flag\":true}\n"
            << greeted + QStringList{"press 7 5", "rotate 7 -1 1"};
        QTest::newRow("CRLF and blank lines")
            << hello + "\r\n\n{\"event\":\"key" + "Down\",\"key\":1}\r\n" << greeted + QStringList{"down 1 1"};
        // Ten bad lines stand between the greeting and the good release of key 9: no JSON, no
        // object, a missing, textual or fractional key, a press without value, a turn without
        // flag, an unknown event, no event, and a second greeting whose pid is a number.
        QTest::newRow("malformed lines are dropped, the connection stays")
            << hello + "not json\n[1,2]\n{\"event\":\"keyDown\"}\n{\"event\":\"keyDown\",\"key\":\"1\"}\n"
                       "{\"event\":\"keyDown\",\"key\":1.5}\n{\"event\":\"dialPress\",\"key\":1}\n"
                       "{\"event\":\"dialRotate\",\"key\":1,\"direction\":1}\n{\"event\":\"fly\",\"key\":1}\n"
                       "{\"key\":1}\n{\"event\":\"hello\",\"vid\":\"1\",\"pid\":2,\"deviceId\":\"x\"}\n"
                       "{\"event\":\"keyUp\",\"key\":9}\n"
            << greeted + QStringList{"up 9 0"};
        // Presses and releases in the shape test devices write are read without a document; every
        // other shape, and whatever is not quite that shape, reads as the document says.
        QTest::newRow("press and release lines of every shape, the wrong ones dropped")
            << hello + "{\"event\":\"keyDown\",\"key\":12}\n{\"event\":\"keyUp\",\"key\":0}\n"
                       "{\"event\":\"keyDown\",\"key\":999999999}\n{\"event\":\"keyDown\",\"key\":2147483647}\n"
                       "{\"event\":\"keyDown\",\"key\":2147483648}\n{\"event\":\"keyDown\",\"key\":01}\n"
                       "{\"event\":\"keyDown\",\"key\":-3}\n{\"event\": \"keyUp\", \"key\": 4}\n"
                       "{\"key\":5,\"event\":\"keyUp\"}\n{\"event\":\"keyDown\",\"key\":6,\"x\":2}\n"
                       "{\"event\":\"keyDown\",\"key\":}\n{\"event\":\"keyDown\",\"key\":1}}\n"
                       "{\"event\":\"keyUp\",\"key\":7}x\n{\"event\":\"keyUp\",\"key\":1e1}\n"
            << greeted
                   + QStringList{"down 12 1", "up 0 0", "down 999999999 1", "down 2147483647 1", "down -3 1",
                                 "up 4 0", "up 5 0", "down 6 1", "up 10 0"};
        // The greeting stands in the middle: key 1 before it leaves no event, key 2 after it does.
        QTest::newRow("events before the greeting are dropped")
            << "{\"event\":\"keyDown\",\"key\":1}\n{\"event\":\"dialPress\",\"key\":1,\"value\":0}\n" + hello
                   + "{\"event\":\"keyDown\",\"key\":2}\n"
            << greeted + QStringList{"down 2 1"};
        // Ten bytes over the limit. The key 5 line after it shows that reading resumes at the next
        // line feed.
        QTest::newRow("an over-long line is dropped")
            << hello + QByteArray(OVTcpServer::maxLineLength + 10, 'x') + "\n{\"event\":\"keyDown\",\"key\":5}\n"
            << greeted + QStringList{"down 5 1"};
    }

    void linesBecomeSignals()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, expected);
        OVTcpServer server;
        EventLog log(server);
        QVERIFY(server.listen(0));
        auto client = connectTo(server);
        QVERIFY(client);
        // Written in small pieces, so lines arrive split across reads.
        for (qsizetype at = 0; at < lines.size(); at += 4096) {
            client->write(lines.mid(at, 4096));
            QVERIFY(client->waitForBytesWritten(3000));
        }
        // A marker: lines of one connection are handled in order, so once its event is logged the
        // lines before it have been dealt with, and a dropped one shows as a missing event.
        client->write("{\"event\":\"keyUp\",\"key\":99}\n");
        // The second condition ends the wait early when there are too many events. For the
        // "greeting" row 2 are due with the marker, so a third stops it and the comparison below
        // fails with the full list.
        QTRY_VERIFY(log.events.contains("up 99 0") || log.events.size() > expected.size() + 1);
        QCOMPARE(log.events, expected + QStringList{"up 99 0"});
        QCOMPARE(client->state(), QAbstractSocket::ConnectedState);
        // The row's name decides this check: a row with "dropped" in its name must also leave a
        // log line with that word, so renaming a row can switch the check off.
        if (QByteArray(QTest::currentDataTag()).contains("dropped"))
            QVERIFY(!log.logs.filter("dropped").isEmpty());
    }

    void disconnectionIsReportedAndTheSocketDeleted()
    {
        OVTcpServer server;
        EventLog log(server);
        QVERIFY(server.listen(0));
        auto client = connectTo(server);
        QVERIFY(client);
        client->write(hello);
        QTRY_COMPARE(log.sockets.size(), 1);
        // The guarded pointer turns null on deletion, which may come after the "gone" event and is
        // therefore awaited separately.
        const QPointer<QTcpSocket> serverSide = log.sockets.first();
        client->disconnectFromHost();
        QTRY_COMPARE(log.events.last(), QString("gone"));
        QTRY_VERIFY(!serverSide);
    }

    void closingFromTheProgramSideIsReportedToo()
    {
        OVTcpServer server;
        EventLog log(server);
        QVERIFY(server.listen(0));
        auto client = connectTo(server);
        QVERIFY(client);
        client->write(hello);
        QTRY_COMPARE(log.sockets.size(), 1);
        log.sockets.first()->close();
        // Compared without waiting, so the signal has to be emitted before close() returns.
        QCOMPARE(log.events.last(), QString("gone"));
        QTRY_COMPARE(client->state(), QAbstractSocket::UnconnectedState);
    }

    // Past the cap new connections are refused at once; a connection that does not greet within
    // the time-out is closed, which makes room again.
    void connectionsAreCappedAndSilentOnesClosed()
    {
        OVTcpServer server;
        EventLog log(server);
        // A cap of 3 connections and a greeting time-out of 400, set before the first client can
        // connect.
        server.setConnectionLimits(3, 400);
        QVERIFY(server.listen(0));
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        for (int i = 0; i < 3; ++i) {
            silent.push_back(connectTo(server));
            QVERIFY(silent.back());
        }
        // The fourth connection. It still connects, because the system completes it before the
        // server can turn it away, and then it is closed.
        auto greeter = connectTo(server);
        QVERIFY(greeter);
        QTRY_COMPARE(greeter->state(), QAbstractSocket::UnconnectedState);
        QTRY_VERIFY(log.logs.join('\n').contains("refused"));

        // The greeted one stays past the time-out; the silent ones go.
        silent.front()->write(hello);
        QTRY_COMPARE(log.events.filter("hello").size(), 1);
        // Starts at 1, because connection 0 has just greeted and must survive.
        for (size_t i = 1; i < silent.size(); ++i)
            QTRY_COMPARE(silent[i]->state(), QAbstractSocket::UnconnectedState);
        QTRY_VERIFY(log.logs.join('\n').contains("no greeting"));
        // Leaves time for a late close of the greeted connection to show.
        QTest::qWait(200);
        QCOMPARE(silent.front()->state(), QAbstractSocket::ConnectedState);
        // Two silent connections are gone, so with one held this is the second of three and gets
        // in.
        auto later = connectTo(server);
        QVERIFY(later);
        later->write(hello);
        QTRY_COMPARE(log.events.filter("hello").size(), 2);
    }
};

ORVANE_TEST_MAIN(TestOVTcpServer)
#include "tst_ovtcpserver.moc"
