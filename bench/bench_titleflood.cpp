// A title flood on the test-device program: a Node.js plugin sends 100,000 setTitle in 10 s on its
// own key (by default) while a client opens a WebSocket to the plugin server every 500 ms and a
// second plugin connects and registers 3 s into the flood. Reports the longest of those handshakes
// and the second plugin's time from connecting to its first answer (targets: under 1 s each). A
// second flood then runs under strace -c, when strace is installed, counting the program's file
// system calls per title beyond those of as long a time without titles (target: 0); strace slows the
// program, so that flood is not timed. The key's state image is the bare name "icon", as plugins
// name their pictures, with icon.png in the plugin.
//   bench_titleflood [titles] [seconds]
#include "freeport.h"
#include "httptestserver.h"
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int defaultTitles = 100000;
constexpr int defaultSeconds = 10;
constexpr int handshakeEveryMs = 500;
constexpr int secondPluginAtMs = 3000;
const QString floodFolder = QStringLiteral("com.verrow.bench.flood.ovPlugin");
const QString floodAction = QStringLiteral("com.verrow.bench.flood.action");
const QString waiterFolder = QStringLiteral("com.verrow.bench.waiter.ovPlugin");
const QString floodImage = QStringLiteral("icon");

bool writeJson(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QJsonDocument(object).toJson()) > 0;
}

// tests/tools/hostileplugin.js as a plugin of one action, configured by its hostile.json.
bool installPlugin(const QString &folderName, const QString &actionUUID, const QJsonObject &config)
{
    const QString folder = TestEnvironment::instance().appData() + "/plugins/" + folderName;
    if (!QDir().mkpath(folder) || !QFile::copy(HOSTILE_PLUGIN_SCRIPT, folder + "/plugin.js"))
        return false;
    QImage icon(72, 72, QImage::Format_RGB32);
    icon.fill(Qt::darkCyan);
    if (!icon.save(folder + "/" + floodImage + ".png"))
        return false;
    const QJsonObject action{{"UUID", actionUUID}, {"Name", "Flood"}, {"States", QJsonArray{QJsonObject{{"Image", floodImage}}}},
                             {"Controllers", QJsonArray{"Keypad"}}};
    return writeJson(folder + "/manifest.json",
                     QJsonObject{{"Name", folderName}, {"Version", "1.0"}, {"CodePath", "plugin.js"},
                                 {"Actions", QJsonArray{action}}, {"SDKVersion", 2}, {"OS", QJsonArray{}}})
           && writeJson(folder + "/hostile.json", config);
}

// Key 1 of the model's current profile holds the flooding plugin's action.
bool placeFloodAction()
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->createProfile(MainRoad::model, QString());
    const ProfileData page = store->getCurrentPageProfileData(main);
    if (page.isEmpty())
        return false;
    const QPoint place = Utilities::getCoordinatesByLocation(MainRoad::model, 1);
    const QJsonObject action{{"UUID", floodAction}, {"ActionID", store->getTheUniqueActionID()}, {"Name", "Flood"},
                             {"Settings", QJsonObject{}}, {"State", 0},
                             {"States", QJsonArray{QJsonObject{{"Image", floodImage}, {"Title", ""}}}}};
    if (!store->onInsertActions(page.profileName, page.profilePath,
                                QJsonObject{{QString("%1,%2").arg(place.x()).arg(place.y()), action}}))
        return false;
    Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
    return store->flushManifests();
}

// The plugin's log lines with the note.
QList<QJsonObject> notes(const QString &logPath, const QString &text)
{
    QList<QJsonObject> found;
    for (const QJsonObject &line : MainRoad::pluginLog(logPath)) {
        if (line.value("note").toString() == text)
            found.append(line);
    }
    return found;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

// Waits until the program has used less than a tenth of a core for half a second: it has handled
// what it was sent.
bool waitUntilIdle(qint64 pid, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const qint64 before = OrvaneProcess::cpuTicks(pid);
        QTest::qWait(500);
        const qint64 after = OrvaneProcess::cpuTicks(pid);
        if (before >= 0 && after - before <= 5)
            return true;
    }
    return false;
}

