// The main road on the test-device edition: a test device presses the key that holds a Node.js
// plugin's action, 1,000 times by default; the plugin answers every keyDown with a setImage. Reports the time
// from the device's keyDown to the plugin's keyDown, from the plugin's setImage to the device's
// setImage line, and the program's resident memory after the run. A press follows the last release
// after a pause, 30 ms by default: plugin pictures of one key are redrawn at most every 20 ms, so a
// shorter pause measures that pacing rather than the road. All times on CLOCK_MONOTONIC, which both
// Node's hrtime and std::chrono::steady_clock read.
//   bench_mainroad [presses] [pause ms]
#include "httptestserver.h"
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "testdeviceclient.h"
#include "testenvironment.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {
constexpr int defaultPresses = 1000;
constexpr int defaultPauseMs = 30;

long residentKiB(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    const int presses = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultPresses;
    const int pauseMs = argc > 2 ? std::max(0, QString(argv[2]).toInt()) : defaultPauseMs;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1");
    if (port == 0)
        return 1;
    if (!MainRoad::installPlugin(environment.appData()))
        return 1;
    const QString context = MainRoad::placeAction(MainRoad::model, QString(), 1);
    const QString logPath = environment.home() + "/road.log";

    OrvaneProcess orvane(environment.home());
    orvane.environment().insert("NODE_PATH", "/usr/share/nodejs");
    orvane.environment().insert("ORVANE_ROAD_LOG", logPath);
    orvane.environment().insert("ORVANE_ROAD_BENCH", "1");
    if (context.isEmpty() || !orvane.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY))
        || !orvane.waitForLog(MainRoad::pluginFolder + " is now connected")) {
        std::fprintf(stderr, "the program or its plugin did not start\n%s\n", qPrintable(orvane.logText()));
        return 1;
    }
    Device device;
    if (!device.attach(port, MainRoad::vid, MainRoad::pid))
        return 1;
    qint64 arrived = 0;

    // The plugin answers press n with red for odd n and blue for even n; the key's own redraw on
    // press shows the previous picture, so the plugin's line is the one in the new colour.
    std::vector<qint64> sentDown;
    std::vector<qint64> imageArrived;
    for (int i = 1; i <= presses; ++i) {
        const bool red = i % 2 == 1;
        const auto isPluginPicture = [red](const QJsonObject &line) {
            const QImage picture = MainRoad::keyPicture(line, 1);
            if (picture.isNull())
                return false;
            const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            return red ? centre.red() > 150 && centre.blue() < 100 : centre.blue() > 150 && centre.red() < 100;
        };
        sentDown.push_back(nowNs());
        device.send({{"event", "keyDown"}, {"key", 1}});
        if (device.next(isPluginPicture, arrived).isEmpty()) {
            std::fprintf(stderr, "press %d: no picture from the plugin\n", i);

            return 1;
        }
        imageArrived.push_back(arrived);
        device.send({{"event", "keyUp"}, {"key", 1}});
        device.drain(pauseMs);
    }
    const long rss = residentKiB(orvane.processId());

    std::vector<qint64> pluginDown;
    std::vector<qint64> pluginSent;
    for (const QJsonObject &line : MainRoad::pluginLog(logPath)) {
        const QJsonObject message = line.value("recv").toObject();
        if (message.value("event").toString() == "keyDown" && message.value("context").toString() == context)
            pluginDown.push_back(line.value("t").toString().toLongLong());
        if (line.value("sent").toString() == "setImage")
            pluginSent.push_back(line.value("t").toString().toLongLong());
    }
    if (pluginDown.size() != size_t(presses) || pluginSent.size() != size_t(presses)) {
        std::fprintf(stderr, "the plugin saw %zu keyDown and sent %zu pictures\n", pluginDown.size(), pluginSent.size());
        return 1;
    }
    std::vector<double> toPlugin;
    std::vector<double> toDevice;
    for (int i = 0; i < presses; ++i) {
        toPlugin.push_back(double(pluginDown[size_t(i)] - sentDown[size_t(i)]) / 1e6);
        toDevice.push_back(double(imageArrived[size_t(i)] - pluginSent[size_t(i)]) / 1e6);
    }
    std::printf("%d presses of a plugin key on the test device\n", presses);
    std::printf("device keyDown -> plugin keyDown:     p50 %.3f ms  p99 %.3f ms  (target p50 < 0.5 ms, p99 < 2 ms)\n",
                percentile(toPlugin, 0.5), percentile(toPlugin, 0.99));
    std::printf("plugin setImage -> device setImage:   p50 %.3f ms  p99 %.3f ms  (target p50 < 0.8 ms)\n",
                percentile(toDevice, 0.5), percentile(toDevice, 0.99));
    std::printf("program resident memory after the run: %.1f MiB\n", double(rss) / 1024.0);
    orvane.stop();
    return 0;
}
