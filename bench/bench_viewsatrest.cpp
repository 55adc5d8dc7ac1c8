// Every model's device view at rest, measured from outside: the real program on one recording device
// at a time (one model of each hardware family, and the models with views of their own: the scene
// editor with four cards and with two cards beside the strip pair, the card strip empty and with three
// cards, the whole-screen model), nothing changing. After the device's first record and a settling
// time, for the given seconds: CPU from the threads' run time (/proc/PID/task/*/schedstat), wake-ups
// as the times the threads were put on a CPU, and the sends the view makes by design (e.g. 25 a second
// for a picture sent every 40 ms; records handed over together count as one send). The CPU includes
// the recording back end writing each record to its file in Base64. Targets: under 1 % of a core, and
// under 5 wake-ups a second beyond the sends.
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
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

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

// The card strip with three cards, one in each of the strip's screens, stored as a drop leaves them.
void buildCardStrip()
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData profile = store->createProfile(QStringLiteral("Tovrin75"), serial);
    Utilities::saveDeviceConfig(QStringLiteral("Tovrin75"), profile.profileName, profile.profilePath, serial, QString());
    QJsonArray cards;
    for (int page = 0; page < 3; ++page) {
        cards.append(QJsonObject{{"UUID", "com.verrow.orvane.system.hotkey"},
                                 {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                 {"Controller", "Card"},
                                 {"Settings", QJsonObject{}},
                                 {"State", 0},
                                 {"States", QJsonArray{QJsonObject{{"Image", ""}, {"Title", ""}}}},
                                 {"SoftwareSettings", QJsonObject{{"page", page}}}});
    }
    QJsonObject manifest = store->getProfileData(profile.profileName, profile.profilePath).manifest.object();
    QJsonObject actions = manifest.value("Actions").toObject();
    actions.insert("touchbar", QJsonObject{{"UUID", "touchbar"}, {"Settings", QJsonObject{{"widgetCurrX", 0}}},
                                           {"Actions", cards}});
    manifest.insert("Actions", actions);
    store->onInsertProfile(profile.profileName, profile.profilePath, manifest);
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
    add(QStringLiteral("Tovrin75, three cards on the strip"), QStringLiteral("Tovrin75"), buildCardStrip);
    for (const QString model : {"Tovrin75", "Pestow", "YabbetPro", "Teskar", "Hulmet"}) {
        if (!std::any_of(all.cbegin(), all.cend(), [&](const Case &known) { return known.model == model; }))
            add(QStringLiteral("%1 (family %2)").arg(model).arg(int(DeviceDatasheet::getOriginType(model))), model);
    }
    return all;
}

// The records in the file so far, and the sends they came in: records handed over within 2 ms of the
// one before belong to its send (a strip picture's three headers and panels, a key and its trailer).
struct Handed
{
    qint64 records = 0;
    qint64 sends = 0;
};

Handed handed(const QString &path)
{
    QFile file(path);
    Handed seen;
    if (!file.open(QIODevice::ReadOnly))
        return seen;
    qint64 last = -1000000;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith("record ")) {
            ++seen.records;
        } else if (line.startsWith("time ")) {
            const qint64 at = line.mid(line.lastIndexOf(' ') + 1).trimmed().toLongLong();
            if (at - last > 2000)
                ++seen.sends;
            last = at;
        }
    }
    return seen;
}

void measure(const Case &run, int seconds, int settle)
{
    QTemporaryDir home;
    usePrivateHome(home.path());
    if (run.setUp)
        run.setUp();
    const QString records = home.filePath("records.txt");
    OrvaneProcess orvane(home.path());
    orvane.environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2:%3,everymodel,stamped,out=%4")
                                                             .arg(run.vid, 4, 16, QChar('0'))
                                                             .arg(run.pid, 4, 16, QChar('0'))
                                                             .arg(serial, records));
    if (!orvane.start()) {
        std::printf("%s: the program did not start\n", qPrintable(run.label));
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (handed(records).records == 0 && waited.elapsed() < 30000)
        QThread::msleep(100);
    QThread::msleep(ulong(settle) * 1000);
    const qint64 pid = orvane.processId();
    const Handed handedBefore = handed(records);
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
    const Handed handedAfter = handed(records);
    orvane.stop();
    const Schedule sum = added(before, after);
    const double recordRate = double(handedAfter.records - handedBefore.records) / elapsed;
    const double sends = double(handedAfter.sends - handedBefore.sends) / elapsed;
    const double wakeUps = double(sum.slices) / elapsed;
    std::printf("%-40s CPU %6.3f %% of a core, %6.1f wake-ups/s, %5.1f sends/s (%5.1f records/s), %6.1f wake-ups/s "
                "beyond the sends (targets < 1 %%, < 5)\n",
                qPrintable(run.label), 100.0 * double(sum.runNs) / 1e9 / elapsed, wakeUps, sends, recordRate,
                wakeUps - sends);
    // The threads that woke most, by name.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const double woke = double(it->slices - before.value(it.key()).slices) / elapsed;
        if (woke >= 1)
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
