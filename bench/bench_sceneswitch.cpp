// Big scenes against small ones on the test-device edition, as a user feels them.
//
//   bench_sceneswitch switch [presses] [small pages] [large pages] [program...]
// Two scenes of the test device's model, one of 10 pages and one of 1,000 (or as many as asked),
// whose first pages hold 14 keys with a picture and a "Switch profile" key (no scene named, so it
// goes to the other scene). The test device presses that key 40 times by default: the switches
// alternate between the two scenes in the same minutes. Reports the time from the keyUp to the last
// setImage of the new scene, to each scene, and their ratio large/small (target <= 1.5).
//
//   bench_sceneswitch start [rounds] [small pages] [large pages] [program...]
// Starts of the program whose device shows the 10-page scene or the 5,000-page one (or as many as
// asked), in alternating rounds (3 by default): the time from the start to the device's last key
// picture and to the main window, whether the window came first, and the main process's RSS per
// page. Target: the large device's pictures within 1.5x the small one's, the window before the
// pictures.
//
// Given several programs (a build of another commit), their runs take turns.
#include "httptestserver.h"
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "processmemory.h"
#include "testdeviceclient.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
constexpr int keys = 15;
constexpr int switchKey = 15;

struct Scene
{
    ProfileData main;
    int pages = 0;
};

// A scene of the model with pages, its first page filled; an empty main profile when the store refused.
Scene makeScene(int pageCount)
{
    OVProfileManager *store = OVProfileManager::instance();
    Scene scene{store->createProfile(MainRoad::model, QString()), pageCount};
    if (scene.main.isEmpty())
        return {};
    QJsonArray ids{scene.main.profileName};
    for (int page = 2; page <= pageCount; ++page) {
        const ProfileData made = store->createPageProfile(MainRoad::model, scene.main.profileName, {});
        if (made.isEmpty())
            return {};
        ids.append(made.profileName);
    }
    for (int location = 1; location < switchKey; ++location) {
        if (MainRoad::placeOnPage(scene.main, location, "com.verrow.orvane.hotkey").isEmpty())
            return {};
    }
    if (MainRoad::placeOnPage(scene.main, switchKey, "com.verrow.orvane.profile.rotate").isEmpty())
        return {};
    OVProfileManager::saveProfilePages({{"Current", scene.main.profileName}, {"Pages", ids}},
                                       scene.main.profileName, scene.main.profilePath);
    return scene;
}

void showScene(const Scene &scene)
{
    Utilities::saveDeviceConfig(MainRoad::model, scene.main.profileName, scene.main.profilePath, QString(), QString());
    OVProfileManager::instance()->flushManifests();
}

double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

// Waits for a setImage of every key; its arrival (ns), 0 when they did not all come.
qint64 lastKeyPicture(Device &device, int timeoutMs)
{
    QSet<int> shown;
    qint64 arrived = 0;
    const auto all = [&shown](const QJsonObject &line) {
        if (line.value("event").toString() == "setImage")
            shown.insert(line.value("payload").toObject().value("actionLocation").toInt());
        return shown.size() == keys;
    };
    return device.next(all, arrived, timeoutMs).isEmpty() ? 0 : arrived;
}

bool startProgram(OrvaneProcess &orvane, const QString &program)
{
    if (orvane.start({}, program))
        return true;
    std::fprintf(stderr, "%s did not start\n", qPrintable(program));
    return false;
}

// The device attached as soon as the program's port answers; false after 30 s.
bool attachWhenListening(Device &device, quint16 port)
{
    for (int tries = 0; tries < 3000; ++tries) {
        if (device.connectTo(port)) {
            device.send({{"event", "hello"}, {"vid", MainRoad::vid}, {"pid", MainRoad::pid}, {"deviceId", "BENCH1"}});
            return true;
        }
        QThread::msleep(10);
    }
    return false;
}

// The wall-clock time (ms since the epoch) of this run's log line with the text; -1 without one.
qint64 loggedAt(const OrvaneProcess &orvane, const QString &text)
{
    for (const QString &line : orvane.logText().split('\n')) {
        if (line.startsWith('[') && line.contains(text))
            return QDateTime::fromString(line.mid(1, 23), "yyyy-MM-dd hh:mm:ss.zzz").toMSecsSinceEpoch();
    }
    return -1;
}

struct Switches
{
    std::vector<double> toSmall;
    std::vector<double> toLarge;
    double cpuPerSwitch = 0;
};

bool runSwitches(const QString &program, quint16 port, int presses, const Scene &small, Switches &out)
{
    showScene(small);
    OrvaneProcess orvane(TestEnvironment::instance().home());
    if (!startProgram(orvane, program) || !orvane.waitForLog("Run a.exec()."))
        return false;
    Device device;
    if (!device.attach(port, MainRoad::vid, MainRoad::pid))
        return false;
    orvane.waitForLog("Load preload html - end");
    device.drain(1500);
    const qint64 ticksBefore = OrvaneProcess::cpuTicks(orvane.processId());
    bool onSmall = true;
    for (int i = 1; i <= presses; ++i) {
        device.send({{"event", "keyDown"}, {"key", switchKey}});
        device.drain(5);
        const qint64 sentUp = nowNs();
        device.send({{"event", "keyUp"}, {"key", switchKey}});
        const qint64 arrived = lastKeyPicture(device, 10000);
        if (arrived == 0) {
            std::fprintf(stderr, "switch %d: the new scene's keys were not all shown\n", i);
            orvane.stop();
            return false;
        }
        (onSmall ? out.toLarge : out.toSmall).push_back(double(arrived - sentUp) / 1e6);
        onSmall = !onSmall;
        device.drain(150);
    }
    out.cpuPerSwitch = 1000.0 * double(OrvaneProcess::cpuTicks(orvane.processId()) - ticksBefore)
        / double(sysconf(_SC_CLK_TCK)) / presses;
    orvane.stop();
    return true;
}

