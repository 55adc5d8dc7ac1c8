#include "mcproad.h"
#include "mcpwire.h"
#include "processmemory.h"
#include "testenvironment.h"
#include "testtime.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <vector>

namespace {
const QByteArray initialize = McpWire::call("initialize", R"({"protocolVersion":"2025-06-18"})");
constexpr qint64 mebibyte = 1024 * 1024;
}

// The real test-device program's MCP server against hostile local peers, each as raw sockets send
// it: a flood of headers without the token, 16 sockets that send a byte every half second, 192 that
// send a body a byte at a time without the token, a chunked body of 200 MiB, 60 arrays of 1 MiB at
// once, 100,000 sessions and a request nested 100,000 deep. After each, a client with the token is
// answered within a second and the program holds within 50 MB of what it held before.
class TestMcpLimitsRoad : public QObject
{
    Q_OBJECT

private:
    McpRoad m_road;
    QByteArray m_token;
    qint64 m_before = 0;

    qint64 resident() { return ProcessMemory::residentBytes(m_road.program().processId()); }

    QByteArray head(const QByteArray &extra = {}) const
    {
        return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_road.port()) + "\r\n" + extra;
    }

    // A new client with the token opens a session; how long its answer took, -1 without one.
    qint64 answeredInMs()
    {
        QElapsedTimer clock;
        clock.start();
        McpWire wire(m_road.port(), m_token);
        return wire.post(initialize).status == 200 ? clock.elapsed() : -1;
    }

    void checkTheServerAnswers(const char *probe)
    {
        const qint64 answered = answeredInMs();
        const qint64 grown = resident() - m_before;
        qInfo("%s: a client answered in %lld ms; the program grew by %lld KiB", probe, answered, grown / 1024);
        QVERIFY2(answered >= 0 && answered < 1000, qPrintable(QString("%1 ms").arg(answered)));
        QVERIFY2(grown < 50 * mebibyte + ProcessMemory::sanitizerSlackBytes(),
                 qPrintable(QString("%1 MiB more").arg(grown / mebibyte)));
        QVERIFY(QFileInfo::exists(QString("/proc/%1").arg(m_road.program().processId())));
    }

    // Writes the bytes made by next (empty: done) while the server keeps the connection; what it took.
    static qint64 pour(QTcpSocket &socket, qint64 most, const std::function<QByteArray()> &next)
    {
        qint64 sent = 0;
        while (sent < most && socket.state() == QAbstractSocket::ConnectedState) {
            const QByteArray bytes = next();
            if (bytes.isEmpty())
                break;
            if (socket.write(bytes) < 0)
                break;
            sent += bytes.size();
            while (socket.bytesToWrite() > 4 * mebibyte && socket.waitForBytesWritten(1000)) {
            }
        }
        return sent - socket.bytesToWrite();
    }

