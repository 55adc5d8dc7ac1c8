// The MCP server of the test-device program, as an AI assistant uses it over one Streamable HTTP
// session: calls of tools/list and of get_orvane_tool on a 10-page profile (1,000 of each by
// default), and use_orvane_tool until the road plugin's keyDown for the action it runs, each run
// after the last one's keyUp and a 30 ms pause. Prints the
// median and the 99th percentile of each. All times on CLOCK_MONOTONIC, which Node's hrtime reads too.
// It needs a secret store for the program's token; with none running:
//   sh tests/action/key/with_keyring.sh build/bench/bench_mcp [calls]
#include "mcproad.h"
#include "mcpwire.h"
#include "offscreenplatform.h"
#include "testdeviceclient.h"
#include "testenvironment.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTest>

#include <cstdio>

namespace {
constexpr int defaultCalls = 1000;
constexpr int pauseMs = 30;

// Reads the road plugin's log as it grows: the arrival time of the next event about the context.
class PluginEvents
{
public:
    explicit PluginEvents(const QString &path)
        : m_file(path)
    {
        m_file.open(QIODevice::ReadOnly);
    }
    qint64 next(const QString &event, const QString &context, int timeoutMs = 5000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            m_pending += m_file.readAll();
            int end;
            while ((end = int(m_pending.indexOf('\n'))) >= 0) {
                const QJsonObject line = QJsonDocument::fromJson(m_pending.left(end)).object();
                m_pending.remove(0, end + 1);
                const QJsonObject message = line.value("recv").toObject();
                if (message.value("event").toString() == event && message.value("context").toString() == context)
                    return line.value("t").toString().toLongLong();
            }
            QCoreApplication::processEvents();
        }
        return -1;
    }

private:
    QFile m_file;
    QByteArray m_pending;
};

void print(const char *what, const std::vector<double> &times, const char *target)
{
    std::printf("%-40s p50 %7.2f ms   p99 %7.2f ms   (%s)\n", what, percentile(times, 0.5), percentile(times, 0.99),
                target);
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int calls = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultCalls;

    const QString missing = McpRoad::missing();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    McpRoad road;
    // 2 pages of the road's own actions and 8 with a plugin action on each of the 15 keys.
    if (!road.prepare(8, 15) || !road.start() || !road.attachDevice()) {
        std::fprintf(stderr, "the program did not start with its MCP server\n%s\n", qPrintable(road.program().logText()));
        return 1;
    }
    const QByteArray token = road.token();
    if (token.isEmpty()) {
        std::fprintf(stderr, "no token in the secret store: run the benchmark under with_keyring.sh\n");
        return 1;
    }
    McpWire wire(road.port(), token);
    const QByteArray session =
        wire.post(McpWire::call("initialize", R"({"protocolVersion":"2025-06-18"})")).headers.value("mcp-session-id");
    if (session.isEmpty()) {
        std::fprintf(stderr, "initialize failed\n");
        return 1;
    }

    const auto timeCalls = [&](const QByteArray &body, std::vector<double> &times) {
        for (int i = 0; i < calls; ++i) {
            const qint64 sent = nowNs();
            const McpWire::Answer answer = wire.post(body, session);
            if (answer.status != 200)
                return false;
            times.push_back(double(nowNs() - sent) / 1e6);
        }
        return true;
    };
    std::vector<double> list;
    std::vector<double> get;
    const QByteArray getCall = McpWire::call("tools/call", R"({"name":"get_orvane_tool","arguments":{}})");
    if (!timeCalls(McpWire::call("tools/list"), list) || !timeCalls(getCall, get)) {
        std::fprintf(stderr, "a call failed\n");
        return 1;
    }
    const QJsonObject listed = QJsonDocument::fromJson(wire.post(getCall, session).body).object();
    const QString listing =
        listed.value("result").toObject().value("content").toArray().at(0).toObject().value("text").toString();
    const qsizetype actions = QJsonDocument::fromJson(listing.toUtf8()).array().size();

    const QString context = road.contexts().first;
    const QByteArray useCall = McpWire::call(
        "tools/call", R"({"name":"use_orvane_tool","arguments":{"context":")" + context.toLatin1() + R"("}})");
    PluginEvents events(TestEnvironment::instance().home() + "/road.log");
    while (events.next("keyDown", context, 0) >= 0) {
    }
    std::vector<double> use;
    for (int i = 0; i < calls; ++i) {
        const qint64 sent = nowNs();
        if (wire.post(useCall, session).status != 200) {
            std::fprintf(stderr, "use_orvane_tool %d failed\n", i);
            return 1;
        }
        const qint64 down = events.next("keyDown", context);
        if (down < 0 || events.next("keyUp", context) < 0) {
            std::fprintf(stderr, "use_orvane_tool %d: the plugin heard no keyDown and keyUp\n", i);
            return 1;
        }
        use.push_back(double(down - sent) / 1e6);
        // The next run starts once the program has drawn what the plugin answered.
        road.drainDevice();
        QTest::qWait(pauseMs);
    }

    std::printf("%d calls of each over one session; get_orvane_tool lists %lld actions on 10 pages\n", calls,
                static_cast<long long>(actions));
    print("tools/list", list, "target p99 < 5 ms");
    print("get_orvane_tool", get, "target p99 < 15 ms");
    print("use_orvane_tool until the plugin's keyDown", use, "target p50 < 60 ms; the pause is 50 ms");
    road.stop();
    (void)environment;
    return 0;
}
