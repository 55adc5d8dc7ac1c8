// The card strip of the keyboard with three touch screens, 36 items with busy pictures (noise, the
// JPEG writer's worst case), on an open recording device for a while: the strip's own 40 ms cycle
// composes each frame and hands it to the device view's tile sender. Prints the per-frame cost
// (compose, JPEG tiles and hand-over) p50/p99 in ms, the frames sent per second and the process's
// CPU time as a share of one core. "moving" shifts the row by a pixel after every frame, as a drag
// does, so that every frame is composed and all three panels are encoded.
//   bench_cardstrip [seconds] [moving]

#include "devicewidgetmakers.h"
#include "offscreenplatform.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "privatehome.h"
#include "recordingdevicebackend.h"
#include "strippicturesender.h"
#include "tovrin75showwidget.h"
#include "utilities.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <ctime>

namespace {
const QString model = QStringLiteral("Tovrin75");
const QString serial = QStringLiteral("SN-BENCH");

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

QImage busyPicture(int seed)
{
    QImage picture(560, 176, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return picture;
}

// Times each run of the strip's frame timer: from its timer event to the end of its timeout's slots.
class FrameClock : public QObject
{
public:
    explicit FrameClock(QTimer *timer)
    {
        timer->installEventFilter(this);
        connect(timer, &QTimer::timeout, this, [this] {
            if (m_clock.isValid())
                costs << m_clock.nsecsElapsed() / 1e6;
        });
    }
    QList<double> costs;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            m_clock.start();
        return false;
    }

private:
    QElapsedTimer m_clock;
};
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);
    nameAppAndLoadHotkeys(QStringLiteral(ORVANE_SOURCE_DIR));
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    const bool moving = argc > 2 && QByteArray(argv[2]) == "moving";

    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->createProfile(model, serial);
    QDir().mkpath(profile.profilePath + "/Images");
    // Cards in the first cells and key items of every width after them: 36 items in all.
    QJsonArray items;
    for (int i = 0; i < Tovrin75ShowWidget::maxItems; ++i) {
        const QString name = QStringLiteral("item%1.png").arg(i);
        busyPicture(i).save(profile.profilePath + "/Images/" + name);
        const bool card = i < 12;
        QJsonObject item{{"ActionID", store->getTheUniqueActionID()},
                         {"UUID", "com.verrow.orvane.system.hotkey"},
                         {"Controller", card ? "Card" : "Keypad"},
                         {"Settings", card ? QJsonObject() : QJsonObject{{"touchbarWidth", Tovrin75Constants::Tovrin75Width[i % 4]}}},
                         {"State", 0},
                         {"States", QJsonArray{QJsonObject{{"Image", name}, {"Title", QString::number(i)}}}}};
        if (card)
            item.insert("SoftwareSettings", QJsonObject{{"page", i}});
        items.append(item);
    }
    store->onInsertActions(profile.profileName, profile.profilePath,
                           {{"touchbar", QJsonObject{{"UUID", "touchbar"}, {"Actions", items}}}, {"widgetCurrX", 0}});
    store->flushManifests();
    Utilities::saveDeviceConfig(model, profile.profileName, profile.profilePath, serial, QString());

    int frames = 0;
    OVDevice::setBackendFactory([&frames] {
        auto backend = std::make_unique<RecordingDeviceBackend>();
        RecordingDeviceBackend *made = backend.get();
        QObject::connect(made, &RecordingDeviceBackend::submitted, made, [made, &frames](const QList<ImageStruct> &records) {
            for (const ImageStruct &record : records)
                frames += record.payload.startsWith(QByteArray("CRT\0\0BAT\x02", 9)) ? 1 : 0;
            made->clear();
        });
        return backend;
    });
    DeviceWidgetMakers::registerAll();
    OVDeviceDisplayWidget view(model, serial);
    view.initWidget(model);
    Tovrin75ShowWidget *strip = view.getCardStripView();
    if (!strip) {
        QTextStream(stderr) << "no card strip for " << model << "\n";
        return 1;
    }
    strip->setCurrentMainProfileName(profile.profileName);
    strip->setCurrentMainProfilePath(profile.profilePath);
    strip->updateData();
    view.resize(1600, 900);
    view.show();
    if (!view.openDevice(0x6603, 0x1022, serial, 0xFFA0, 1, 0)) {
        QTextStream(stderr) << "the recording device did not open\n";
        return 1;
    }
    QTimer *frameTimer = nullptr;
    for (QTimer *timer : strip->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        if (timer->interval() == 40)
            frameTimer = timer;
    if (!frameTimer) {
        QTextStream(stderr) << "no frame timer\n";
        return 1;
    }
    FrameClock clock(frameTimer);
    QWidget *row = strip->getCardRow();
    if (moving) {
        // After the strip's own slot: the next frame shows the row a pixel further.
        QObject::connect(frameTimer, &QTimer::timeout, row, [row] { row->move(row->x() % 2 == 0 ? row->x() - 1 : row->x() + 1, 0); });
    }

    // A second to settle (pictures decoded, first frames), then the measured run.
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    clock.costs.clear();
    frames = 0;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = processCpuMs();
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = processCpuMs() - cpuStart;
    const double elapsed = double(wall.elapsed());

    const int sentFrames = frames;
    // The two halves of a frame apart: composing the picture (unchanged, and with the row moved a
    // pixel so that the cells' pictures are drawn again), and encoding and handing over its tiles
    // (all three changed).
    strip->setSendPaused(true);
    QList<double> unchanged;
    QList<double> compose;
    QList<double> encode;
    StripPictureSender sender;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer part;
        part.start();
        strip->getSendDeviceImage();
        unchanged << part.nsecsElapsed() / 1e6;
        row->move(row->x() + (i % 2 == 0 ? -1 : 1), 0);
        part.restart();
        const QImage picture = strip->getSendDeviceImage();
        compose << part.nsecsElapsed() / 1e6;
        part.restart();
        sender.send(view.getCurrentDevice(), picture);
        encode << part.nsecsElapsed() / 1e6;
    }
    std::sort(unchanged.begin(), unchanged.end());
    std::sort(compose.begin(), compose.end());
    std::sort(encode.begin(), encode.end());

    QList<double> costs = clock.costs;
    std::sort(costs.begin(), costs.end());
    if (costs.isEmpty()) {
        QTextStream(stderr) << "no frames\n";
        return 1;
    }
    QTextStream(stdout) << QStringLiteral("card strip of %1 items with busy pictures, %2 s of frames%3\n")
                               .arg(Tovrin75ShowWidget::maxItems)
                               .arg(seconds)
                               .arg(moving ? QStringLiteral(", the row moving") : QString())
                        << QStringLiteral("per frame: p50 %1 ms, p99 %2 ms, worst %3 ms (%4 cycles)\n")
                               .arg(costs.at(costs.size() / 2), 0, 'f', 2)
                               .arg(costs.at(qMin(costs.size() - 1, int(costs.size() * 0.99))), 0, 'f', 2)
                               .arg(costs.last(), 0, 'f', 2)
                               .arg(costs.size())
                        << QStringLiteral("frames sent: %1 per second\n").arg(sentFrames * 1000.0 / elapsed, 0, 'f', 1)
                        << QStringLiteral("CPU: %1 % of one core\n").arg(cpu * 100.0 / elapsed, 0, 'f', 1)
                        << QStringLiteral("apart: compose p50 %1 ms unchanged, %2 ms row moved; three JPEG tiles and "
                                          "hand-over p50 %3 ms\n")
                               .arg(unchanged.at(unchanged.size() / 2), 0, 'f', 2)
                               .arg(compose.at(compose.size() / 2), 0, 'f', 2)
                               .arg(encode.at(encode.size() / 2), 0, 'f', 2);
    return 0;
}