// A WebSocket to the plugin server every interval while it runs; the longest handshake so far.
class HandshakeProbe : public QObject
{
public:
    explicit HandshakeProbe(quint16 port)
        : m_port(port)
    {
        connect(&m_timer, &QTimer::timeout, this, &HandshakeProbe::open);
        m_timer.setInterval(handshakeEveryMs);
    }
    void start() { m_timer.start(); open(); }
    void stop() { m_timer.stop(); }
    // The longest handshake in ms; one still open counts with its time so far.
    double longestMs() const
    {
        double longest = m_longestMs;
        for (const auto &pending : m_pending)
            longest = std::max(longest, double(pending.second.nsecsElapsed()) / 1e6);
        return longest;
    }
    int count() const { return m_count; }

private:
    void open()
    {
        auto socket = std::make_shared<QWebSocket>();
        QElapsedTimer clock;
        clock.start();
        m_pending.push_back({socket, clock});
        ++m_count;
        QWebSocket *raw = socket.get();
        connect(raw, &QWebSocket::connected, this, [this, raw] {
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (it->first.get() == raw) {
                    m_longestMs = std::max(m_longestMs, double(it->second.nsecsElapsed()) / 1e6);
                    raw->close();
                    m_done.push_back(it->first);
                    m_pending.erase(it);
                    return;
                }
            }
        });
        raw->open(QUrl(QString("ws://127.0.0.1:%1").arg(m_port)));
    }

    quint16 m_port;
    QTimer m_timer;
    std::vector<std::pair<std::shared_ptr<QWebSocket>, QElapsedTimer>> m_pending;
    std::vector<std::shared_ptr<QWebSocket>> m_done;
    double m_longestMs = 0;
    int m_count = 0;
};