struct Start
{
    qint64 pictures = -1;
    qint64 window = -1;
    qint64 rssKiB = -1; // the main process two seconds after the pictures
};

bool runStart(const QString &program, quint16 port, const Scene &scene, Start &out)
{
    showScene(scene);
    OrvaneProcess orvane(TestEnvironment::instance().home());
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    if (!startProgram(orvane, program))
        return false;
    Device device;
    if (!attachWhenListening(device, port)) {
        std::fprintf(stderr, "the test-device port never answered\n");
        orvane.stop();
        return false;
    }
    if (lastKeyPicture(device, 30000) == 0) {
        std::fprintf(stderr, "the %d-page device's keys were not all shown\n", scene.pages);
        orvane.stop();
        return false;
    }
    out.pictures = QDateTime::currentMSecsSinceEpoch() - started;
    orvane.waitForLog("Run a.exec().");
    const qint64 window = loggedAt(orvane, "Run a.exec().");
    out.window = window < 0 ? -1 : window - started;
    QThread::sleep(2);
    out.rssKiB = programMemory(orvane.processId()).main.rssKiB;
    orvane.stop();
    return true;
}

int switchMode(const QStringList &programs, quint16 port, int presses, const Scene &small, const Scene &large)
{
    constexpr int rounds = 3;
    for (int round = 1; round <= rounds; ++round) {
        for (const QString &program : programs) {
            Switches figures;
            if (!runSwitches(program, port, presses, small, figures))
                return 1;
            const double toSmall = median(figures.toSmall);
            const double toLarge = median(figures.toLarge);
            std::printf("round %d %s: keyUp -> last setImage, median to %d pages %.1f ms (first %.1f, max %.1f), to "
                        "%d pages %.1f ms (first %.1f, max %.1f); ratio %.2f (target <= 1.5); CPU per switch %.1f ms\n",
                        round, qPrintable(program), small.pages, toSmall, figures.toSmall.front(),
                        *std::max_element(figures.toSmall.cbegin(), figures.toSmall.cend()), large.pages, toLarge,
                        figures.toLarge.front(), *std::max_element(figures.toLarge.cbegin(), figures.toLarge.cend()),
                        toLarge / toSmall, figures.cpuPerSwitch);
            std::fflush(stdout);
        }
    }
    return 0;
}

int startMode(const QStringList &programs, quint16 port, int rounds, const Scene &small, const Scene &large)
{
    for (int round = 1; round <= rounds; ++round) {
        for (const QString &program : programs) {
            Start smallStart;
            Start largeStart;
            if (!runStart(program, port, small, smallStart) || !runStart(program, port, large, largeStart))
                return 1;
            std::printf("round %d %s: start -> last key picture, %d pages %lld ms, %d pages %lld ms; ratio %.2f "
                        "(target <= 1.5); window %lld ms / %lld ms (%s / %s the pictures)\n",
                        round, qPrintable(program), small.pages, qlonglong(smallStart.pictures), large.pages,
                        qlonglong(largeStart.pictures), double(largeStart.pictures) / double(smallStart.pictures),
                        qlonglong(smallStart.window), qlonglong(largeStart.window),
                        smallStart.window >= 0 && smallStart.window <= smallStart.pictures ? "before" : "after",
                        largeStart.window >= 0 && largeStart.window <= largeStart.pictures ? "before" : "after");
            std::printf("        main RSS %.1f MiB / %.1f MiB: %.1f KiB per page\n", mib(smallStart.rssKiB),
                        mib(largeStart.rssKiB),
                        double(largeStart.rssKiB - smallStart.rssKiB) / double(large.pages - small.pages));
            std::fflush(stdout);
        }
    }
    return 0;
}
}

int main(int argc, char *argv[])
{
    TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const QString mode = argc > 1 ? QString(argv[1]) : QStringLiteral("switch");
    const bool starts = mode == QLatin1String("start");
    if (!starts && mode != QLatin1String("switch")) {
        std::fprintf(stderr, "usage: bench_sceneswitch switch|start [count] [small pages] [large pages] [program...]\n");
        return 2;
    }
    const int count = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : (starts ? 3 : 40);
    const int smallPages = argc > 3 ? std::max(1, QString(argv[3]).toInt()) : 10;
    const int largePages = argc > 4 ? std::max(2, QString(argv[4]).toInt()) : (starts ? 5000 : 1000);
    QStringList programs;
    for (int index = 5; index < argc; ++index)
        programs << QString::fromLocal8Bit(argv[index]);
    if (programs.isEmpty())
        programs << QStringLiteral(ORVANE_TEST_DEVICE_BINARY);

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1");
    const Scene small = makeScene(smallPages);
    const Scene large = makeScene(largePages);
    if (port == 0 || small.main.isEmpty() || large.main.isEmpty()) {
        std::fprintf(stderr, "the test device or the scenes could not be set up\n");
        return 1;
    }
    return starts ? startMode(programs, port, count, small, large) : switchMode(programs, port, count, small, large);
}
