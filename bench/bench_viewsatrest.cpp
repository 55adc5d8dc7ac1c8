// Every model's device view at rest, measured from outside: the real program on one recording device
// at a time (one model of each hardware family, and the models with views of their own: the scene
// editor with four cards and with two cards beside the strip pair, the card strip, the whole-screen
// model), nothing changing. After the device's first record and a settling time, for the given
// seconds: CPU from the threads' run time (/proc/PID/task/*/schedstat), wake-ups as the times the
// threads were put on a CPU, and the records the device was handed each second (the sends its view
// makes by design, e.g. 25 a second for a picture sent every 40 ms). The CPU includes the recording
// back end writing each record to its file in Base64. Targets: under 1 % of a core, and under 30
// wake-ups a second beyond the sends.
//   bench_viewsatrest [seconds, 20 by default] [settle seconds, 20 by default] [MODEL ...]

#include "devicedatasheet.h"
#include "devicewidgetfactory.h"
#include "devicewidgetmakers.h"
#include "hulmetshowwidget.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"
#include "privatehome.h"
#include "recordingdevicebackend.h"
#include "threadschedules.h"
#include "utilities.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {
constexpr int defaultSeconds = 20;
constexpr int defaultSettleSeconds = 20;
const QString serial = QStringLiteral("REST-1");

struct Case
{
    QString label;
    QString model;
    quint32 vid = 0;
    quint32 pid = 0;
    // Writes what the user set up before the run (in this process, with the program's own classes).
    std::function<void()> setUp;
};

// The scene editor's scene as its menu leaves it: stored in the device's main profile.
void buildScene(const QList<HulmetShowWidget::InformationCardType> &cards, bool strips)
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->createProfile(QStringLiteral("Hulmet"), serial);
    Utilities::saveDeviceConfig(QStringLiteral("Hulmet"), profile.profileName, profile.profilePath, serial, QString());
    auto *backend = new RecordingDeviceBackend;
    OVDevice device{std::unique_ptr<RecordingDeviceBackend>(backend)};
    device.setCurrentDeviceUUID(QStringLiteral("Hulmet"));
    DeviceWidgetMakers::registerAll();
    DeviceWidgetFactory::Context context;
    context.device = &device;
    context.model = QStringLiteral("Hulmet");
    context.serialNumber = serial;
    std::unique_ptr<HulmetShowWidget> scene(qobject_cast<HulmetShowWidget *>(
        DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::hulmetView), context, nullptr)));
    scene->setCurrentMainProfileName(profile.profileName);
    scene->setCurrentMainProfilePath(profile.profilePath);
    scene->updateData();
    scene->clearSceneLayout();
    for (HulmetShowWidget::InformationCardType type : cards)
        scene->addCardContainer(type);
    if (strips)
        scene->addTouchBarContainer();
    scene.reset();
    store->flushManifests();
}

QList<Case> cases(const QStringList &asked)
{
    QList<Case> all;
    QMap<int, QString> families;
    for (const VpidEntry &entry : DeviceDatasheet::Vpid2UUID_Datasheet()) {
        if (!DeviceDatasheet::isDrivenModel(entry.uuid))
            continue;
        const int family = int(DeviceDatasheet::getOriginType(entry.uuid));
        const bool wanted = asked.isEmpty() ? !families.contains(family) : asked.contains(entry.uuid);
        if (!wanted || std::any_of(all.cbegin(), all.cend(), [&](const Case &known) { return known.model == entry.uuid; }))
            continue;
        families.insert(family, entry.uuid);
        all.append({QStringLiteral("%1 (family %2)").arg(entry.uuid).arg(family), entry.uuid, entry.vid, entry.pid, {}});
    }
    const auto add = [&](const QString &label, const QString &model, const std::function<void()> &setUp = {}) {
        if (!asked.isEmpty() && !asked.contains(model))
            return;
        const QPair<quint32, quint32> vpid = DeviceDatasheet::getDeviceVpidByUUID(model);
        all.append({label, model, vpid.first, vpid.second, setUp});
    };
    add(QStringLiteral("Hulmet, four cards"), QStringLiteral("Hulmet"), [] {
        buildScene({HulmetShowWidget::FourGridCard, HulmetShowWidget::ImageCard, HulmetShowWidget::VerticalDualCard,
                    HulmetShowWidget::HorizontalDualCard},
                   false);
    });
    add(QStringLiteral("Hulmet, two cards and the strip pair"), QStringLiteral("Hulmet"),
        [] { buildScene({HulmetShowWidget::FourGridCard, HulmetShowWidget::ImageCard}, true); });
    for (const QString model : {"Tovrin75", "Pestow", "YabbetPro", "Teskar", "Hulmet"}) {
        if (!std::any_of(all.cbegin(), all.cend(), [&](const Case &known) { return known.model == model; }))
            add(QStringLiteral("%1 (family %2)").arg(model).arg(int(DeviceDatasheet::getOriginType(model))), model);
    }
    return all;
}

