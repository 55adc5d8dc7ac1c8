#include "freeport.h"
#include "mcpguibridge.h"
#include "mcphttpserver.h"
#include "mcpprotocol.h"
#include "mcpwire.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>

#include <atomic>
#include <thread>

namespace {
const QByteArray token(64, 'c');
const QByteArray ping = McpWire::call("ping");
const QByteArray initialize = McpWire::call("initialize", R"({"protocolVersion":"2025-06-18"})");

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The server on a free port with a protocol whose tool "wait" waits on this thread through the
// bridge, which the test never lets run.
struct Served
{
    QObject gui;
    McpGuiBridge bridge{&gui, std::chrono::milliseconds(30000)};
    McpProtocol protocol{"test", "1"};
    std::unique_ptr<McpHttpServer> server;
    std::atomic<int> waiting{0};
    quint16 port = freeLoopbackPort();

    explicit Served(int maxStreams = 4)
    {
        protocol.registerTool(McpToolBuilder("wait").build(), [this](const McpJson &, const std::string &) {
            ++waiting;
            const std::optional<int> answer = bridge.call<int>([] { return 1; });
            return McpToolResult::text(answer ? "ran" : "gave up", !answer);
        });
        McpHttpOptions options;
        options.port = port;
        options.maxStreams = maxStreams;
        options.streamPing = std::chrono::milliseconds(50);
        server = std::make_unique<McpHttpServer>(protocol, options);
        server->setToken(token.toStdString());
    }
};
}

