// A touch strip of 20 items (the touch-strip models' set-up, over a profile of the store) takes 500
// slides 10 ms apart, as a finger sliding along the device's strip reports them. After each slide
// the picture the device gets is rendered; prints the render's median and 99th percentile in ms and
// how often the profile's manifest was written for the burst.
//   bench_touchstrip [items] [slides]

#include "devicewidgetfactory.h"
#include "devicewidgetmakers.h"
#include "offscreenplatform.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "privatehome.h"
#include "recordingdevicebackend.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <ctime>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// CPU time the calling thread alone has used, in ms. Time spent preempted or asleep and work done
// on other threads are left out, so it can stay well below the wall clock for the same render. A
// reading of 2 s and 500,000 ns gives 2000.5.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

const QString model = QStringLiteral("YabbetPro");

// Runs an event loop for the time instead of sleeping, so timers and queued events on this thread
// are still handled between slides.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Replacements of manifest.json in the folder since the watch began.
int manifestWrites(int watch)
{
    int writes = 0;
    // Aligned because the bytes are read in place as event headers. The kernel hands over whole
    // events only, and 4096 bytes hold several even with the longest file names.
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    // Relies on the watch being non-blocking: once the queue is empty, read returns -1 and ends
    // the loop. The events read are used up, so a second call would count only later ones.
    while ((length = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (char *at = buffer; at < buffer + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            if (event->len > 0 && qstrcmp(event->name, "manifest.json") == 0)
                ++writes;
            // len includes the name's zero padding, so this lands on the next header:
            // "manifest.json" takes 14 bytes with its terminator, padded to 16, plus 16 of header,
            // a step of 32.
            at += sizeof(inotify_event) + event->len;
        }
    }
    return writes;
}
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);
    nameAppAndLoadHotkeys(QStringLiteral(ORVANE_SOURCE_DIR));
    const int itemCount = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    const int slides = argc > 2 ? QByteArray(argv[2]).toInt() : 500;

    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->createProfile(model, "SN1");
    QDir().mkpath(profile.profilePath + "/Images");
    QJsonArray items;
    for (int i = 0; i < itemCount; ++i) {
        const QString name = QStringLiteral("item%1.png").arg(i);
        QImage picture(144, 144, QImage::Format_RGB32);
        // The remainder keeps the hue below 360: item 21 gets 357, item 22 gets 14.
        picture.fill(QColor::fromHsv(i * 17 % 360, 200, 220));
        picture.save(profile.profilePath + "/Images/" + name);
        items.append(QJsonObject{{"ActionID", store->getTheUniqueActionID()},
                                 {"UUID", "com.verrow.orvane.system.hotkey"},
                                 {"Settings", QJsonObject{{"touchbarWidth", i % 3 == 0 ? 180 : 142}}},
                                 {"States", QJsonArray{QJsonObject{{"Image", name}, {"Title", QString::number(i)}}}}});
    }
    store->onInsertActions(profile.profileName, profile.profilePath,
                           {{"touchbar", QJsonObject{{"UUID", "touchbar"}, {"Actions", items}}}});
    // Written out before the watch below exists, so the set-up's own manifest write is not
    // counted.
    store->flushManifests();

    auto *backend = new RecordingDeviceBackend;
    OVDevice device{std::unique_ptr<RecordingDeviceBackend>(backend)};
    device.setCurrentDeviceUUID(model);
    device.open(1, 2, "SN1", false);
    DeviceWidgetMakers::registerAll();
    // Declared after the device, so it and its child widgets are destroyed before the device they
    // were given.
    QWidget holder;
    DeviceWidgetFactory::Context context;
    context.device = &device;
    context.model = model;
    context.serialNumber = "SN1";
    auto *strip = qobject_cast<OVActionTouchBarWidget *>(
        DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::touchStrip), context, &holder));
    strip->setCurrentMainProfileName(profile.profileName);
    strip->setCurrentMainProfilePath(profile.profilePath);
    strip->updateData();
    // An untimed first render keeps one-off loading out of the figures.
    strip->getTouchBarImage();

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Counts only files renamed into this folder, as an atomic save does; writing in place or in a
    // subfolder raises no such event.
    inotify_add_watch(watch, QFile::encodeName(profile.profilePath).constData(), IN_MOVED_TO);
    QList<double> renders;
    QList<double> cpu;
    int x = 700;
    int step = -10;
    strip->getTouchbarLoactionFromX(x);
    for (int i = 0; i < slides; ++i) {
        // Turns before leaving 40 to 760. From 700 the finger reaches 40 after 66 slides, the next
        // goes to 50, and each full sweep then takes 72.
        if (x + step < 40 || x + step > 760)
            step = -step;
        x += step;
        // Moved before the clock starts, so the figures cover the render without the handling of
        // the slide.
        strip->setCoreX(x);
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        const QImage picture = strip->getTouchBarImage();
        cpu << threadCpuMs() - cpuStart;
        renders << clock.nsecsElapsed() / 1e6;
        Q_UNUSED(picture)
        wait(10);
    }
    // Leaves time for saves that are still pending to reach the folder before they are counted.
    wait(1500);
    const int writes = manifestWrites(watch);
    ::close(watch);

    // Takes the times by value, so sorting leaves the caller's list in order. With 500 times, p50
    // is index 250 and p99 index 495 of the sorted list.
    const auto line = [](const QString &what, QList<double> times) {
        std::sort(times.begin(), times.end());
        return QStringLiteral("%1: p50 %2 ms, p99 %3 ms, worst %4 ms\n")
            .arg(what)
            .arg(times.at(times.size() / 2), 0, 'f', 2)
            .arg(times.at(qMin(times.size() - 1, int(times.size() * 0.99))), 0, 'f', 2)
            .arg(times.last(), 0, 'f', 2);
    };
    QTextStream(stdout) << QStringLiteral("touch strip of %1 items, %2 slides 10 ms apart\n").arg(itemCount).arg(slides)
                        << line(QStringLiteral("render, wall clock"), renders)
                        << line(QStringLiteral("render, CPU time"), cpu)
                        << QStringLiteral("manifest writes for the burst: %1\n").arg(writes);
    return 0;
}
