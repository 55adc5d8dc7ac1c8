// Page switches on the test-device edition: a main profile of 2 pages (or as many as asked) whose first
// two pages hold 15 keys each (14 keys with the Node.js plugin's action and a picture, and a page key:
// page.next on page 1, page.previous on page 2), the other pages empty; a test device presses the page
// key 200 times by default, so the switches go back and forth between pages 1 and 2 whatever the page
// count. Reports the time from the device's keyUp of the page key to the device's last setImage of
// the new page, and the program's CPU per switch. bench/pageswitch_rounds.sh runs it on a small and a
// large profile in alternating rounds.
//   bench_pageswitch [switches] [pages]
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
#include <unistd.h>

namespace {
constexpr int defaultSwitches = 200;
constexpr int defaultPages = 2;
constexpr int keys = 15;
constexpr int pageKey = 15;

// The main profile and its pages, the first two filled; false when the store refused.
bool makePages(int count)
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->createProfile(MainRoad::model, QString());
    if (main.isEmpty())
        return false;
    QList<ProfileData> pages{main};
    QJsonArray ids{main.profileName};
    for (int page = 2; page <= count; ++page) {
        pages.append(store->createPageProfile(MainRoad::model, main.profileName, {}));
        if (pages.last().isEmpty())
            return false;
        ids.append(pages.last().profileName);
    }
    for (int page = 0; page < 2; ++page) {
        for (int location = 1; location < pageKey; ++location) {
            if (MainRoad::placeOnPage(pages.at(page), location, MainRoad::actionUUID).isEmpty())
                return false;
        }
        const QString type = page == 0 ? "com.verrow.orvane.page.next" : "com.verrow.orvane.page.previous";
        if (MainRoad::placeOnPage(pages.at(page), pageKey, type).isEmpty())
            return false;
    }
    OVProfileManager::saveProfilePages({{"Current", main.profileName}, {"Pages", ids}}, main.profileName,
                                       main.profilePath);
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
    const int pageCount = argc > 2 ? std::max(2, QString(argv[2]).toInt()) : defaultPages;
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    HttpTestServer allowList;
    const quint16 port = MainRoad::listTestDevice(allowList, "BENCH1");
    if (port == 0)
        return 1;
    if (!MainRoad::installPlugin(environment.appData()) || !makePages(pageCount)) {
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
    const qint64 ticksBefore = OrvaneProcess::cpuTicks(orvane.processId());
    for (int i = 1; i <= switches; ++i) {
        device.send({{"event", "keyDown"}, {"key", pageKey}});
        device.drain(5);
        const qint64 sentUp = nowNs();
        device.send({{"event", "keyUp"}, {"key", pageKey}});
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
    const qint64 ticks = OrvaneProcess::cpuTicks(orvane.processId()) - ticksBefore;
    std::printf("%d page switches of a %d-key page on the test device, %d pages in the profile\n", switches, keys,
                pageCount);
    std::printf("page key keyUp -> last setImage:   p50 %.3f ms  p99 %.3f ms  (target p99 < 16 ms)\n",
                percentile(toLastImage, 0.5), percentile(toLastImage, 0.99));
    std::printf("program CPU per switch: %.3f ms\n",
                1000.0 * double(ticks) / double(sysconf(_SC_CLK_TCK)) / switches);
    orvane.stop();
    return 0;
}
