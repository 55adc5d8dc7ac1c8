#include "mcproad.h"
#include "mcpwire.h"
#include "testenvironment.h"
#include "testtime.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>

namespace {
const QByteArray initialize = McpWire::call("initialize", R"({"protocolVersion":"2025-06-18"})");

qint64 nanoseconds(const QJsonObject &message)
{
    return message.value("t").toString().toLongLong();
}

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QString resultText(const QByteArray &json)
{
    return object(json).value("result").toObject().value("content").toArray().at(0).toObject().value("text").toString();
}

// Whether the tool result is flagged as a failure; a run that worked has no flag at all.
bool flaggedAsError(const QByteArray &json)
{
    const QJsonObject result = object(json).value("result").toObject();
    return result.contains("isError") && result.value("isError").toBool();
}

bool failed(const QString &text)
{
    return text.startsWith("Execution failed");
}
}

// The real test-device program as an AI assistant reaches it: the official SDK's clients over both
// transports, messages byte by byte, refusals, the sockets it listens on, load and quitting.
class TestMcpRoad : public QObject
{
    Q_OBJECT

private:
    McpRoad m_road;
    QByteArray m_token;

    int count(const QString &event, const QString &context) const
    {
        return int(m_road.pluginMessages(event, context).size());
    }
    bool waitForCount(const QString &event, const QString &context, int atLeast)
    {
        return QTest::qWaitFor([&] { return count(event, context) >= atLeast; }, testTime(15000));
    }
    // A session of its own on the wire; its id.
    QByteArray openSession(McpWire &wire)
    {
        return wire.post(initialize).headers.value("mcp-session-id");
    }
    QStringList listening() const
    {
        QProcess ss;
        ss.start("ss", {"-Hltn"});
        ss.waitForFinished(testTime(10000));
        QStringList found;
        for (const QByteArray &line : ss.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 4 && fields.at(3).endsWith(":" + QByteArray::number(m_road.port())))
                found.append(QString::fromLatin1(fields.at(3)));
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        const QString missing = McpRoad::missing();
        if (!missing.isEmpty())
            QFAIL(qPrintable(missing));
        QVERIFY(m_road.prepare());
        QVERIFY2(m_road.start(), qPrintable(m_road.program().logText()));
        QVERIFY2(m_road.attachDevice(), qPrintable(m_road.program().logText()));
        m_token = m_road.token();
        QVERIFY2(QRegularExpression("^[0-9a-f]{64}$").match(QString::fromLatin1(m_token)).hasMatch(), m_token.constData());
        QVERIFY(!m_road.program().logText().contains(QString::fromLatin1(m_token)));
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_road.stop(), 0);
    }

    void sdkClientsListAndRunTheActions_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("host");
        QTest::newRow("Streamable HTTP") << "streamable" << "127.0.0.1";
        QTest::newRow("SSE") << "sse" << "localhost";
    }

    void sdkClientsListAndRunTheActions()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, host);
        const QString first = m_road.contexts().first;
        const int downs = count("keyDown", first);
        const int ups = count("keyUp", first);
        const QJsonObject seen = m_road.client(scenario, {first}, host);
        QVERIFY2(!seen.contains("error"), qPrintable(seen.value("error").toString() + m_road.program().logText()));

        QCOMPARE(seen.value("server").toObject(), (QJsonObject{{"name", "ExampleServer"}, {"version", "1.0.0"}}));
        QVERIFY(seen.value("instructions").toString().contains("get_orvane_tool"));
        QStringList tools;
        for (const QJsonValue &tool : seen.value("tools").toArray())
            tools.append(tool.toObject().value("name").toString());
        QCOMPARE(tools, (QStringList{"use_orvane_tool", "get_orvane_tool"}));
        const QByteArray listing = seen.value("listing").toString().toUtf8();
        QCOMPARE(QJsonDocument::fromJson(listing).array(), m_road.expectedListing());
        QVERIFY2(!listing.contains(' ') && !listing.contains('\n'), listing.constData());
        QCOMPARE(seen.value("run").toString(), QString("Successfully executed"));
        QCOMPARE(seen.value("unknown").toString(), QString("Execution failed!!end"));
        if (scenario == "streamable")
            QCOMPARE(seen.value("afterTermination").toInt(), 404);

        // The plugin hears the key appear, then its press 50 ms later and its release; the first
        // profile's action is the one run.
        QVERIFY2(waitForCount("keyDown", first, downs + 1), qPrintable(m_road.program().logText()));
        QVERIFY(waitForCount("keyUp", first, ups + 1));
        const QJsonObject down = m_road.pluginMessages("keyDown", first).last();
        qint64 appeared = 0;
        for (const QJsonObject &message : m_road.pluginMessages("willAppear", first)) {
            if (nanoseconds(message) < nanoseconds(down))
                appeared = nanoseconds(message);
        }
        QVERIFY(appeared > 0);
        // Times are taken where the plugin reads the messages: a willAppear read late by a busy
        // machine shortens the pause seen there (by 6 ms on two busy cores), so half the pause is
        // the bound; a press sent with no pause is seen within a millisecond or two.
        QVERIFY2(nanoseconds(down) - appeared >= 25'000'000, qPrintable(QString::number(nanoseconds(down) - appeared)));
        QVERIFY(nanoseconds(m_road.pluginMessages("keyUp", first).last()) > nanoseconds(down));
        QCOMPARE(down.value("payload").toObject().value("settings").toObject().value("which").toString(), QString("first"));
        QCOMPARE(down.value("action").toString(), QString("com.verrow.test.road.action"));
    }

    void wireAnswersEveryMessage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("session"); // "valid", "none" or "unknown"
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code"); // the JSON-RPC error; 0: none
        QTest::addColumn<QString>("text"); // the tool's text; empty: not a tool result
        const QByteArray use = R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{"name":"use_orvane_tool","arguments":)";
        QTest::newRow("bad JSON") << QByteArray(R"({"jsonrpc":"2.0",)") << "valid" << QByteArray() << QByteArray() << 400
                                  << -32700 << QString();
        QTest::newRow("not an object") << QByteArray(R"("ping")") << "valid" << QByteArray() << QByteArray() << 400
                                       << -32600 << QString();
        QTest::newRow("jsonrpc 1.0") << QByteArray(R"({"jsonrpc":"1.0","id":1,"method":"ping"})") << "valid" << QByteArray()
                                     << QByteArray() << 400 << -32600 << QString();
        QTest::newRow("batch") << "[" + McpWire::call("ping") + "]" << "valid" << QByteArray() << QByteArray() << 400
                               << -32600 << QString();
        QTest::newRow("unknown method") << McpWire::call("prompts/list") << "valid" << QByteArray() << QByteArray() << 200
                                        << -32601 << QString();
        QTest::newRow("unknown tool") << McpWire::call("tools/call", R"({"name":"delete_everything"})") << "valid"
                                      << QByteArray() << QByteArray() << 200 << -32602 << QString();
        QTest::newRow("context missing") << use + "{}}}" << "valid" << QByteArray() << QByteArray() << 200 << 0
                                         << "Execution failed1";
        QTest::newRow("arguments missing")
            << QByteArray(R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{"name":"use_orvane_tool"}})")
            << "valid" << QByteArray() << QByteArray() << 200 << 0 << "Execution failed1";
        QTest::newRow("context a number") << use + R"({"context":5}}})" << "valid" << QByteArray() << QByteArray() << 200
                                          << -32602 << QString();
        QTest::newRow("notification") << QByteArray(R"({"jsonrpc":"2.0","method":"notifications/initialized"})") << "valid"
                                      << QByteArray() << QByteArray() << 202 << 0 << QString();
        QTest::newRow("no session") << McpWire::call("ping") << "none" << QByteArray() << QByteArray() << 400 << -32000
                                    << QString();
        QTest::newRow("unknown session") << McpWire::call("ping") << "unknown" << QByteArray() << QByteArray() << 404
                                         << -32000 << QString();
        QTest::newRow("unsupported protocol version") << McpWire::call("ping") << "valid"
                                                      << QByteArray("MCP-Protocol-Version") << QByteArray("2023-01-01")
                                                      << 400 << -32000 << QString();
        QTest::newRow("2 MiB body") << McpWire::call("ping", "{\"pad\":\"" + QByteArray(2 << 20, 'p') + "\"}") << "valid"
                                    << QByteArray() << QByteArray() << 413 << 0 << QString();
    }

    // Each message gets its answer, and the next call is answered: on the same connection, or on a
    // new one after a request refused on its head (its body unread), whose connection closes.
    void wireAnswersEveryMessage()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, session);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, value);
        QFETCH(int, status);
        QFETCH(int, code);
        QFETCH(QString, text);
        McpWire wire(m_road.port(), m_token);
        const QByteArray id = openSession(wire);
        QVERIFY(!id.isEmpty());
        McpWire::Headers headers;
        if (!header.isEmpty())
            headers.append({header, value});
        const QByteArray named = session == "valid" ? id : session == "unknown" ? QByteArray(32, 'f') : QByteArray();
        const bool refusedOnTheHead = status == 413 || header == "MCP-Protocol-Version";
        McpWire::Answer answer;
        if (status == 413) {
            // The refusal comes before the body, which is never sent.
            wire.socket().write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_road.port())
                                + "\r\nAuthorization: Bearer " + m_token + "\r\nMcp-Session-Id: " + named
                                + "\r\nContent-Type: application/json\r\nContent-Length: "
                                + QByteArray::number(body.size()) + "\r\n\r\n");
            answer = wire.request("GET", "/nothing");
        } else {
            answer = wire.post(body, named, headers);
        }
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.headers.value("connection") == "close", refusedOnTheHead);
        if (status == 202 || status == 413)
            QVERIFY(answer.body.isEmpty());
        if (code != 0) {
            QCOMPARE(object(answer.body).value("error").toObject().value("code").toInt(), code);
            QVERIFY(!object(answer.body).value("error").toObject().value("message").toString().isEmpty());
        }
        if (!text.isEmpty()) {
            QCOMPARE(resultText(answer.body), text);
            QCOMPARE(flaggedAsError(answer.body), failed(text));
        }
        McpWire again(m_road.port(), m_token);
        const McpWire::Answer next = (refusedOnTheHead ? again : wire).post(McpWire::call("ping", "{}", 6), id);
        QCOMPARE(next.status, 200);
        QCOMPARE(object(next.body).value("id").toInt(), 6);
    }

    void idsAreEchoed_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("text") << QByteArray(R"("call-7")");
        QTest::newRow("number") << QByteArray("77");
        QTest::newRow("large number") << QByteArray("9007199254740991");
    }

    void idsAreEchoed()
    {
        QFETCH(QByteArray, id);
        McpWire wire(m_road.port(), m_token);
        const McpWire::Answer answer =
            wire.post(R"({"jsonrpc":"2.0","id":)" + id + R"(,"method":"tools/list"})", openSession(wire));
        QCOMPARE(answer.status, 200);
        QVERIFY2(answer.body.startsWith(R"({"jsonrpc":"2.0","id":)" + id + R"(,"result":{"tools":[)"), answer.body.constData());
    }

    void actionsAreRunByTheirContext_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("which"); // the settings the plugin's keyDown carries; empty: no keyDown
        QTest::newRow("stored under -1, not listed") << m_road.contexts().hidden << "Successfully executed" << "hidden";
        QTest::newRow("with its dashes") << m_road.contexts().firstActionID << "Execution failed!!end" << QString();
        QTest::newRow("in upper case") << m_road.contexts().first.toUpper() << "Execution failed!!end" << QString();
        QTest::newRow("empty") << QString() << "Execution failed!!end" << QString();
    }

    void actionsAreRunByTheirContext()
    {
        QFETCH(QString, context);
        QFETCH(QString, text);
        QFETCH(QString, which);
        const int downs = count("keyDown", context);
        McpWire wire(m_road.port(), m_token);
        const QByteArray arguments = QJsonDocument(QJsonObject{{"context", context}}).toJson(QJsonDocument::Compact);
        const McpWire::Answer answer =
            wire.post(McpWire::call("tools/call", R"({"name":"use_orvane_tool","arguments":)" + arguments + "}"),
                      openSession(wire));
        QCOMPARE(resultText(answer.body), text);
        QCOMPARE(flaggedAsError(answer.body), failed(text));
        if (which.isEmpty())
            return;
        QVERIFY(waitForCount("keyDown", context, downs + 1));
        QCOMPARE(m_road.pluginMessages("keyDown", context).last().value("payload").toObject().value("settings")
                     .toObject().value("which").toString(),
                 which);
    }

    // A page key run by its context turns the device's page: the second page's key appears, and a
    // second run goes round to the first page again.
    void pageKeysTurnTheDevicePage()
    {
        const QString past = m_road.contexts().pastStates;
        const QString second = m_road.contexts().second;
        const int pastShown = count("willAppear", past);
        McpWire wire(m_road.port(), m_token);
        const QByteArray session = openSession(wire);
        const QByteArray use = McpWire::call("tools/call", R"({"name":"use_orvane_tool","arguments":{"context":")"
                                                               + m_road.contexts().nextPage.toLatin1() + R"("}})");
        const McpWire::Answer turned = wire.post(use, session);
        QElapsedTimer sinceTurn;
        sinceTurn.start();
        QCOMPARE(resultText(turned.body), QString("Successfully executed"));
        QVERIFY(!flaggedAsError(turned.body));
        QVERIFY2(waitForCount("willAppear", past, pastShown + 1), qPrintable(m_road.program().logText()));
        // Page steps of one key come at most every 100 ms, as a turned knob's do.
        QTest::qWait(int(std::max<qint64>(0, 150 - sinceTurn.elapsed())));
        const int secondShown = count("willAppear", second);
        QCOMPARE(resultText(wire.post(use, session).body), QString("Successfully executed"));
        QVERIFY2(waitForCount("willAppear", second, secondShown + 1), qPrintable(m_road.program().logText()));
        m_road.drainDevice();
    }

    void refusalsOverCurl_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("status");
        const QString bearer = "Authorization: Bearer " + QString::fromLatin1(m_token);
        QTest::newRow("no token") << QStringList{} << "401";
        QTest::newRow("wrong token") << QStringList{"Authorization: Bearer " + QString(64, '0')} << "401";
        QTest::newRow("rebound Host") << QStringList{bearer, QString("Host: evil.example:%1").arg(m_road.port())} << "403";
        QTest::newRow("web page Origin") << QStringList{bearer, "Origin: https://example.com"} << "403";
        QTest::newRow("the token") << QStringList{bearer} << "200";
    }

    void refusalsOverCurl()
    {
        QFETCH(QStringList, headers);
        QFETCH(QString, status);
        QStringList arguments{"-s", "-o", "/dev/null", "-w", "%{http_code}", "-X", "POST", "-H",
                              "Content-Type: application/json", "--data", QString::fromLatin1(initialize)};
        for (const QString &header : headers)
            arguments << "-H" << header;
        QProcess curl;
        curl.start("curl", arguments << m_road.address() + "/mcp");
        QVERIFY(QTest::qWaitFor([&] { return curl.state() == QProcess::NotRunning; }, testTime(10000)));
        QCOMPARE(QString::fromLatin1(curl.readAllStandardOutput()), status);
    }

    void onlyLoopbackListens()
    {
        QCOMPARE(listening(), QStringList{QString("127.0.0.1:%1").arg(m_road.port())});
    }

    void concurrentCallsAreAllAnswered()
    {
        const QString first = m_road.contexts().first;
        const int downs = count("keyDown", first);
        const QJsonObject seen = m_road.client("concurrent", {first, "50"});
        QVERIFY2(!seen.contains("error"), qPrintable(seen.value("error").toString()));
        QCOMPARE(seen.value("failures").toArray(), QJsonArray());
        QCOMPARE(seen.value("answered").toInt(), 50);
        QCOMPARE(seen.value("runs").toInt(), 25);
        QVERIFY(waitForCount("keyDown", first, downs + 25));
        m_road.drainDevice();
    }

    // Without its device nothing is listed and nothing runs; attached again, the actions are back.
    void detachedDeviceListsNothing()
    {
        McpWire wire(m_road.port(), m_token);
        const QByteArray session = openSession(wire);
        const QByteArray get = McpWire::call("tools/call", R"({"name":"get_orvane_tool"})");
        const QByteArray use = McpWire::call("tools/call", R"({"name":"use_orvane_tool","arguments":{"context":")"
                                                               + m_road.contexts().first.toLatin1() + R"("}})");
        m_road.detachDevice();
        QVERIFY(QTest::qWaitFor([&] { return resultText(wire.post(get, session).body).isEmpty(); }, testTime(10000)));
        QCOMPARE(object(wire.post(get, session).body).value("result").toObject().value("content").toArray(),
                 (QJsonArray{QJsonObject{{"type", "text"}, {"text", ""}}}));
        QCOMPARE(resultText(wire.post(use, session).body), QString("Execution failed1"));
        QVERIFY(m_road.attachDevice());
        QCOMPARE(resultText(wire.post(use, session).body), QString("Successfully executed"));
    }

    // Quitting while runs wait on the window's thread and an event stream is open ends at once.
    void quittingWhileCallsWaitIsQuick()
    {
        const QString first = m_road.contexts().first;
        const int downs = count("keyDown", first);
        QProcess flood;
        flood.setWorkingDirectory(QFileInfo(McpRoad::clientScript()).path());
        flood.start("node", {McpRoad::clientScript(), "flood", m_road.address(), QString::fromLatin1(m_token), first, "50"});
        QVERIFY(QTest::qWaitFor([&] { return flood.readAllStandardOutput().contains("started"); }, testTime(15000)));
        QVERIFY(waitForCount("keyDown", first, downs + 1));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_road.stop(), 0);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(count("keyDown", first) < downs + 50);
        flood.kill();
        flood.waitForFinished();
    }

    void offMeansNothingListens()
    {
        QVERIFY2(m_road.start(false), qPrintable(m_road.program().logText()));
        QCOMPARE(listening(), QStringList());
        QVERIFY(!m_road.program().logText().contains("MCP server listening"));
    }
};

ORVANE_TEST_MAIN(TestMcpRoad)
#include "tst_mcproad.moc"
