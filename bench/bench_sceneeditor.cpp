// The information screen's scene editor composing its 1920 x 462 picture every 40 ms for a
// recording device, for four cards and for two cards beside the strip pair. For each scene: the CPU
// share of one core while the editor runs on its own for the given seconds, then the median and
// 99th percentile in ms of one frame (composed, encoded and handed over) over a third of that time.
//   bench_sceneeditor [seconds]

#include "devicewidgetfactory.h"
#include "devicewidgetmakers.h"
#include "hulmetshowwidget.h"
#include "offscreenplatform.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "recordingdevicebackend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace {
// CPU time of the whole process, all threads together, so only the difference between two calls
// means anything.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Runs a nested event loop instead of sleeping, so the editor's timers and queued events go on
// being served during the wait.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sorts its own copy and cuts share * size down to an index: of 250 times, 0.5 reads index 125 and
// 0.99 index 247. The clamp keeps a share of 1 inside the list; the list must not be empty.
double percentile(QList<double> times, double share)
{
    std::sort(times.begin(), times.end());
    return times.at(std::min<qsizetype>(times.size() - 1, qsizetype(share * times.size())));
}

void measure(const QString &name, HulmetShowWidget *scene, RecordingDeviceBackend *backend, int seconds)
{
    QTextStream out(stdout);
    // Frames recorded while the scene was being built must not count towards this run.
    backend->clear();
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = processCpuMs();
    wait(seconds * 1000);
    // Divides by the time that really passed, as the wait can overrun. Work on several threads can
    // take the share above 100.
    const double cpuShare = 100.0 * (processCpuMs() - cpuBefore) / double(wall.elapsed());
    const qsizetype frames = backend->records().size();
    backend->clear();

    QList<double> ticks;
    QElapsedTimer tick;
    // One sample per 40 ms over a third of the time: 30 s gives 250 samples, the 3 s minimum 25.
    for (int i = 0; i < seconds * 1000 / 3 / 40; ++i) {
        tick.start();
        scene->refreshDeviceFrame();
        ticks << tick.nsecsElapsed() / 1e6;
        // Outside the timed span, and done each round so that the recorded frames don't pile up.
        backend->clear();
        wait(40);
    }
    out << name << ": " << frames << " frames in " << seconds << " s, CPU " << QString::number(cpuShare, 'f', 1)
        << " % of one core; frame p50 " << QString::number(percentile(ticks, 0.5), 'f', 2) << " ms, p99 "
        << QString::number(percentile(ticks, 0.99), 'f', 2) << " ms\n";
    out.flush();
}
}

int main(int argc, char *argv[])
{
    // The platform is chosen when QApplication is constructed, so this has to come first.
    useOffscreenPlatformByDefault();
    // Declared before the application and the device, so the directory is removed only after both
    // are gone.
    QTemporaryDir home;
    ::setenv("HOME", QFile::encodeName(home.path()).constData(), 1);
    ::setenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/.local/share").constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config").constData(), 1);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int seconds = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 30;

    // The device owns the backend; this plain pointer only reads its records and must not be
    // deleted.
    auto *backend = new RecordingDeviceBackend;
    OVDevice device{std::unique_ptr<RecordingDeviceBackend>(backend)};
    device.setCurrentDeviceUUID(QStringLiteral("Hulmet"));
    device.open(0x5548, 0x1111, QStringLiteral("SN-BENCH"), false);
    DeviceWidgetMakers::registerAll();
    const ProfileData profile = OVProfileManager::instance()->createProfile(QStringLiteral("Hulmet"), QStringLiteral("SN-BENCH"));

    // The scene has no parent, so the caller deletes it. Both scenes open the same profile, and
    // clearing the layout after the load lets each start without cards.
    const auto makeScene = [&] {
        DeviceWidgetFactory::Context context;
        context.device = &device;
        context.model = QStringLiteral("Hulmet");
        context.serialNumber = QStringLiteral("SN-BENCH");
        auto *scene = qobject_cast<HulmetShowWidget *>(
            DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::hulmetView), context, nullptr));
        scene->setCurrentMainProfileName(profile.profileName);
        scene->setCurrentMainProfilePath(profile.profilePath);
        scene->updateData();
        scene->clearSceneLayout();
        return scene;
    };

    HulmetShowWidget *cards = makeScene();
    for (auto type : {HulmetShowWidget::FourGridCard, HulmetShowWidget::ImageCard, HulmetShowWidget::VerticalDualCard,
                      HulmetShowWidget::HorizontalDualCard})
        cards->addCardContainer(type);
    cards->show();
    measure(QStringLiteral("four cards"), cards, backend, seconds);
    // Gone before the next scene is made, since both would share one device and one backend.
    delete cards;

    HulmetShowWidget *strips = makeScene();
    strips->addCardContainer(HulmetShowWidget::FourGridCard);
    strips->addCardContainer(HulmetShowWidget::ImageCard);
    strips->addTouchBarContainer();
    strips->show();
    measure(QStringLiteral("two cards and the strip pair"), strips, backend, seconds);
    delete strips;
    OVProfileManager::instance()->flushManifests();
    return 0;
}
