// The floor under bench_mainroad: the same test device, presses, pauses and Node.js road plugin, with
// the program replaced by the smallest Qt relay, a process of its own that turns the device's key lines
// into the plugin's key events and the plugin's setImage into the device's setImage line. What the
// main road costs above these figures is the program's. With 3 lines a press the relay also writes the
// device's last picture on each keyDown and keyUp, as the program writes the key's pressed and plain
// looks: the same lines a press the device gets from the program.
//   bench_relayfloor [presses] [pause ms] [device lines a press: 1 or 3]
#include "orvaneprocess.h"
#include "pluginpresses.h"
#include "testdeviceclient.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cstdio>
#include <unistd.h>

namespace {
constexpr int defaultPresses = 1000;
constexpr int defaultPauseMs = 30;
const QString context = QStringLiteral("relaykey");

QByteArray compact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// The relay: a test-device port and a plugin port, one client each. Prints "ready <device port>" once
// the plugin it starts has registered.
int runRelay(QCoreApplication &application, bool everyKeyLine)
{
    // Both ports send small lines and frames at once, as the program's do.
    QWebSocketServer plugins(QStringLiteral("relay"), QWebSocketServer::NonSecureMode);
    QTcpServer pluginPort;
    QTcpServer devices;
    if (!pluginPort.listen(QHostAddress::LocalHost) || !devices.listen(QHostAddress::LocalHost))
        return 1;
    QObject::connect(&pluginPort, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = pluginPort.nextPendingConnection();
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        plugins.handleConnection(socket);
    });
    QPointer<QWebSocket> plugin;
    QPointer<QTcpSocket> device;
    QByteArray lastImageLine = compact({{"context", context}, {"event", "setImage"},
                                        {"payload", QJsonObject{{"actionLocation", 1}, {"image", QString()}}}}) + '\n';

    QObject::connect(&plugins, &QWebSocketServer::newConnection, [&] {
        plugin = plugins.nextPendingConnection();
        QObject::connect(plugin, &QWebSocket::disconnected, &application, &QCoreApplication::quit);
        QObject::connect(plugin, &QWebSocket::textMessageReceived, [&](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            const QString event = message.value("event").toString();
            if (event == "registerPlugin") {
                std::printf("ready %u\n", unsigned(devices.serverPort()));
                std::fflush(stdout);
            }
            if (event != "setImage" || !device)
                return;
            const QString image = message.value("payload").toObject().value("image").toString();
            const QJsonObject payload{{"actionLocation", 1}, {"image", image.mid(image.indexOf(',') + 1)}};
            lastImageLine = compact({{"context", context}, {"event", "setImage"}, {"payload", payload}}) + '\n';
            device->write(lastImageLine);
            device->flush();
        });
    });
    QObject::connect(&devices, &QTcpServer::newConnection, [&] {
        device = devices.nextPendingConnection();
        device->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(device, &QTcpSocket::readyRead, [&] {
            while (device && device->canReadLine()) {
                const QJsonObject line = QJsonDocument::fromJson(device->readLine()).object();
                const QString event = line.value("event").toString();
                if (event == "hello") {
                    device->write(compact({{"event", "passHello"}}) + '\n');
                    device->flush();
                } else if ((event == "keyDown" || event == "keyUp") && plugin) {
                    const QJsonObject payload{{"coordinates", QJsonObject{{"column", 0}, {"row", 0}}},
                                              {"state", 0},
                                              {"settings", QJsonObject{}},
                                              {"isInMultiAction", false}};
                    plugin->sendTextMessage(QString::fromUtf8(compact({{"action", "relay.action"},
                                                                       {"event", event},
                                                                       {"context", context},
                                                                       {"device", "BENCH1"},
                                                                       {"payload", payload}})));
                    plugin->flush();
                    if (everyKeyLine) {
                        device->write(lastImageLine);
                        device->flush();
                    }
                }
            }
        });
    });

    QProcess node;
    node.setProcessChannelMode(QProcess::ForwardedChannels);
    node.start(QStringLiteral("node"), {QStringLiteral(ROAD_PLUGIN_SCRIPT), "-port", QString::number(pluginPort.serverPort()),
                                        "-pluginUUID", "relay.plugin", "-registerEvent", "registerPlugin", "-info", "{}"});
    if (!node.waitForStarted(5000))
        return 1;
    const int exitCode = application.exec();
    node.waitForFinished(2000);
    return exitCode;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--relay")
        return runRelay(application, argc > 2 && QByteArray(argv[2]) == "3");
    const int presses = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultPresses;
    const int pauseMs = argc > 2 ? std::max(0, QString(argv[2]).toInt()) : defaultPauseMs;
    const int lines = argc > 3 && QString(argv[3]).toInt() == 3 ? 3 : 1;

    QTemporaryDir home;
    const QString logPath = home.filePath("road.log");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", "/usr/share/nodejs");
    environment.insert("ORVANE_ROAD_LOG", logPath);
    environment.insert("ORVANE_ROAD_BENCH", "1");
    QProcess relay;
    relay.setProcessEnvironment(environment);
    relay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    relay.start(QCoreApplication::applicationFilePath(), {"--relay", QString::number(lines)});
    if (!relay.waitForReadyRead(10000) || !relay.canReadLine()) {
        std::fprintf(stderr, "the relay or its plugin did not start\n");
        return 1;
    }
    const quint16 port = quint16(relay.readLine().trimmed().split(' ').value(1).toUInt());
    Device device;
    PressTimes times;
    if (!device.attach(port, MainRoad::vid, MainRoad::pid))
        return 1;
    const qint64 ticksBefore = OrvaneProcess::cpuTicks(relay.processId());
    if (!runPresses(device, presses, pauseMs, logPath, context, times))
        return 1;
    const qint64 ticks = OrvaneProcess::cpuTicks(relay.processId()) - ticksBefore;
    std::printf("%d presses through the smallest relay, %d device line%s a press\n", presses, lines,
                lines == 1 ? "" : "s");
    printPressTimes(times);
    std::printf("relay CPU per press: %.3f ms\n", 1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / presses);
    relay.terminate();
    relay.waitForFinished(5000);
    return 0;
}