// The HTTP side on its own: who is let in, the session rules, the event streams and stopping.
class TestMcpHttpServer : public QObject
{
    Q_OBJECT

private slots:
    void refusalsComeBeforeAnything_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("status");
        for (const QByteArray &path : {QByteArray("/mcp"), QByteArray("/sse"), QByteArray("/nothing")}) {
            const QByteArray method = path == "/mcp" ? "POST" : "GET";
            QTest::addRow("%s: no token", path.constData()) << method << path << QByteArray("Authorization")
                                                            << QByteArray() << 401;
            QTest::addRow("%s: wrong token", path.constData()) << method << path << QByteArray("Authorization")
                                                               << "Bearer " + QByteArray(64, 'd') << 401;
            QTest::addRow("%s: rebound host", path.constData()) << method << path << QByteArray("Host")
                                                                << QByteArray("evil.example:28619") << 403;
            QTest::addRow("%s: web page", path.constData()) << method << path << QByteArray("Origin")
                                                            << QByteArray("https://example.com") << 403;
        }
    }

    // Refused requests get their answer, and the connection goes on serving.
    void refusalsComeBeforeAnything()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, value);
        QFETCH(int, status);
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        const McpWire::Answer refused = wire.request(method, path, {{header, value}}, initialize);
        QCOMPARE(refused.status, status);
        QCOMPARE(object(refused.body).value("error").toObject().value("code").toInt(), -32000);
        if (status == 401)
            QCOMPARE(refused.headers.value("www-authenticate"), QByteArray("Bearer"));
        QCOMPARE(wire.post(initialize).status, 200);
    }

    void sessionsBeginAtInitialize()
    {
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        QCOMPARE(wire.post(ping).status, 400);
        const McpWire::Answer started = wire.post(initialize);
        QCOMPARE(started.status, 200);
        QCOMPARE(started.headers.value("content-type"), QByteArray("application/json"));
        const QByteArray session = started.headers.value("mcp-session-id");
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromLatin1(session)).hasMatch());
        QCOMPARE(wire.post(ping, session).status, 200);
        QCOMPARE(wire.post(ping, QByteArray(32, '0')).status, 404);
        // No stream is offered on the Streamable HTTP path.
        const McpWire::Answer stream = wire.request("GET", "/mcp", {{"Mcp-Session-Id", session}});
        QCOMPARE(stream.status, 405);
        QCOMPARE(stream.headers.value("allow"), QByteArray("POST, DELETE"));
        QCOMPARE(wire.request("DELETE", "/mcp").status, 400);
        QCOMPARE(wire.request("DELETE", "/mcp", {{"Mcp-Session-Id", session}}).status, 200);
        QCOMPARE(wire.request("DELETE", "/mcp", {{"Mcp-Session-Id", session}}).status, 404);
        QCOMPARE(wire.post(ping, session).status, 404);
    }

    void protocolVersionHeaderIsChecked_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("status");
        QTest::newRow("supported") << QByteArray("2025-06-18") << 200;
        QTest::newRow("unsupported") << QByteArray("1999-01-01") << 400;
    }

    void protocolVersionHeaderIsChecked()
    {
        QFETCH(QByteArray, version);
        QFETCH(int, status);
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        const QByteArray session = wire.post(initialize).headers.value("mcp-session-id");
        QCOMPARE(wire.post(ping, session, {{"MCP-Protocol-Version", version}}).status, status);
        QCOMPARE(wire.post(ping, session).status, 200);
    }

    // A body over 1 MiB is refused unread, and the next call on the connection is answered.
    void oversizeBodyKeepsTheConnection()
    {
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        const QByteArray session = wire.post(initialize).headers.value("mcp-session-id");
        const QByteArray big = McpWire::call("ping", "{\"x\":\"" + QByteArray(2 << 20, 'x') + "\"}");
        QCOMPARE(wire.post(big, session).status, 413);
        QCOMPARE(wire.post(ping, session).status, 200);
    }

    void sseRepliesGoOnTheStream()
    {
        Served served;
        QVERIFY(served.server->start());
        McpWire stream(served.port, token);
        QVERIFY(stream.openStream("/sse"));
        QVERIFY(stream.waitForStream("\n\n"));
        const QRegularExpressionMatch endpoint = QRegularExpression("event: endpoint\ndata: (/message\\?sessionId=([0-9a-f]{32}))\n\n")
                                                     .match(QString::fromLatin1(stream.streamText()));
        QVERIFY2(endpoint.hasMatch(), stream.streamText().constData());
        QVERIFY(stream.streamText().contains("content-type: text/event-stream")
                || stream.streamText().contains("Content-Type: text/event-stream"));
        const QByteArray messages = endpoint.captured(1).toLatin1();

        McpWire post(served.port, token);
        const McpWire::Answer accepted = post.request("POST", messages, {}, McpWire::call("ping", "{}", 41));
        QCOMPARE(accepted.status, 202);
        QVERIFY(stream.waitForStream(R"(event: message)" "\n" R"(data: {"jsonrpc":"2.0","id":41,"result":{}})" "\n\n"));
        QCOMPARE(post.request("POST", messages, {}, "{not json").status, 400);
        QCOMPARE(post.request("POST", "/message?sessionId=" + QByteArray(32, '0'), {}, ping).status, 404);
        QCOMPARE(post.request("POST", "/message", {}, ping).status, 400);
        // The stream keeps itself alive while idle.
        QVERIFY(stream.waitForStream(": ping\n\n"));
    }

    // Streams past the limit are refused; a stream whose client left frees its place.
    void streamsBeyondTheLimitAreRefused()
    {
        Served served(2);
        QVERIFY(served.server->start());
        auto first = std::make_unique<McpWire>(served.port, token);
        McpWire second(served.port, token);
        QVERIFY(first->openStream("/sse") && first->waitForStream("endpoint"));
        QVERIFY(second.openStream("/sse") && second.waitForStream("endpoint"));
        McpWire third(served.port, token);
        QCOMPARE(third.request("GET", "/sse").status, 503);
        QCOMPARE(third.post(initialize).status, 200);
        first.reset();
        QVERIFY(QTest::qWaitFor([&] {
            McpWire again(served.port, token);
            return again.openStream("/sse") && again.waitForStream("endpoint", 200);
        }, 5000));
    }

    // Stopping wakes a call that waits on this thread and ends an open stream at once.
    void stopEndsWaitingCallsAndStreams()
    {
        Served served;
        QVERIFY(served.server->start());
        McpWire stream(served.port, token);
        QVERIFY(stream.openStream("/sse") && stream.waitForStream("endpoint"));
        McpWire caller(served.port, token);
        const QByteArray session = caller.post(initialize).headers.value("mcp-session-id");
        const QByteArray body = McpWire::call("tools/call", R"({"name":"wait"})", 8);
        caller.socket().write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(served.port)
                              + "\r\nAuthorization: Bearer " + token + "\r\nMcp-Session-Id: " + session
                              + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
                              + "\r\n\r\n" + body);
        caller.socket().flush();
        QDeadlineTimer started(5000);
        // No event loop meanwhile: the call's work for this thread must not run.
        while (served.waiting == 0 && !started.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCOMPARE(served.waiting.load(), 1);

        QElapsedTimer clock;
        clock.start();
        served.bridge.shutdown();
        served.server->stop();
        QVERIFY2(clock.elapsed() < 2000, QByteArray::number(clock.elapsed()).constData());
        QVERIFY(caller.waitForStream(R"("text":"gave up"}],"isError":true)"));
        QVERIFY(!served.server->isListening());
    }

    void takenPortIsReported()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost));
        McpProtocol protocol("test", "1");
        McpHttpOptions options;
        options.port = holder.serverPort();
        McpHttpServer server(protocol, options);
        QVERIFY(!server.start());
        QVERIFY(!server.isListening());
        const QString error = QString::fromStdString(server.errorString());
        QVERIFY2(error.contains("127.0.0.1:" + QString::number(options.port)) && error.contains("in use"),
                 qPrintable(error));
    }
};

ORVANE_TEST_MAIN(TestMcpHttpServer)
#include "tst_mcphttpserver.moc"
