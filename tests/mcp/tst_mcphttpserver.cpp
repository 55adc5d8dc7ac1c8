/*
 * Runs the MCP server on loopback and checks its answers over real sockets, and checks the session
 * table alone with made-up times. Tests that need a running server build a Served, start it and
 * talk to it through McpWire. Where a request must be oversized, slow or left waiting, they write
 * the bytes themselves, and several let the next request() pick up the answer. The server has to
 * answer while this thread blocks, since McpWire's reads run no event loop. Several tests end with
 * a new connection that must still get 200, which shows that the server goes on serving after a
 * refusal.
 */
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

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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
    // The order matters: members are destroyed from the last to the first, so the server goes
    // before the protocol and the bridge that its tool calls use.
    QObject gui;
    McpGuiBridge bridge{&gui, std::chrono::milliseconds(30000)};
    McpProtocol protocol{"test", "1"};
    std::unique_ptr<McpHttpServer> server;
    std::atomic<int> waiting{0};
    quint16 port = freeLoopbackPort();

    explicit Served(int maxStreams = 4, const std::function<void(McpHttpOptions &)> &adjust = {})
    {
        protocol.registerTool(McpToolBuilder("wait").build(), [this](const McpJson &, const std::string &) {
            // Counted before the bridge is entered, so a test that sees 1 knows the call has
            // reached this handler. An empty optional from the bridge becomes an error result
            // reading "gave up".
            ++waiting;
            const std::optional<int> answer = bridge.call<int>([] { return 1; });
            return McpToolResult::text(answer ? "ran" : "gave up", !answer);
        });
        // Blocks its handler for 2.5 s without the bridge, longer than the one-second limit that
        // longCallOutlivesTheSilenceLimit() sets.
        protocol.registerTool(McpToolBuilder("sleep").build(), [](const McpJson &, const std::string &) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            return McpToolResult::text("slept");
        });
        McpHttpOptions options;
        options.port = port;
        options.maxStreams = maxStreams;
        // Short, so that the keep-alive line turns up well within a test's wait.
        options.streamPing = std::chrono::milliseconds(50);
        // Runs after the settings above, so a test can override those too. The server is built
        // here but not started; the tests call start() themselves.
        if (adjust)
            adjust(options);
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
        QTest::addColumn<McpWire::Headers>("headers");
        QTest::addColumn<int>("status");
        // Each path gets the same five refusals, an unknown path included: it has to give 401, 403
        // or 400 and not 404, so these checks come before the path is looked up.
        for (const QByteArray &path : {QByteArray("/mcp"), QByteArray("/sse"), QByteArray("/nothing")}) {
            const QByteArray method = path == "/mcp" ? "POST" : "GET";
            // The empty value is sent as it stands: the test adds the token only when no
            // Authorization header is named.
            QTest::addRow("%s: no token", path.constData())
                << method << path << McpWire::Headers{{"Authorization", QByteArray()}} << 401;
            QTest::addRow("%s: wrong token", path.constData())
                << method << path << McpWire::Headers{{"Authorization", "Bearer " + QByteArray(64, 'd')}} << 401;
            QTest::addRow("%s: rebound host", path.constData())
                << method << path << McpWire::Headers{{"Host", "evil.example:28619"}} << 403;
            QTest::addRow("%s: web page", path.constData())
                << method << path << McpWire::Headers{{"Origin", "https://example.com"}} << 403;
            QTest::addRow("%s: two origins", path.constData())
                << method << path << McpWire::Headers{{"Origin", "http://localhost"}, {"Origin", "https://example.com"}}
                << 400;
        }
        // Which of two Host headers a check reads is not left to chance; the port is the server's.
        QTest::newRow("two hosts") << QByteArray("POST") << QByteArray("/mcp")
                                   << McpWire::Headers{{"Host", "$host"}, {"Host", "evil.example:28619"}} << 400;
    }

    // Refused requests are answered at once, before their body, and their connection closes.
    void refusalsComeBeforeAnything()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(McpWire::Headers, headers);
        QFETCH(int, status);
        Served served;
        QVERIFY(served.server->start());
        for (auto &header : headers) {
            if (header.second == "$host")
                header.second = "127.0.0.1:" + QByteArray::number(served.port);
        }
        McpWire wire(served.port, token);
        // The head is built by hand because McpWire::request() would announce the real length of
        // the body.
        QTcpSocket &socket = wire.socket();
        // The head announces a body of 64 MiB that never comes.
        QByteArray head = method + ' ' + path + " HTTP/1.1\r\n";
        if (std::none_of(headers.cbegin(), headers.cend(), [](const auto &h) { return h.first == "Host"; }))
            head += "Host: 127.0.0.1:" + QByteArray::number(served.port) + "\r\n";
        if (std::none_of(headers.cbegin(), headers.cend(), [](const auto &h) { return h.first == "Authorization"; }))
            head += "Authorization: Bearer " + token + "\r\n";
        for (const auto &[name, value] : headers)
            head += name + ": " + value + "\r\n";
        // Just 88 bytes of the announced 67108864 follow, so a server that waited for the whole
        // body could not answer within the 2 s allowed below.
        socket.write(head + "Content-Type: application/json\r\nContent-Length: 67108864\r\n\r\n" + initialize);
        QElapsedTimer clock;
        clock.start();
        // This request serves to flush the bytes above and to read. The first answer on the
        // connection belongs to the request written by hand, and that is the one returned.
        const McpWire::Answer refused = wire.request("GET", "/nothing", {}, {}, 5000);
        QCOMPARE(refused.status, status);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(refused.headers.value("connection"), QByteArray("close"));
        QCOMPARE(object(refused.body).value("error").toObject().value("code").toInt(), -32000);
        if (status == 401)
            QCOMPARE(refused.headers.value("www-authenticate"), QByteArray("Bearer"));
        // qWaitFor() runs the event loop, through which the socket learns that the server has
        // closed.
        QVERIFY(QTest::qWaitFor([&] { return !wire.isConnected(); }, 5000));
        McpWire next(served.port, token);
        QCOMPARE(next.post(initialize).status, 200);
    }

    void sessionsBeginAtInitialize()
    {
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        // No session is named, which gives 400. An unknown or ended session gives 404 further
        // down, so a client can tell the two cases apart.
        QCOMPARE(wire.post(ping).status, 400);
        const McpWire::Answer started = wire.post(initialize);
        QCOMPARE(started.status, 200);
        QCOMPARE(started.headers.value("content-type"), QByteArray("application/json"));
        const QByteArray session = started.headers.value("mcp-session-id");
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromLatin1(session)).hasMatch());
        QCOMPARE(wire.post(ping, session).status, 200);
        // This id has the same shape as a real one, so it is refused for being unknown and not for
        // its form.
        QCOMPARE(wire.post(ping, QByteArray(32, '0')).status, 404);
        // No stream is offered on the Streamable HTTP path.
        const McpWire::Answer stream = wire.request("GET", "/mcp", {{"Mcp-Session-Id", session}});
        QCOMPARE(stream.status, 405);
        QCOMPARE(stream.headers.value("allow"), QByteArray("POST, DELETE"));
        // DELETE follows the same split: 400 without an id, 200 for a live session, 404 once it
        // has ended. The order counts, as the first DELETE with the id ends the session for the
        // calls after it.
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
        // The session is valid in both rows, so the version header alone decides the status.
        QCOMPARE(wire.post(ping, session, {{"MCP-Protocol-Version", version}}).status, status);
        // Without the header the ping passes, and on a new connection: the session is not bound to
        // the one it began on, and a refused version does not end it.
        McpWire next(served.port, token);
        QCOMPARE(next.post(ping, session).status, 200);
    }

    // A body announced over 1 MiB is refused before it is sent, and the connection closes.
    void oversizeBodyIsRefusedUnread()
    {
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        const QByteArray session = wire.post(initialize).headers.value("mcp-session-id");
        // 2 << 20 is 2097152 bytes, twice the 1 MiB cap, and none of them is sent.
        // McpWire::request() cannot write such a head, as it announces the size of the body it is
        // given.
        wire.socket().write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(served.port)
                            + "\r\nAuthorization: Bearer " + token + "\r\nMcp-Session-Id: " + session
                            + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(2 << 20)
                            + "\r\n\r\n");
        // Reads the answer to the POST above, not one for "/nothing".
        const McpWire::Answer refused = wire.request("GET", "/nothing", {}, {}, 5000);
        QCOMPARE(refused.status, 413);
        QCOMPARE(refused.headers.value("connection"), QByteArray("close"));
        McpWire next(served.port, token);
        QCOMPARE(next.post(ping, session).status, 200);
    }

    void sseRepliesGoOnTheStream()
    {
        Served served;
        QVERIFY(served.server->start());
        // Two connections are needed: the stream stays open on this one while messages are posted
        // on the other.
        McpWire stream(served.port, token);
        QVERIFY(stream.openStream("/sse"));
        // The blank line after the head is "\r\n\r\n", which does not contain "\n\n", so this
        // waits for the end of the first event.
        QVERIFY(stream.waitForStream("\n\n"));
        const QRegularExpressionMatch endpoint = QRegularExpression("event: endpoint\ndata: (/message\\?sessionId=([0-9a-f]{32}))\n\n")
                                                     .match(QString::fromLatin1(stream.streamText()));
        QVERIFY2(endpoint.hasMatch(), stream.streamText().constData());
        // streamText() is raw, without the lower-casing that readAnswer() does, so both spellings
        // are accepted.
        QVERIFY(stream.streamText().contains("content-type: text/event-stream")
                || stream.streamText().contains("Content-Type: text/event-stream"));
        // The server hands out the path to post to, session id included, and the client uses it as
        // received.
        const QByteArray messages = endpoint.captured(1).toLatin1();

        McpWire post(served.port, token);
        // The id 41 differs from the default 1, so the reply on the stream can be matched to this
        // call. The POST itself is answered with 202.
        const McpWire::Answer accepted = post.request("POST", messages, {}, McpWire::call("ping", "{}", 41));
        QCOMPARE(accepted.status, 202);
        QVERIFY(stream.waitForStream(R"(event: message)" "\n" R"(data: {"jsonrpc":"2.0","id":41,"result":{}})" "\n\n"));
        // Malformed JSON gives 400, an unknown session 404 and no session 400. McpWire does not
        // reconnect, so the first two refusals must leave the connection open for the request
        // after them.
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
        // Waiting for the endpoint event makes sure that both places are taken before the third
        // client asks.
        QVERIFY(first->openStream("/sse") && first->waitForStream("endpoint"));
        QVERIFY(second.openStream("/sse") && second.waitForStream("endpoint"));
        McpWire third(served.port, token);
        QCOMPARE(third.request("GET", "/sse").status, 503);
        // The refused connection then posts with success: the limit holds for streams and leaves
        // ordinary requests alone.
        QCOMPARE(third.post(initialize).status, 200);
        // Destroying the client closes its socket. The server notices in its own time, so new
        // clients try until one gets a stream; a refused try ends after its short wait for an
        // event that does not come.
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
        // Written by hand because post() would block until the answer comes, and that answer
        // depends on the shutdown further down.
        caller.socket().write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(served.port)
                              + "\r\nAuthorization: Bearer " + token + "\r\nMcp-Session-Id: " + session
                              + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
                              + "\r\n\r\n" + body);
        // The loop below runs no events, so without flush() the request could stay in the socket's
        // buffer.
        caller.socket().flush();
        QDeadlineTimer started(5000);
        // No event loop meanwhile: the call's work for this thread must not run.
        while (served.waiting == 0 && !started.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCOMPARE(served.waiting.load(), 1);

        QElapsedTimer clock;
        clock.start();
        // The call waits for this thread, which is busy here, so the bridge is shut down first:
        // that lets the handler return its error result rather than wait on.
        served.bridge.shutdown();
        served.server->stop();
        QVERIFY2(clock.elapsed() < 2000, QByteArray::number(clock.elapsed()).constData());
        // waitForStream() serves as a plain byte search here, for the end of the tool's result.
        // Bytes that arrived before the connection closed can still be read.
        QVERIFY(caller.waitForStream(R"("text":"gave up"}],"isError":true)"));
        QVERIFY(!served.server->isListening());
    }

    // A head past its lines or bytes is refused, and the connection serves on.
    void largeHeadsAreRefused_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("status");
        // McpWire::head() adds four lines of its own: Host, Authorization, Content-Type and
        // Content-Length. So 96 + 4 is 100, still served, and 97 + 4 is 101, refused.
        QTest::newRow("100 lines") << 96 << 10 << 200;
        QTest::newRow("101 lines") << 97 << 10 << 431;
        // One value of 15784 bytes; the 600 left of 16384 cover the request line and the other
        // headers.
        QTest::newRow("16 KiB less a little") << 1 << 16 * 1024 - 600 << 200;
        // Two values of 8192 bytes make 16384 already, and their names take the head past that.
        QTest::newRow("past 16 KiB") << 2 << 8 * 1024 << 431;
    }

    void largeHeadsAreRefused()
    {
        QFETCH(int, lines);
        QFETCH(int, length);
        QFETCH(int, status);
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        McpWire::Headers headers;
        for (int i = 0; i < lines; ++i)
            headers.append(qMakePair("X-Line-" + QByteArray::number(i), QByteArray(length, 'v')));
        QCOMPARE(wire.request("POST", "/mcp", headers, initialize).status, status);
        McpWire next(served.port, token);
        QCOMPARE(next.post(initialize).status, 200);
    }

    // A head that does not fit the connection's memory closes the connection unread.
    void headFloodClosesTheConnection()
    {
        Served served;
        QVERIFY(served.server->start());
        QTcpSocket flood;
        flood.connectToHost(QHostAddress::LocalHost, served.port);
        QVERIFY(flood.waitForConnected(5000));
        // The blank line that would end the head is not sent, so the server has to act while the
        // head is still growing.
        flood.write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        const QByteArray line = "X-Flood: " + QByteArray(1000, 'f') + "\r\n";
        qint64 sent = 0;
        // 64 MiB is where the test gives up if the server keeps reading. The sum counts what
        // write() has taken, part of which may still sit in buffers, so the bound of 16 MiB below
        // is a loose one.
        while (flood.state() == QAbstractSocket::ConnectedState && sent < 64 * 1024 * 1024) {
            sent += flood.write(line);
            // With no event loop running, this call both sends the data and lets the socket see
            // the close.
            flood.waitForBytesWritten(100);
        }
        QVERIFY2(sent < 16 * 1024 * 1024, qPrintable(QString::number(sent)));
        McpWire wire(served.port, token);
        QCOMPARE(wire.post(initialize).status, 200);
    }

    // A request that trickles in, its head or its body, is cut at its deadline; both leave the
    // server answering at once meanwhile.
    void slowRequestsAreCutAtTheirDeadline_data()
    {
        QTest::addColumn<bool>("body");
        QTest::newRow("head") << false;
        QTest::newRow("body after a head with the token") << true;
    }

    void slowRequestsAreCutAtTheirDeadline()
    {
        QFETCH(bool, body);
        // 800 ms is far less than either trickle needs: at one byte a round and at least 100 ms a
        // round, about 8 bytes have gone out by then, of a head of over 100 or a body of 4000.
        Served served(4, [](McpHttpOptions &options) { options.requestDeadline = std::chrono::milliseconds(800); });
        QVERIFY(served.server->start());
        std::vector<std::unique_ptr<QTcpSocket>> slow;
        const QByteArray head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(served.port)
                                + "\r\nAuthorization: Bearer " + token
                                + "\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n";
        for (int i = 0; i < 16; ++i) {
            slow.push_back(std::make_unique<QTcpSocket>());
            slow.back()->connectToHost(QHostAddress::LocalHost, served.port);
            QVERIFY(slow.back()->waitForConnected(5000));
            // In the body row the head goes out whole at once, so the body alone is slow.
            if (body)
                slow.back()->write(head);
        }
        const QByteArray trickle = body ? QByteArray(4000, ' ') : head;
        QElapsedTimer clock;
        clock.start();
        // No new round begins after 3 s, which leaves the deadline ample time to pass while bytes
        // still trickle in.
        for (int at = 0; at < trickle.size() && clock.elapsed() < 3000; ++at) {
            for (const auto &socket : slow) {
                socket->write(trickle.mid(at, 1));
                socket->flush();
            }
            // A new client each round has to be answered within 1 s, whether the 16 slow ones are
            // still open or already cut.
            McpWire wire(served.port, token);
            QElapsedTimer answered;
            answered.start();
            QCOMPARE(wire.post(initialize).status, 200);
            QVERIFY2(answered.elapsed() < 1000, qPrintable(QString::number(answered.elapsed())));
            // qWait() paces the trickle and runs the event loop, so the slow sockets notice when
            // they are cut.
            QTest::qWait(100);
        }
        QVERIFY(QTest::qWaitFor([&] {
            return std::all_of(slow.cbegin(), slow.cend(), [](const auto &socket) {
                return socket->state() != QAbstractSocket::ConnectedState;
            });
        }, 5000));
        QVERIFY2(clock.elapsed() >= 700, qPrintable(QString::number(clock.elapsed())));
    }

    // A call that runs past the silence limit of a connection is still answered on it.
    void longCallOutlivesTheSilenceLimit()
    {
        Served served(4, [](McpHttpOptions &options) { options.idleTimeout = std::chrono::seconds(1); });
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        const QByteArray session = wire.post(initialize).headers.value("mcp-session-id");
        // The tool sleeps 2.5 s against a limit of 1 s, so the connection is silent for longer
        // than the limit while the call runs.
        const McpWire::Answer slept = wire.post(McpWire::call("tools/call", R"({"name":"sleep"})", 3), session);
        QCOMPARE(slept.status, 200);
        QVERIFY(slept.body.contains("slept"));
        // McpWire does not reconnect, so this 200 shows that the same connection is still open.
        QCOMPARE(wire.post(ping, session).status, 200);
    }

    // Past the caps, a new connection takes the place of the oldest one without the token; when
    // every place is held by the token, the new one is closed. The ones with the token go on.
    void connectionsAreCapped()
    {
        Served served(4, [](McpHttpOptions &options) {
            options.maxConnections = 6;
            options.maxConnectionsPerPeer = 4;
        });
        QVERIFY(served.server->start());
        // Binding sets the address the client comes from, which the cap per peer goes by. The
        // pause gives the server time to take in one connection before the next, so that their age
        // follows the order here.
        const auto silent = [&served](const char *from) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->bind(QHostAddress(from));
            socket->connectToHost(QHostAddress::LocalHost, served.port);
            socket->waitForConnected(5000);
            QTest::qWait(100);
            return socket;
        };
        // Four silent connections from this address give their places to clients with the token.
        std::vector<std::unique_ptr<QTcpSocket>> local;
        for (int i = 0; i < 4; ++i)
            local.push_back(silent("127.0.0.1"));
        std::vector<std::unique_ptr<McpWire>> held;
        // The four silent ones fill this address's share of 4. Each client with the token then
        // displaces the oldest left: the first pushes out local[0], the second local[1], and so
        // on, which the wait checks in turn.
        for (int i = 0; i < 4; ++i) {
            held.push_back(std::make_unique<McpWire>(served.port, token));
            QCOMPARE(held.back()->post(initialize).status, 200);
            QVERIFY(QTest::qWaitFor([&] { return local.at(i)->state() != QAbstractSocket::ConnectedState; }, 5000));
        }
        // The token now holds all four places of this address, so nobody can be displaced: the
        // client is closed without an answer, which McpWire reports as status 0.
        McpWire refused(served.port, token);
        QCOMPARE(refused.post(initialize).status, 0);
        // Another address of this computer has places of its own, up to the cap on all; there the
        // oldest silent one goes.
        std::vector<std::unique_ptr<QTcpSocket>> other;
        for (int i = 0; i < 3; ++i)
            other.push_back(silent("127.0.0.2"));
        QVERIFY(QTest::qWaitFor([&] { return other.front()->state() != QAbstractSocket::ConnectedState; }, 5000));
        QCOMPARE(other.at(1)->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(other.at(2)->state(), QAbstractSocket::ConnectedState);
        for (const auto &wire : held)
            QCOMPARE(wire->post(initialize).status, 200);
        other.clear();
        // Frees one of the four places. The server learns of the close in its own time, so new
        // clients try until one is let in.
        held.pop_back();
        QVERIFY(QTest::qWaitFor([&] {
            McpWire again(served.port, token);
            return again.post(initialize).status == 200;
        }, 5000));
    }

    // Large bodies are parsed a few at a time: the others wait their turn and are answered.
    void largeBodiesTakeTurns()
    {
        Served served(4, [](McpHttpOptions &options) { options.maxLargeBodies = 1; });
        QVERIFY(served.server->start());
        QByteArray items;
        // 60000 times two characters, less the last comma, which JSON does not allow: 119999
        // bytes, above the 64 KiB checked below.
        for (int i = 0; i < 60000; ++i)
            items += "1,";
        items.chop(1);
        const QByteArray large = McpWire::call("ping", "{\"a\":[" + items + "]}");
        QVERIFY(large.size() > 64 * 1024);
        std::vector<std::unique_ptr<McpWire>> wires;
        for (int i = 0; i < 8; ++i) {
            wires.push_back(std::make_unique<McpWire>(served.port, token));
            wires.back()->socket().write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(served.port)
                                         + "\r\nAuthorization: Bearer " + token
                                         + "\r\nContent-Type: application/json\r\nContent-Length: "
                                         + QByteArray::number(large.size()) + "\r\n\r\n" + large);
        }
        // 400 is what a ping without a session gets, so neither the size of the body nor the wait
        // for a turn has changed the answer. The GET serves to read it.
        for (const auto &wire : wires)
            QCOMPARE(wire->request("GET", "/nothing", {}, {}, 10000).status, 400);
    }

    // A chunked body is counted as it comes: past the cap the connection is closed, the rest unread.
    void chunkedBodiesCountAgainstTheCap_data()
    {
        QTest::addColumn<int>("mebibytes");
        QTest::addColumn<int>("status"); // 0: closed without an answer
        // No filler chunk at all: the body is just the initialize call.
        QTest::newRow("within the cap") << 0 << 200;
        QTest::newRow("2 MiB") << 2 << 0;
        QTest::newRow("200 MiB") << 200 << 0;
    }

    void chunkedBodiesCountAgainstTheCap()
    {
        QFETCH(int, mebibytes);
        QFETCH(int, status);
        Served served;
        QVERIFY(served.server->start());
        McpWire wire(served.port, token);
        QTcpSocket &socket = wire.socket();
        // Transfer-Encoding takes the place of Content-Length, so the head does not tell the
        // server how large the body will be.
        socket.write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(served.port) + "\r\nAuthorization: Bearer "
                     + token + "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Chunk sizes are in hex: 100000 is 1048576, the same as 1 << 20. The filler is spaces,
        // which JSON allows before a value, so the size is what the body is refused for.
        const QByteArray chunk = "100000\r\n" + QByteArray(1 << 20, ' ') + "\r\n";
        qint64 sent = 0;
        // Stops once the socket has seen the close, which keeps the 200 MiB row from sending
        // everything.
        for (int i = 0; i < mebibytes && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            sent += socket.write(chunk);
            socket.waitForBytesWritten(1000);
        }
        // The call is 88 bytes long, written as 58 in hex; the chunk of size 0 ends the body.
        socket.write(QByteArray::number(initialize.size(), 16) + "\r\n" + initialize + "\r\n0\r\n\r\n");
        socket.waitForBytesWritten(1000);
        const McpWire::Answer answer = wire.request("GET", "/nothing", {}, {}, 5000);
        if (status == 0) {
            // In the 200 MiB row this shows that the server stopped reading early; the 2 MiB row
            // sends too little to reach the bound.
            QVERIFY2(sent < 32 * 1024 * 1024, qPrintable(QString::number(sent)));
            QCOMPARE(answer.status, 0);
        } else {
            QCOMPARE(answer.status, status);
        }
        McpWire next(served.port, token);
        QCOMPARE(next.post(initialize).status, 200);
    }

    // Sessions past the cap end, those never used since they opened first; an idle one expires.
    void sessionsAreCappedAndExpire()
    {
        using Clock = McpSessions::Clock;
        // At most 3 sessions are kept, and 30 minutes without use end one. Times are passed in, so
        // the test moves the clock itself and waits for nothing.
        McpSessions sessions(4, 3, std::chrono::minutes(30));
        const Clock::time_point start = Clock::now();
        const std::string used = sessions.open(start);
        const std::string unused = sessions.open(start + std::chrono::seconds(1));
        const std::string later = sessions.open(start + std::chrono::seconds(2));
        // This marks the oldest session as used, so the next open() past the cap has to end
        // another one.
        QVERIFY(sessions.use(used, start + std::chrono::seconds(3)));
        // One session too many. Neither "unused" nor "later" has been used since it opened; the
        // first opened at 1 s, the second at 2 s, so "unused" ends.
        const std::string fourth = sessions.open(start + std::chrono::seconds(4));
        QCOMPARE(sessions.sessionCount(), 3);
        QVERIFY(!sessions.use(unused, start + std::chrono::seconds(5)));
        QVERIFY(sessions.use(used, start + std::chrono::seconds(5)));
        QVERIFY(sessions.use(fourth, start + std::chrono::seconds(5)));
        // Past 30 minutes unused, a session is gone.
        QVERIFY(sessions.use(fourth, start + std::chrono::minutes(20)));
        // "used" was last used at 5 s, so by 31 minutes it has been idle for over 30. "fourth" was
        // last used at 20 minutes and has been idle for 29 at minute 49, so it lives on.
        QVERIFY(!sessions.use(used, start + std::chrono::minutes(31)));
        QVERIFY(sessions.use(fourth, start + std::chrono::minutes(49)));
        sessions.open(start + std::chrono::minutes(50));
        // "later" has not been used since it opened at 2 s and has expired as well. That leaves
        // "fourth" and the session just opened.
        QVERIFY(!sessions.use(later, start + std::chrono::minutes(50)));
        QCOMPARE(sessions.sessionCount(), 2);
    }

    void takenPortIsReported()
    {
        QTcpServer holder;
        // Without a port number the system picks a free one, and holder keeps it for the whole
        // test, so the server's start has to fail.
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
