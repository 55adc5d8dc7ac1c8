// Page switches on the test-device edition: a main profile with two pages of 15 keys each (14 keys
// with the Node.js plugin's action and a picture, and the page.next key), and a test device that
// presses page.next 200 times by default. Reports the time from the device's keyUp of page.next to
// the device's last setImage of the new page.
//   bench_pageswitch [switches]
#include "httptestserver.h"
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "roadprogram.h"
#include "testdeviceclient.h"
#include "testenvironment.h"
#include "utilities.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QSet>

#include <cstdio>

namespace {
constexpr int defaultSwitches = 200;
constexpr int keys = 15;
constexpr int nextKey = 15;

// The main profile and its second page, every key filled; false when the store refused.
bool makePages()
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->createProfile(MainRoad::model, QString());
    const ProfileData second = store->createPageProfile(MainRoad::model, main.profileName, {});
    if (main.isEmpty() || second.isEmpty())
        return false;
    for (const ProfileData &page : {main, second}) {
        for (int location = 1; location < nextKey; ++location) {
            if (MainRoad::placeOnPage(page, location, MainRoad::actionUUID).isEmpty())
                return false;
        }
        if (MainRoad::placeOnPage(page, nextKey, "com.verrow.orvane.page.next").isEmpty())
            return false;
    }
    OVProfileManager::saveProfilePages({{"Current", main.profileName},
                                        {"Pages", QJsonArray{main.profileName, second.profileName}}},
                                       main.profileName, main.profilePath);
    Utilities::saveDeviceConfig(MainRoad::model, main.profileName, main.profilePath, QString(), QString());
    return store->flushManifests();
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    const int switches = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultSwitches;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1");
    if (port == 0)
        return 1;
    if (!MainRoad::installPlugin(environment.appData()) || !makePages()) {
        std::fprintf(stderr, "the plugin or the pages could not be set up\n");
        return 1;
    }
    OrvaneProcess orvane(environment.home());
    orvane.environment().insert("ORVANE_ROAD_BENCH", "1");
    if (!startWithRoadPlugin(orvane))
        return 1;
    Device device;
    if (!device.attach(port, MainRoad::vid, MainRoad::pid))
        return 1;
    if (!waitForPreloadPage(orvane))
        std::fprintf(stderr, "no preload page: its start may fall inside the switches\n");
    qint64 arrived = 0;

    std::vector<double> toLastImage;
    for (int i = 1; i <= switches; ++i) {
        device.send({{"event", "keyDown"}, {"key", nextKey}});
        device.drain(5);
        const qint64 sentUp = nowNs();
        device.send({{"event", "keyUp"}, {"key", nextKey}});
        if (device.next("clearAllDisplay", arrived).isEmpty()) {
            std::fprintf(stderr, "switch %d: the device was not cleared\n", i);
            return 1;
        }
        QSet<int> shown;
        const auto lastImage = [&shown](const QJsonObject &line) {
            if (line.value("event").toString() == "setImage")
                shown.insert(line.value("payload").toObject().value("actionLocation").toInt());
            return shown.size() == keys;
        };
        if (device.next(lastImage, arrived).isEmpty()) {
            std::fprintf(stderr, "switch %d: %lld of %d keys shown\n", i, qlonglong(shown.size()), keys);
            return 1;
        }
        toLastImage.push_back(double(arrived - sentUp) / 1e6);
        device.drain(20);
    }
    std::printf("%d page switches of a %d-key page on the test device\n", switches, keys);
    std::printf("page.next keyUp -> last setImage:   p50 %.3f ms  p99 %.3f ms  (target p99 < 100 ms)\n",
                percentile(toLastImage, 0.5), percentile(toLastImage, 0.99));
    orvane.stop();
    return 0;
}