// strace -c on every thread of the program, counting its file system calls until it is stopped.
class FileCallCount
{
public:
    static QString program() { return QStandardPaths::findExecutable("strace"); }
    bool start(qint64 pid, const QString &output)
    {
        m_output = output;
        // Its attach and detach lines are not figures.
        m_strace.setStandardErrorFile(QProcess::nullDevice());
        m_strace.start(program(), {"-f", "-c", "-e", "trace=%file", "-o", output, "-p", QString::number(pid)});
        // strace reports its attaching on standard error; give it the moment it needs.
        return m_strace.waitForStarted(5000) && (QTest::qWait(1000), m_strace.state() == QProcess::Running);
    }
    // Stops counting; the calls counted (strace writes an empty summary for none), -1 when it wrote
    // none at all. byCall gets "name count" texts.
    long stop(QStringList *byCall)
    {
        ::kill(pid_t(m_strace.processId()), SIGINT);
        m_strace.waitForFinished(30000);
        QFile summary(m_output);
        if (!summary.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : summary.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // "% time  seconds  usecs/call  calls  errors  syscall", errors left empty when none.
            if (fields.size() < 5 || !fields.at(3).at(0) || !std::isdigit(static_cast<unsigned char>(fields.at(3).at(0))))
                continue;
            if (fields.last() == "total")
                return fields.at(3).toLong();
            byCall->append(QString::fromLatin1(fields.last() + " " + fields.at(3)));
        }
        return byCall->isEmpty() ? 0 : -1;
    }

private:
    QProcess m_strace;
    QString m_output;
};
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    const int titles = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultTitles;
    const int seconds = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : defaultSeconds;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    HttpTestServer allowList;
    const quint16 devicePort = MainRoad::listTestDevice(allowList, "FLOOD1");
    const QString floodLog = environment.home() + "/flood.log";
    const QString waiterLog = environment.home() + "/waiter.log";
    const QString go = environment.home() + "/go";
    const QJsonArray steps{QJsonObject{{"flood", titles}, {"seconds", seconds}}};
    if (devicePort == 0 || !installPlugin(floodFolder, floodAction, {{"log", floodLog}, {"onKeyDown", steps}})
        || !installPlugin(waiterFolder, "com.verrow.bench.waiter.action", {{"log", waiterLog}, {"waitFor", go}})
        || !placeFloodAction())
        return 1;
    const quint16 pluginPort = freeLoopbackPort();

    OrvaneProcess orvane(environment.home());
    orvane.environment().insert("NODE_PATH", "/usr/share/nodejs");
    orvane.environment().insert("ORVANE_PLUGIN_PORT", QString::number(pluginPort));
    if (!orvane.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY))
        || !orvane.waitForLog(floodFolder + " is now connected")) {
        std::fprintf(stderr, "the program or its plugin did not start\n%s\n", qPrintable(orvane.logText()));
        return 1;
    }
    // The key-pad: greets, then drops every line the program sends it.
    QTcpSocket device;
    device.connectToHost(QHostAddress::LocalHost, devicePort);
    if (!device.waitForConnected(5000))
        return 1;
    QObject::connect(&device, &QTcpSocket::readyRead, [&device] { device.readAll(); });
    const auto send = [&device](const QJsonObject &line) {
        device.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        device.flush();
    };
    send({{"event", "hello"}, {"vid", MainRoad::vid}, {"pid", MainRoad::pid}, {"deviceId", "FLOOD1"}});
    const bool appeared = waitFor(
        [&] {
            for (const QJsonObject &line : MainRoad::pluginLog(floodLog)) {
                if (line.value("recv").toObject().value("event").toString() == "willAppear")
                    return true;
            }
            return false;
        },
        15000);
    if (!appeared) {
        std::fprintf(stderr, "the device's key did not appear to the plugin\n%s\n", qPrintable(orvane.logText()));
        return 1;
    }
    waitUntilIdle(orvane.processId(), 15000);

    // The timed flood.
    HandshakeProbe probe(pluginPort);
    send({{"event", "keyDown"}, {"key", 1}});
    send({{"event", "keyUp"}, {"key", 1}});
    if (!waitFor([&] { return !notes(floodLog, "flood started").isEmpty(); }, 15000)) {
        std::fprintf(stderr, "the flood did not start\n");
        return 1;
    }
    QElapsedTimer flood;
    flood.start();
    probe.start();
    waitFor([&] { return flood.elapsed() >= secondPluginAtMs; }, secondPluginAtMs + 1000);
    QFile(go).open(QIODevice::WriteOnly);
    const bool registered = waitFor([&] { return !notes(waiterLog, "answered").isEmpty(); }, 60000);
    waitFor([&] { return !notes(floodLog, "flood done").isEmpty(); }, 120000);
    probe.stop();
    const double sendMs = double(flood.elapsed());
    waitUntilIdle(orvane.processId(), 120000);
    const double handledMs = double(flood.elapsed());

    std::printf("%d setTitle in %d s on the plugin's own key (sent in %.1f s, handled %.1f s after the start)\n", titles,
                seconds, sendMs / 1000.0, handledMs / 1000.0);
    std::printf("longest handshake of %d WebSockets opened every %d ms during the flood: %.1f ms (target < 1000)\n",
                probe.count(), handshakeEveryMs, probe.longestMs());
    if (registered)
        std::printf("second plugin, connecting %d ms into the flood, answered after: %lld ms (target < 1000)\n",
                    secondPluginAtMs, notes(waiterLog, "answered").first().value("ms").toInteger());
    else
        std::printf("second plugin, connecting %d ms into the flood: not answered within 60 s\n", secondPluginAtMs);

    // The counted flood, then as long again without titles: what the program does on its own in that
    // time (its web view, timers reading settings) is not the titles' doing.
    if (FileCallCount::program().isEmpty()) {
        std::printf("file system calls per title: not measured, strace is not installed\n");
    } else {
        FileCallCount calls;
        if (!calls.start(orvane.processId(), environment.home() + "/strace.txt")) {
            std::printf("file system calls per title: not measured, strace could not attach\n");
        } else {
            QElapsedTimer counting;
            counting.start();
            const int before = int(notes(floodLog, "flood done").size());
            send({{"event", "keyDown"}, {"key", 1}});
            send({{"event", "keyUp"}, {"key", 1}});
            waitFor([&] { return notes(floodLog, "flood done").size() > before; }, 600000);
            waitUntilIdle(orvane.processId(), 600000);
            const qint64 floodMs = counting.elapsed();
            QStringList byCall;
            const long counted = calls.stop(&byCall);
            FileCallCount quiet;
            QStringList quietByCall;
            long idle = -1;
            if (quiet.start(orvane.processId(), environment.home() + "/strace-idle.txt")) {
                QTest::qWait(int(floodMs));
                idle = quiet.stop(&quietByCall);
            }
            if (counted < 0 || idle < 0)
                std::printf("file system calls per title: strace gave no summary\n");
            else
                std::printf("file system calls during a second flood of %d titles (%.1f s): %ld (%s); as long without "
                            "titles: %ld (%s); %.4f per title (target 0)\n",
                            titles, double(floodMs) / 1000.0, counted,
                            byCall.isEmpty() ? "none" : qPrintable(byCall.join(", ")), idle,
                            quietByCall.isEmpty() ? "none" : qPrintable(quietByCall.join(", ")),
                            double(std::max(0L, counted - idle)) / double(titles));
        }
    }
    orvane.stop();
    return 0;
}
