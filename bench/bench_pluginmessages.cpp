// Plugin message round trip: a registered Node.js plugin and the server exchange messages over the
// real WebSocket ("keyDown" out, "setTitle" back). Prints one-way latencies and message rates.
//   bench_pluginmessages [messages]
#include "offscreenplatform.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr int defaultMessageCount = 10000;
const QString actionUUID = "com.bench.peer.action";

// Nanoseconds on the steady clock, which does not jump when the wall clock is set. Only
// differences between two stamps mean anything.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nearest-rank percentile, turned from nanoseconds into microseconds. The vector is taken by
// value, so the sort leaves the caller's samples in order of arrival. An empty vector gives 0.
double percentileUs(std::vector<qint64> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The product is cut to a whole index: 200 samples at 0.99 give index 198. The minimum keeps a
    // fraction of 1.0 on the last sample instead of one past it.
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return double(values[index]) / 1000.0;
}

// Returns without waiting for the process to come up, so a missing node shows only as a
// registration that times out. The process has no parent; the caller takes the pointer.
QProcess *startPeer(quint16 port, const QString &uuid, const QStringList &extra)
{
    auto *process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    process->setProcessEnvironment(environment);
    // The peer's error output goes straight to the benchmark's own, so a script failure can be
    // read there.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start("node", QStringList{QStringLiteral(PLUGIN_PEER_SCRIPT), "-port", QString::number(port),
                                       "-pluginUUID", uuid, "-registerEvent", "registerPlugin"}
                               + extra);
    return process;
}

// Files the peer's plugin and starts it; true once it has registered.
bool startRegisteredPeer(OVPluginServer *server, const QStringList &extra)
{
    OVPluginManager *manager = OVPluginManager::instance();
    const QString uuid = manager->getPluginUUID();
    const QString folder = QDir::toNativeSeparators(QDir::homePath() + "/.local/share/Verrow/Orvane/plugins/com.bench.peer.ovPlugin");
    PluginCode entry;
    entry.pluginUUID = uuid;
    entry.fileName = "com.bench.peer.ovPlugin";
    entry.codePath = folder + "/plugin.js";
    entry.process = startPeer(server->getServerPort(), uuid, extra);
    // The entry is filed before the loop below runs events, so it can be found under its UUID when
    // the peer registers. The loop fetches it afresh each time and ends once it has a socket, or
    // after 15 s.
    manager->setPluginCode(uuid, entry);
    QDeadlineTimer deadline(15000);
    while (!manager->getPluginCode(uuid).socket && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return manager->getPluginCode(uuid).socket;
}

// The counter is a reference because handlers run by processEvents raise it while this loops. The
// loop polls without sleeping, which keeps a sleep interval out of the measured latency at the
// cost of a busy core.
bool waitFor(const int &counter, int wanted, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (counter < wanted && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return counter >= wanted;
}
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    // The environment is set before the application and the singletons exist, so paths taken from
    // it lead into the temporary folder.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
    qputenv("ORVANE_PLUGIN_PORT", "0");
    useOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    const int messageCount = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultMessageCount;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    qSetMessagePattern("%{if-critical}%{message}%{endif}%{if-warning}%{message}%{endif}");

    OVPluginManager *manager = OVPluginManager::instance();
    manager->addUserPlugin("com.bench.peer.ovPlugin",
                           QJsonObject{{"Actions", QJsonArray{QJsonObject{{"UUID", actionUUID}}}}});
    OVPluginServer *server = OVPluginServer::instance();
    if (!startRegisteredPeer(server, {"-echo"})) {
        std::fprintf(stderr, "the Node.js peer did not register (node and node-ws installed?)\n");
        return 1;
    }

    // Round trips one at a time: keyDown out, setTitle back, each stamped on the shared monotonic clock.
    std::vector<qint64> outNs;
    std::vector<qint64> inNs;
    std::vector<qint64> hostNs; // time spent inside keyDown: look-ups, JSON, the frame written
    // Holds the one message in flight; 0 means that no latency is to be recorded.
    qint64 sentAt = 0;
    int answered = 0;
    QObject::connect(server, &OVPluginServer::sigSetTitle, server,
                     [&](const QString &, const QString &title, int, int) {
                         const qint64 arrived = nowNs();
                         // The peer's stamp is whatever follows the first '@' in the title:
                         // "7@123456" gives 123456.
                         const qint64 peerStamp = title.section('@', 1).toLongLong();
                         if (sentAt > 0) {
                             outNs.push_back(peerStamp - sentAt);
                             inNs.push_back(arrived - peerStamp);
                         }
                         ++answered;
                     });
    const QString model = "Orvane[TavrikSV3]";
    for (int i = 0; i < messageCount; ++i) {
        sentAt = nowNs();
        server->keyDown(actionUUID, "ctx", model, "Keypad", QJsonObject{{"seq", i}}, 0, 0, 0, false, "BENCH");
        // This span starts at the same stamp as the outward latency, so it is a part of that
        // figure and not an addition to it.
        hostNs.push_back(nowNs() - sentAt);
        // The count runs on over the whole loop, so message i is answered at i + 1. Waiting here
        // keeps a single message in flight, without which sentAt would belong to a later one.
        if (!waitFor(answered, i + 1, 5000)) {
            std::fprintf(stderr, "round trip %d lost\n", i);
            return 1;
        }
    }

    // Sustained: all keyDown messages at once, every answer counted.
    sentAt = 0;
    answered = 0;
    const qint64 burstStart = nowNs();
    for (int i = 0; i < messageCount; ++i)
        server->keyDown(actionUUID, "ctx", model, "Keypad", QJsonObject{{"seq", i}}, 0, 0, 0, false, "BENCH");
    // The sending loop above runs no events itself; they are run here until the last answer or for
    // 60 s. The clock started before the first send, so the rate covers both.
    const bool burstComplete = waitFor(answered, messageCount, 60000);
    const double burstSeconds = double(nowNs() - burstStart) / 1e9;
    const int burstAnswered = answered;

    std::printf("plugin messages over loopback, %d each (targets: p99 one way < 1000 us, >= 10000 msg/s, none lost)\n",
                messageCount);
    std::printf("  keyDown host -> plugin   p50 %7.1f us   p99 %7.1f us\n", percentileUs(outNs, 0.50),
                percentileUs(outNs, 0.99));
    std::printf("  of which inside keyDown  p50 %7.1f us   p99 %7.1f us\n", percentileUs(hostNs, 0.50),
                percentileUs(hostNs, 0.99));
    std::printf("  setTitle plugin -> host  p50 %7.1f us   p99 %7.1f us\n", percentileUs(inNs, 0.50),
                percentileUs(inNs, 0.99));
    // Each round trip is two messages: 10000 answered in 0.5 s print as 20000 round trips/s and
    // 40000 messages/s.
    std::printf("  sustained keyDown out + setTitle back: %d of %d answered in %.3f s = %.0f round trips/s "
                "(%.0f messages/s)\n",
                burstAnswered, messageCount, burstSeconds, burstAnswered / burstSeconds,
                2 * burstAnswered / burstSeconds);
    OVPluginServer::release();
    OVPluginManager::release();
    // Only an incomplete burst fails the run at this point; a missed latency or rate target does
    // not change the exit code.
    return burstComplete ? 0 : 1;
}
