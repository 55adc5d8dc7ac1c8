// Attaching several key-pads at once: the recording back end announces 10 devices (or as many as
// asked) of one model, each with its own main profile whose 15 keys show a picture. Once every
// device has been handed every key and the records have stayed quiet for a while, prints how many
// pictures each device was handed (each key once is 15) and when the last first picture came.
//   bench_attach [devices] [quiet seconds] [program]
#include "mainroad.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int defaultDevices = 10;
constexpr int defaultQuietSeconds = 3;
constexpr int keys = 15;
constexpr int pictureRecord = 5;

// Pictures handed to each device, by serial number and key location.
QHash<QString, QHash<int, int>> picturesByDevice(const QString &records, const QStringList &serials)
{
    QHash<QString, QHash<int, int>> pictures;
    for (const QString &serial : serials) {
        for (const MainRoad::DeviceRecord &record : MainRoad::deviceRecords(records, serial)) {
            if (record.type == pictureRecord)
                ++pictures[serial][record.location];
        }
    }
    return pictures;
}
}

int main(int argc, char *argv[])
{
    TestEnvironment &environment = TestEnvironment::instance();
    useOffscreenPlatformByDefault();
    QGuiApplication application(argc, argv);
    const int devices = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : defaultDevices;
    const int quietSeconds = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : defaultQuietSeconds;
    const QString program = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(ORVANE_BINARY);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");

    QStringList serials;
    QStringList announced;
    for (int i = 1; i <= devices; ++i) {
        const QString serial = QString("ATTACH-%1").arg(i, 2, 10, QChar('0'));
        const ProfileData main = MainRoad::makeCurrentDevice(MainRoad::model, serial);
        if (main.isEmpty())
            return 1;
        for (int location = 1; location <= keys; ++location) {
            if (MainRoad::placeOnPage(main, location, "com.verrow.orvane.hotkey").isEmpty())
                return 1;
        }
        serials << serial;
        announced << QString("%1:%2:%3").arg(MainRoad::vid, MainRoad::pid, serial);
    }
    if (!OVProfileManager::instance()->flushManifests())
        return 1;
    const QString records = environment.home() + "/records.txt";
    OrvaneProcess orvane(environment.home());
    orvane.environment().insert("ORVANE_DEVICE_BACKEND",
                                QString("recording:%1,everymodel,out=%2").arg(announced.join(','), records));
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (!orvane.start({}, program)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    // Every device handed every key, then nothing new for the quiet time.
    qint64 allShownMs = -1;
    qint64 lastSize = -1;
    QElapsedTimer quiet;
    quiet.start();
    while (sinceStart.elapsed() < 120000) {
        QThread::msleep(100);
        const qint64 size = QFile(records).size();
        if (size != lastSize) {
            lastSize = size;
            quiet.restart();
        }
        if (allShownMs < 0) {
            const QHash<QString, QHash<int, int>> pictures = picturesByDevice(records, serials);
            const bool all = std::all_of(serials.cbegin(), serials.cend(),
                                         [&](const QString &serial) { return pictures.value(serial).size() >= keys; });
            if (all)
                allShownMs = sinceStart.elapsed();
        } else if (quiet.elapsed() >= quietSeconds * 1000) {
            break;
        }
    }
    orvane.stop();
    if (allShownMs < 0) {
        std::fprintf(stderr, "not every device was handed every key\n%s\n", qPrintable(orvane.logText()));
        return 1;
    }
    const QHash<QString, QHash<int, int>> pictures = picturesByDevice(records, serials);
    int fewest = 0;
    int most = 0;
    std::printf("%d devices of %d keys attached at start-up\n", devices, keys);
    for (const QString &serial : std::as_const(serials)) {
        int count = 0;
        for (int times : pictures.value(serial))
            count += times;
        fewest = fewest == 0 ? count : std::min(fewest, count);
        most = std::max(most, count);
        std::printf("  %s: %d pictures\n", qPrintable(serial), count);
    }
    std::printf("pictures per device: fewest %d, most %d (target %d, each key once)\n", fewest, most, keys);
    std::printf("every key of every device shown %lld ms after the start\n", static_cast<long long>(allShownMs));
    return 0;
}