private slots:
    void initTestCase()
    {
        const QString missing = McpRoad::missing();
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_road.prepare());
        QVERIFY2(m_road.start(), qPrintable(m_road.program().logText()));
        m_token = m_road.token();
        QVERIFY(!m_token.isEmpty());
        QVERIFY(answeredInMs() >= 0);
        // The web view's preloaded page comes some seconds after the start; memory is measured after it.
        QVERIFY2(m_road.program().waitForLog("Load preload html - end", 60000), qPrintable(m_road.program().logText()));
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_road.stop(), 0);
    }

    void init()
    {
        m_before = resident();
        QVERIFY(m_before > 0);
    }

    // 600 MB of header lines without the token: the connection is closed early on.
    void headerFlood()
    {
        QTcpSocket flood;
        flood.connectToHost(QHostAddress::LocalHost, m_road.port());
        QVERIFY(flood.waitForConnected(testTime(5000)));
        flood.write(head());
        const QByteArray lines = QByteArray("X-Flood: " + QByteArray(1000, 'f') + "\r\n").repeated(1024);
        const qint64 sent = pour(flood, 600 * 1000 * 1000, [&] { return lines; });
        qInfo("header flood: %lld bytes taken before the connection closed", sent);
        checkTheServerAnswers("header flood");
        QVERIFY2(sent < 64 * mebibyte, qPrintable(QString::number(sent)));
    }

    // 16 sockets that send their head a byte every 0.5 s, each opened again as soon as it is
    // closed, hold no place an authorised client needs; left alone, they are closed at the head's
    // deadline.
    void slowSockets()
    {
        struct Slow
        {
            std::unique_ptr<QTcpSocket> socket;
            int at = 0;
        };
        std::vector<Slow> slow(16);
        const QByteArray text = head("Content-Type: application/json\r\n") + QByteArray(4000, 'x');
        bool reopen = true;
        int opened = 0;
        const auto drip = [&] {
            for (Slow &one : slow) {
                if (reopen && (!one.socket || one.socket->state() == QAbstractSocket::UnconnectedState)) {
                    one.socket = std::make_unique<QTcpSocket>();
                    one.socket->connectToHost(QHostAddress::LocalHost, m_road.port());
                    one.at = 0;
                    ++opened;
                }
                if (one.socket && one.socket->state() == QAbstractSocket::ConnectedState)
                    one.socket->write(text.mid(one.at++, 1));
            }
        };
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, drip);
        drip();
        timer.start(500);
        QTest::qWait(3000);
        checkTheServerAnswers("16 slow sockets");
        reopen = false;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] {
            return std::all_of(slow.cbegin(), slow.cend(), [](const Slow &one) {
                return one.socket->state() != QAbstractSocket::ConnectedState;
            });
        }, testTime(30000)));
        qInfo("16 slow sockets: %d opened, all closed %lld ms after the check", opened, clock.elapsed());
        QCOMPARE(opened, 16);
        checkTheServerAnswers("16 slow sockets, closed");
    }

    // 64 connections from 127.0.0.1 and 128 from seven other loopback addresses that send a head
    // without the token and then its body a byte every half second, each opened again as soon as it
    // is closed, for at most 15 s: they are refused at once, and a client with the token is answered
    // within a second every time meanwhile.
    void slowBodiesWithoutTheToken()
    {
        struct Slow
        {
            std::unique_ptr<QTcpSocket> socket;
            QHostAddress from;
        };
        std::vector<Slow> slow;
        for (int i = 0; i < 192; ++i)
            slow.push_back({nullptr, QHostAddress(i < 64 ? QString("127.0.0.1") : QString("127.0.0.%1").arg(2 + i % 7))});
        const QByteArray text = head("Content-Type: application/json\r\nContent-Length: 100000\r\n\r\n");
        QElapsedTimer flooding;
        flooding.start();
        int opened = 0;
        const auto drip = [&] {
            for (Slow &one : slow) {
                const bool reopen = flooding.isValid() && flooding.elapsed() < 15000 && opened < 20000;
                if (reopen && (!one.socket || one.socket->state() == QAbstractSocket::UnconnectedState)) {
                    one.socket = std::make_unique<QTcpSocket>();
                    one.socket->bind(one.from);
                    one.socket->connectToHost(QHostAddress::LocalHost, m_road.port());
                    one.socket->write(text);
                    ++opened;
                } else if (one.socket && one.socket->state() == QAbstractSocket::ConnectedState) {
                    one.socket->write(" ");
                }
            }
        };
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, drip);
        drip();
        timer.start(500);
        QTest::qWait(2000);
        int answered = 0;
        qint64 slowest = 0;
        for (int i = 0; i < 20; ++i) {
            const qint64 ms = answeredInMs();
            answered += ms >= 0 && ms < 1000 ? 1 : 0;
            slowest = std::max(slowest, ms);
            QTest::qWait(200);
        }
        flooding.invalidate();
        timer.stop();
        qInfo("192 slow bodies: %d connections opened; %d of 20 calls answered within a second, the slowest in %lld ms",
              opened, answered, slowest);
        slow.clear();
        QCOMPARE(answered, 20);
        checkTheServerAnswers("192 slow bodies");
    }

    // 60 requests with the token at once, each a JSON array of nearly 1 MiB whose last byte comes
    // once all the others are sent: each is answered, by its result or, past the time a request
    // may wait for its turn, by 503; the program never holds many parsed arrays (some 12 MiB each,
    // the peak grew by 0.8 to 1 GiB when all were parsed at once), and once they are answered it
    // holds within 30 MB of what it held before (each connection's thread kept the pages its body
    // and parse took: 65 to 75 MB more on 15 cores).
    void sixtyLargeArraysAtOnce()
    {
        McpWire starter(m_road.port(), m_token);
        const QByteArray session = starter.post(initialize).headers.value("mcp-session-id");
        QVERIFY(!session.isEmpty());
        QByteArray items;
        while (items.size() < mebibyte - 200)
            items += "1,";
        items += "1";
        const QByteArray body = McpWire::call("ping", "{\"a\":[" + items + "]}", 5);
        QVERIFY(body.size() <= mebibyte);
        const qint64 peakBefore = ProcessMemory::peakResidentBytes(m_road.program().processId());
        QVERIFY(peakBefore > 0);
        std::vector<std::unique_ptr<McpWire>> wires;
        for (int i = 0; i < 60; ++i) {
            wires.push_back(std::make_unique<McpWire>(m_road.port(), m_token));
            wires.back()->socket().write(head("Authorization: Bearer " + m_token + "\r\nMcp-Session-Id: " + session
                                              + "\r\nContent-Type: application/json\r\nContent-Length: "
                                              + QByteArray::number(body.size()) + "\r\n\r\n")
                                         + body.chopped(1));
        }
        // As much of the bodies as the server takes, then their last bytes together; the clients
        // send and wait side by side.
        QTest::qWait(2000);
        for (const auto &wire : wires)
            wire->socket().write(body.right(1));
        static_cast<void>(QTest::qWaitFor([&] {
            return std::all_of(wires.cbegin(), wires.cend(), [](const auto &wire) {
                return wire->socket().bytesAvailable() > 0 || !wire->isConnected();
            });
        }, testTime(60000)));
        QMap<int, int> statuses;
        for (const auto &wire : wires)
            ++statuses[wire->request("GET", "/nothing", {}, {}, 60000).status];
        wires.clear();
        const qint64 peakGrown = ProcessMemory::peakResidentBytes(m_road.program().processId()) - peakBefore;
        qInfo("60 arrays of 1 MiB: %d answered, %d refused for now; the peak grew by %lld MiB", statuses.value(200),
              statuses.value(503), peakGrown / mebibyte);
        QCOMPARE(statuses.value(200) + statuses.value(503), 60);
        QVERIFY(statuses.value(200) > 0);
        QVERIFY2(peakGrown < 400 * mebibyte + ProcessMemory::sanitizerSlackBytes(),
                 qPrintable(QString("the peak grew by %1 MiB").arg(peakGrown / mebibyte)));
        const qint64 after = answeredInMs();
        QVERIFY2(after >= 0 && after < 1000, qPrintable(QString("%1 ms").arg(after)));
        qint64 grown = 0;
        const bool gaveBack = QTest::qWaitFor([&] {
            grown = resident() - m_before;
            return grown < 30 * 1000 * 1000 + ProcessMemory::sanitizerSlackBytes();
        }, testTime(10000));
        qInfo("60 arrays of 1 MiB answered: the program holds %lld MiB, %lld MiB before", (m_before + grown) / mebibyte,
              m_before / mebibyte);
        QVERIFY2(gaveBack, qPrintable(QString("%1 MiB more than before").arg(grown / mebibyte)));
    }

    // A chunked body of 200 MiB with the token is counted as it comes and cut off.
    void chunkedBody()
    {
        QTcpSocket poster;
        poster.connectToHost(QHostAddress::LocalHost, m_road.port());
        QVERIFY(poster.waitForConnected(testTime(5000)));
        poster.write(head("Authorization: Bearer " + m_token
                          + "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"));
        const QByteArray chunk = "100000\r\n" + QByteArray(mebibyte, ' ') + "\r\n";
        const qint64 sent = pour(poster, 200 * mebibyte, [&] { return chunk; });
        qInfo("chunked body: %lld bytes taken before the connection closed", sent);
        checkTheServerAnswers("chunked 200 MiB body");
        QVERIFY2(sent < 64 * mebibyte, qPrintable(QString::number(sent)));
    }

    // 100,000 sessions opened by a client with the token: the oldest of those never used again
    // end, a session in use stays, and the program does not grow.
    void hundredThousandSessions()
    {
        McpWire kept(m_road.port(), m_token);
        const QByteArray session = kept.post(initialize).headers.value("mcp-session-id");
        QVERIFY(!session.isEmpty());
        QCOMPARE(kept.post(McpWire::call("ping"), session).status, 200);

        constexpr int total = 100000;
        std::unique_ptr<McpWire> wire;
        QByteArray first;
        int answered = 0;
        QElapsedTimer clock;
        clock.start();
        // One after the other on a kept connection; one the server closes is opened again.
        for (int attempt = 0; answered < total && attempt < 2 * total; ++attempt) {
            if (!wire || !wire->isConnected())
                wire = std::make_unique<McpWire>(m_road.port(), m_token);
            const McpWire::Answer answer = wire->post(initialize);
            if (answer.status != 200)
                continue;
            if (first.isEmpty())
                first = answer.headers.value("mcp-session-id");
            ++answered;
        }
        QCOMPARE(answered, total);
        qInfo("100,000 sessions opened in %lld ms", clock.elapsed());
        QVERIFY(!first.isEmpty());
        // The kept connection itself went silent meanwhile and was closed: the session goes on.
        checkTheServerAnswers("100,000 sessions");
        McpWire after(m_road.port(), m_token);
        QCOMPARE(after.post(McpWire::call("ping"), first).status, 404);
        QCOMPARE(after.post(McpWire::call("ping"), session).status, 200);
    }

    // A request nested 100,000 deep gets an error; the next is answered.
    void deepRequest()
    {
        McpWire wire(m_road.port(), m_token);
        const QByteArray session = wire.post(initialize).headers.value("mcp-session-id");
        const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
        const McpWire::Answer refused = wire.post(McpWire::call("ping", "{\"a\":" + deep + "}", 9), session);
        QCOMPARE(refused.status, 400);
        QCOMPARE(QJsonDocument::fromJson(refused.body).object().value("error").toObject().value("code").toInt(), -32600);
        QCOMPARE(wire.post(McpWire::call("ping"), session).status, 200);
        checkTheServerAnswers("100,000 deep request");
    }
};

ORVANE_TEST_MAIN(TestMcpLimitsRoad)
#include "tst_mcplimitsroad.moc"