// Record lines in the file so far.
qint64 recordLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 count = 0;
    while (!file.atEnd()) {
        if (file.readLine().startsWith("record "))
            ++count;
    }
    return count;
}

void measure(const Case &run, int seconds, int settle)
{
    QTemporaryDir home;
    usePrivateHome(home.path());
    if (run.setUp)
        run.setUp();
    const QString records = home.filePath("records.txt");
    OrvaneProcess orvane(home.path());
    orvane.environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,everymodel,out=%4")
                                                             .arg(run.vid, 4, 16, QChar('0'))
                                                             .arg(run.pid, 4, 16, QChar('0'))
                                                             .arg(serial, records));
    if (!orvane.start()) {
        std::printf("%s: the program did not start\n", qPrintable(run.label));
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (recordLines(records) == 0 && waited.elapsed() < 30000)
        QThread::msleep(100);
    QThread::msleep(ulong(settle) * 1000);
    const qint64 pid = orvane.processId();
    const qint64 sentBefore = recordLines(records);
    const QHash<QString, Schedule> before = threadSchedules(pid);
    QElapsedTimer clock;
    clock.start();
    QThread::msleep(ulong(seconds) * 1000);
    const QHash<QString, Schedule> after = threadSchedules(pid);
    QHash<QString, QString> names;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        QFile comm(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(it.key()));
        if (comm.open(QIODevice::ReadOnly))
            names.insert(it.key(), QString::fromUtf8(comm.readAll().trimmed()));
    }
    const double elapsed = clock.elapsed() / 1000.0;
    const qint64 sent = recordLines(records) - sentBefore;
    orvane.stop();
    const Schedule sum = added(before, after);
    const double sends = double(sent) / elapsed;
    const double wakeUps = double(sum.slices) / elapsed;
    std::printf("%-44s CPU %6.3f %% of a core, %6.1f wake-ups/s, %5.1f records/s, %6.1f wake-ups/s beyond them "
                "(targets < 1 %%, < 30)\n",
                qPrintable(run.label), 100.0 * double(sum.runNs) / 1e9 / elapsed, wakeUps, sends, wakeUps - sends);
    // The threads that woke most, by name.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const double woke = double(it->slices - before.value(it.key()).slices) / elapsed;
        if (woke >= 10)
            std::printf("    %-20s %6.1f wake-ups/s\n", qPrintable(names.value(it.key())), woke);
    }
    std::fflush(stdout);
}
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int seconds = argc > 1 ? std::max(2, QString(argv[1]).toInt()) : defaultSeconds;
    const int settle = argc > 2 ? std::max(0, QString(argv[2]).toInt()) : defaultSettleSeconds;
    QStringList asked;
    for (int i = 3; i < argc; ++i)
        asked << QString::fromLocal8Bit(argv[i]);
    for (const Case &run : cases(asked))
        measure(run, seconds, settle);
    return 0;
}
