// Animated key icons on the test-device edition: every key of the 8 x 4 test device shows the same
// GIF of 20 ms frames (made with ffmpeg and gifsicle), for 20 s by default. Reports the frames a
// second the device receives and the program's CPU time (user and system) as a share of one core.
//   bench_animatedkeys [seconds]
#include "httptestserver.h"
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testdeviceclient.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QProcess>
#include <QHash>

#include <cstdio>
#include <unistd.h>

namespace {
constexpr int defaultSeconds = 20;
constexpr int columns = 8;
constexpr int rows = 4;
constexpr int keys = columns * rows;
// An 8 x 4 model and its USB pair.
const QString model = QStringLiteral("Teskar");
const QString vid = QStringLiteral("0x5548");
const QString pid = QStringLiteral("0x1028");
constexpr int warmUpMs = 3000;

bool run(const QString &program, const QStringList &arguments, const QString &output)
{
    QProcess process;
    process.setStandardOutputFile(output);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A GIF of four differently coloured 20 ms frames at path; false when ffmpeg or gifsicle failed.
bool makeAnimation(const QString &folder, const QString &path)
{
    QStringList arguments;
    for (const char *colour : {"red", "green", "blue", "yellow"}) {
        const QString frame = folder + "/" + QString::fromLatin1(colour) + ".gif";
        if (!run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", QString("color=c=%1:s=96x96").arg(colour),
                            "-frames:v", "1", "-f", "gif", "-"},
                 frame))
            return false;
        arguments << "--delay=2" << frame;
    }
    return run("gifsicle", arguments << "--loopcount=forever", path);
}

// The main profile with the animation on every key; false when something could not be made.
bool makePage(const QString &work)
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->createProfile(model, QString());
    if (main.isEmpty() || !QDir().mkpath(main.profilePath + "/Images")
        || !makeAnimation(work, main.profilePath + "/Images/anim.gif"))
        return false;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (MainRoad::placeImage(main, QString("%1,%2").arg(column).arg(row), "com.verrow.orvane.system.hotkey",
                                     "anim.gif")
                    .isEmpty())
                return false;
        }
    }
    OVProfileManager::saveProfilePages({{"Current", main.profileName}, {"Pages", QJsonArray{main.profileName}}},
                                       main.profileName, main.profilePath);
    Utilities::saveDeviceConfig(model, main.profileName, main.profilePath, QString(), QString());
    return store->flushManifests();
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultSeconds;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1", vid, pid);
    if (port == 0)
        return 1;
    if (!makePage(environment.home())) {
        std::fprintf(stderr, "the animated page could not be made (ffmpeg and gifsicle are needed)\n");
        return 1;
    }
    OrvaneProcess orvane(environment.home());
    if (!orvane.start({}, QStringLiteral(ORVANE_TEST_DEVICE_BINARY)) || !orvane.waitForLog("OVTcpServer: listening")) {
        std::fprintf(stderr, "the program did not start\n%s\n", qPrintable(orvane.logText()));
        return 1;
    }
    Device device;
    if (!device.attach(port, vid, pid)) {
        std::fprintf(stderr, "the test device was not admitted\n%s\n", qPrintable(orvane.logText()));
        return 1;
    }
    device.drain(warmUpMs);

    // Counts the key pictures received until the time is up; no line ends the wait.
    QHash<int, int> perKey;
    qint64 frames = 0;
    const auto count = [&](const QJsonObject &line) {
        if (line.value("event").toString() == "setImage") {
            ++frames;
            ++perKey[line.value("payload").toObject().value("actionLocation").toInt()];
        }
        return false;
    };
    const qint64 ticksBefore = OrvaneProcess::cpuTicks(orvane.processId());
    const qint64 startNs = nowNs();
    qint64 arrived = 0;
    device.next(count, arrived, seconds * 1000);
    const double elapsed = double(nowNs() - startNs) / 1e9;
    const qint64 ticksAfter = OrvaneProcess::cpuTicks(orvane.processId());
    if (ticksBefore < 0 || ticksAfter < 0) {
        std::fprintf(stderr, "the program's CPU time could not be read\n");
        return 1;
    }
    const double cpu = double(ticksAfter - ticksBefore) / double(sysconf(_SC_CLK_TCK)) / elapsed * 100.0;
    std::vector<double> keyRates;
    for (const int shown : perKey)
        keyRates.push_back(shown / elapsed);
    keyRates.resize(keys, 0);
    std::printf("%d keys animating a GIF of 20 ms frames on the test device for %.1f s\n", keys, elapsed);
    std::printf("frames received: %.1f /s   (target >= 760 /s: 95 %% of 25 per key)\n", double(frames) / elapsed);
    std::printf("per key: slowest %.1f /s  p50 %.1f /s\n", percentile(keyRates, 0), percentile(keyRates, 0.5));
    std::printf("program CPU (user + system): %.1f %% of one core   (target < 15 %%)\n", cpu);
    orvane.stop();
    return 0;
}
