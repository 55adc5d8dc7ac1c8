#include "mcpprotocol.h"
#include "mcprequestguard.h"
#include "mcptools.h"
#include "testenvironment.h"

namespace {
// A protocol with a tool "echo" that answers its "text" argument, refuses a number and fails on "fail".
McpProtocol echoProtocol()
{
    McpProtocol protocol("MCP Server", "0.0.1");
    protocol.setServerInfo("ExampleServer", "1.0.0");
    protocol.setCapabilities(McpJson{{"tools", McpJson::object()}});
    protocol.registerTool(McpToolBuilder("echo").withDescription("echo").withStringParam("text", "what to say").build(),
                          [](const McpJson &arguments, const std::string &session) {
                              const McpJson text = arguments.value("text", McpJson());
                              if (text.is_number())
                                  return McpToolResult::refuse("text must be a string");
                              if (text == "fail")
                                  return McpToolResult::text("it failed", true);
                              return McpToolResult::text(text.get<std::string>() + " on " + session);
                          });
    return protocol;
}

McpJson json(const QByteArray &text)
{
    return McpJsonText::parse(text.toStdString());
}

// depth arrays, one in the other, around a text.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + "\"x\"" + QByteArray(depth, ']');
}

// A call of "echo" whose arguments hold depth arrays in their member "x": the message nests depth + 3.
QByteArray echoWithNesting(int depth)
{
    return R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"echo","arguments":{"text":"hi","x":)"
           + nested(depth) + "}}}";
}
}

// The JSON-RPC core alone: every message gets its answer, and the tool calls reach their handlers.
class TestMcpProtocol : public QObject
{
    Q_OBJECT

private slots:
    void messagesGetTheirAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code"); // 0: a result
        QTest::addColumn<QByteArray>("id"); // the reply's id as JSON text; empty: no reply
        QTest::newRow("bad JSON") << QByteArray(R"({"jsonrpc":)") << 400 << -32700 << QByteArray("null");
        QTest::newRow("a number") << QByteArray("42") << 400 << -32600 << QByteArray("null");
        QTest::newRow("a text") << QByteArray(R"("ping")") << 400 << -32600 << QByteArray("null");
        QTest::newRow("batch") << QByteArray(R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])") << 400 << -32600
                               << QByteArray("null");
        QTest::newRow("empty batch") << QByteArray("[]") << 400 << -32600 << QByteArray("null");
        QTest::newRow("jsonrpc 1.0") << QByteArray(R"({"jsonrpc":"1.0","id":1,"method":"ping"})") << 400 << -32600
                                     << QByteArray("1");
        QTest::newRow("no jsonrpc") << QByteArray(R"({"id":"a","method":"ping"})") << 400 << -32600 << QByteArray(R"("a")");
        QTest::newRow("null id") << QByteArray(R"({"jsonrpc":"2.0","id":null,"method":"ping"})") << 400 << -32600
                                 << QByteArray("null");
        QTest::newRow("object id") << QByteArray(R"({"jsonrpc":"2.0","id":{},"method":"ping"})") << 400 << -32600
                                   << QByteArray("null");
        QTest::newRow("method a number") << QByteArray(R"({"jsonrpc":"2.0","id":3,"method":5})") << 400 << -32600
                                         << QByteArray("3");
        QTest::newRow("params a text") << QByteArray(R"({"jsonrpc":"2.0","id":3,"method":"ping","params":"x"})") << 400
                                       << -32600 << QByteArray("3");
        QTest::newRow("neither method nor result") << QByteArray(R"({"jsonrpc":"2.0","id":5})") << 400 << -32600
                                                   << QByteArray("5");
        QTest::newRow("unknown method") << QByteArray(R"({"jsonrpc":"2.0","id":4,"method":"resources/list"})") << 200
                                        << -32601 << QByteArray("4");
        QTest::newRow("ping, text id") << QByteArray(R"({"jsonrpc":"2.0","id":"abc","method":"ping"})") << 200 << 0
                                       << QByteArray(R"("abc")");
        QTest::newRow("ping, number id") << QByteArray(R"({"jsonrpc":"2.0","id":7,"method":"ping"})") << 200 << 0
                                         << QByteArray("7");
        QTest::newRow("ping, fraction id") << QByteArray(R"({"jsonrpc":"2.0","id":1.5,"method":"ping"})") << 200 << 0
                                           << QByteArray("1.5");
        QTest::newRow("notification") << QByteArray(R"({"jsonrpc":"2.0","method":"notifications/initialized"})") << 202
                                      << 0 << QByteArray();
        QTest::newRow("unknown notification") << QByteArray(R"({"jsonrpc":"2.0","method":"what/ever","params":{}})")
                                              << 202 << 0 << QByteArray();
        QTest::newRow("client's response") << QByteArray(R"({"jsonrpc":"2.0","id":9,"result":{}})") << 202 << 0
                                           << QByteArray();
        QTest::newRow("call without name") << QByteArray(R"({"jsonrpc":"2.0","id":6,"method":"tools/call","params":{}})")
                                           << 200 << -32602 << QByteArray("6");
        QTest::newRow("call with params list")
            << QByteArray(R"({"jsonrpc":"2.0","id":6,"method":"tools/call","params":["echo"]})") << 200 << -32602
            << QByteArray("6");
        QTest::newRow("unknown tool")
            << QByteArray(R"({"jsonrpc":"2.0","id":6,"method":"tools/call","params":{"name":"nope"}})") << 200 << -32602
            << QByteArray("6");
        QTest::newRow("refused arguments")
            << QByteArray(R"({"jsonrpc":"2.0","id":6,"method":"tools/call","params":{"name":"echo","arguments":{"text":1}}})")
            << 200 << -32602 << QByteArray("6");
        QTest::newRow("tool answers")
            << QByteArray(R"({"jsonrpc":"2.0","id":"c","method":"tools/call","params":{"name":"echo","arguments":{"text":"hi"}}})")
            << 200 << 0 << QByteArray(R"("c")");
    }

    void messagesGetTheirAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(QByteArray, id);
        const McpReply reply = echoProtocol().answer(json(body), "S1");
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.initialized, false);
        if (id.isEmpty()) {
            QVERIFY(!reply.body);
            return;
        }
        QVERIFY(reply.body);
        const McpJson &answer = *reply.body;
        QCOMPARE(answer.value("jsonrpc", ""), std::string("2.0"));
        QCOMPARE(QByteArray::fromStdString(McpJsonText::dump(answer.at("id"))), id);
        if (code == 0) {
            QVERIFY(answer.contains("result"));
            QVERIFY(!answer.contains("error"));
        } else {
            QCOMPARE(answer.at("error").value("code", 0), code);
            QVERIFY(!answer.at("error").value("message", "").empty());
            QVERIFY(!answer.contains("result"));
        }
    }

    // A message nested past the limit is refused as a whole before any part of it is copied, however
    // deep it goes (100,000 levels once overflowed a server thread's stack).
    void nestingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code"); // 0: a result
        const int limit = McpProtocol::maxNesting;
        QTest::newRow("arguments at the limit") << echoWithNesting(limit - 3) << 200 << 0;
        QTest::newRow("arguments one past it") << echoWithNesting(limit - 2) << 400 << -32600;
        QTest::newRow("arguments 100,000 deep") << echoWithNesting(100000) << 400 << -32600;
        QTest::newRow("params 100,000 deep")
            << R"({"jsonrpc":"2.0","id":2,"method":"ping","params":{"a":)" + nested(100000) + "}}" << 400 << -32600;
        QTest::newRow("id 100,000 deep") << R"({"jsonrpc":"2.0","method":"ping","id":)" + nested(100000) + "}" << 400
                                         << -32600;
        QTest::newRow("a batch 100,000 deep") << nested(100000) << 400 << -32600;
    }

    void nestingIsBounded()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, code);
        const McpProtocol protocol = echoProtocol();
        const McpReply reply = protocol.answer(json(body), "S1");
        QCOMPARE(reply.status, status);
        QVERIFY(reply.body);
        if (code == 0)
            QCOMPARE(reply.body->at("result").at("content").at(0).value("text", ""), std::string("hi on S1"));
        else
            QCOMPARE(reply.body->at("error").value("code", 0), code);
    }

    void toolResultsKeepTheirShape()
    {
        const McpProtocol protocol = echoProtocol();
        const McpReply said = protocol.answer(
            json(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"echo","arguments":{"text":"hi"}}})"),
            "S1");
        QCOMPARE(QByteArray::fromStdString(McpJsonText::dump(said.body->at("result"))),
                 QByteArray(R"({"content":[{"type":"text","text":"hi on S1"}]})"));
        const McpReply failed = protocol.answer(
            json(R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"echo","arguments":{"text":"fail"}}})"),
            "S1");
        QCOMPARE(QByteArray::fromStdString(McpJsonText::dump(failed.body->at("result"))),
                 QByteArray(R"({"content":[{"type":"text","text":"it failed"}],"isError":true})"));
    }

    void initializeAnswersTheAskedVersion_data()
    {
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QString>("version");
        QTest::newRow("2025-11-25") << QByteArray(R"({"protocolVersion":"2025-11-25"})") << "2025-11-25";
        QTest::newRow("2025-06-18") << QByteArray(R"({"protocolVersion":"2025-06-18"})") << "2025-06-18";
        QTest::newRow("2025-03-26") << QByteArray(R"({"protocolVersion":"2025-03-26"})") << "2025-03-26";
        QTest::newRow("2024-11-05") << QByteArray(R"({"protocolVersion":"2024-11-05"})") << "2024-11-05";
        QTest::newRow("unknown: the newest") << QByteArray(R"({"protocolVersion":"2099-01-01"})") << "2025-11-25";
        QTest::newRow("a number: the newest") << QByteArray(R"({"protocolVersion":3})") << "2025-11-25";
        QTest::newRow("none: the newest") << QByteArray("{}") << "2025-11-25";
    }

    void initializeAnswersTheAskedVersion()
    {
        QFETCH(QByteArray, params);
        QFETCH(QString, version);
        McpProtocol protocol = echoProtocol();
        protocol.setInstructions("Use echo.");
        const McpReply reply =
            protocol.answer(json(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":)" + params + "}"), "");
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.initialized);
        QCOMPARE(QByteArray::fromStdString(McpJsonText::dump(reply.body->at("result"))),
                 QByteArray(R"({"protocolVersion":")" + version.toUtf8()
                            + R"(","capabilities":{"tools":{}},"serverInfo":{"name":"ExampleServer","version":"1.0.0"},)"
                              R"("instructions":"Use echo."})"));
    }

    // The two tools exactly as clients list them, in the order they were registered.
    void toolsAreListedAsDescribed()
    {
        McpProtocol protocol("MCP Server", "0.0.1");
        protocol.registerTool(McpTools::useTool(), [](const McpJson &, const std::string &) { return McpToolResult(); });
        protocol.registerTool(McpTools::getTool(), [](const McpJson &, const std::string &) { return McpToolResult(); });
        const McpReply reply = protocol.answer(json(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"), "");
        QCOMPARE(QByteArray::fromStdString(McpJsonText::dump(reply.body->at("result"))),
                 QByteArray(R"({"tools":[{"name":"use_orvane_tool","description":"use_orvane_tool","inputSchema":)"
                            R"({"type":"object","properties":{"context":{"type":"string","description":"btn context "}},)"
                            R"("required":["context"]}},{"name":"get_orvane_tool","description":"get_orvane_tool",)"
                            R"("inputSchema":{"type":"object","properties":{}}}]})"));
    }

    void onlyAnInitializeRequestStartsASession_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("starts");
        QTest::newRow("request") << QByteArray(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})") << true;
        QTest::newRow("notification") << QByteArray(R"({"jsonrpc":"2.0","method":"initialize"})") << false;
        QTest::newRow("other method") << QByteArray(R"({"jsonrpc":"2.0","id":1,"method":"ping"})") << false;
        QTest::newRow("batch") << QByteArray(R"([{"jsonrpc":"2.0","id":1,"method":"initialize"}])") << false;
        QTest::newRow("not JSON") << QByteArray("initialize") << false;
    }

    void onlyAnInitializeRequestStartsASession()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, starts);
        QCOMPARE(McpProtocol::isInitializeRequest(json(body)), starts);
    }

    void requestsNameThisComputer_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("127.0.0.1") << "127.0.0.1:28619" << true;
        QTest::newRow("localhost") << "localhost:28619" << true;
        QTest::newRow("upper case") << "LocalHost:28619" << true;
        QTest::newRow("[::1]") << "[::1]:28619" << true;
        QTest::newRow("no port") << "localhost" << false;
        QTest::newRow("[::1] without port") << "[::1]" << false;
        QTest::newRow("other port") << "localhost:28620" << false;
        QTest::newRow("rebound name") << "evil.example:28619" << false;
        QTest::newRow("name ending in an address") << "a.127.0.0.1:28619" << false;
        QTest::newRow("address prefix") << "127.0.0.1.evil.example:28619" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("port twice") << "localhost:28619:28619" << false;
    }

    void requestsNameThisComputer()
    {
        QFETCH(QString, host);
        QFETCH(bool, allowed);
        QCOMPARE(McpRequestGuard::isLoopbackHost(host.toStdString(), 28619), allowed);
    }

    void originsAreLocalPages_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("localhost with port") << "http://localhost:3000" << true;
        QTest::newRow("127.0.0.1") << "http://127.0.0.1" << true;
        QTest::newRow("https [::1]") << "https://[::1]:8443" << true;
        QTest::newRow("web site") << "https://example.com" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("look-alike") << "http://localhost.example.com" << false;
        QTest::newRow("file") << "file://" << false;
        QTest::newRow("with a path") << "http://localhost:3000/page" << false;
        QTest::newRow("port out of range") << "http://127.0.0.1:99999" << false;
        QTest::newRow("other scheme") << "ws://localhost:3000" << false;
    }

    void originsAreLocalPages()
    {
        QFETCH(QString, origin);
        QFETCH(bool, allowed);
        QCOMPARE(McpRequestGuard::isLoopbackOrigin(origin.toStdString()), allowed);
    }

    void tokenIsHeld_data()
    {
        const QString token(64, 'a');
        QTest::addColumn<QString>("authorization");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("bearer") << "Bearer " + token << token << true;
        QTest::newRow("scheme in lower case") << "bearer " + token << token << true;
        QTest::newRow("blanks around") << "Bearer  " + token + " " << token << true;
        QTest::newRow("other token") << "Bearer " + QString(64, 'b') << token << false;
        QTest::newRow("token cut short") << "Bearer " + token.left(63) << token << false;
        QTest::newRow("token longer") << "Bearer " + token + "a" << token << false;
        QTest::newRow("basic") << "Basic " + token << token << false;
        QTest::newRow("scheme only") << "Bearer" << token << false;
        QTest::newRow("none") << "" << token << false;
        QTest::newRow("no token configured") << "Bearer " << "" << false;
    }

    void tokenIsHeld()
    {
        QFETCH(QString, authorization);
        QFETCH(QString, configured);
        QFETCH(bool, allowed);
        QCOMPARE(McpRequestGuard::holdsToken(authorization.toStdString(), configured.toStdString()), allowed);
    }

    // The Host is looked at first, then the Origin, then the token.
    void checksComeInOrder()
    {
        using McpRequestGuard::Verdict;
        QCOMPARE(McpRequestGuard::check("evil.example:1", "https://example.com", true, "", "t", 1), Verdict::ForeignHost);
        QCOMPARE(McpRequestGuard::check("localhost:1", "https://example.com", true, "", "t", 1), Verdict::ForeignOrigin);
        QCOMPARE(McpRequestGuard::check("localhost:1", "", true, "Bearer t", "t", 1), Verdict::ForeignOrigin);
        QCOMPARE(McpRequestGuard::check("localhost:1", "", false, "", "t", 1), Verdict::NoToken);
        QCOMPARE(McpRequestGuard::check("localhost:1", "", false, "Bearer t", "t", 1), Verdict::Allowed);
    }
};

ORVANE_TEST_MAIN(TestMcpProtocol)
#include "tst_mcpprotocol.moc"
