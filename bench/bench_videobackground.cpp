// Background videos played by the real program on recording devices: a "YabbetPro" with a key-area
// video cut from a 1080p clip (800 x 330), and a "Pestow" with a whole-screen video (854 x 480),
// without and with the time gradient. For each, after three seconds of play, over the run (20 s unless
// given): the frames per second the device is handed, the gaps between frames (p50, p99, p1, shortest)
// by the times the recording back end stamps as each frame's hand-over begins (its header record),
// and the program's CPU from its threads' run time, which includes the recording back end writing
// every record to its file in Base64. Side by side, in alternating rounds: ffmpeg alone decoding the
// same file, cutting and scaling its frames as the layout does (one pixel short, then to the shown
// size), turning them as the device wants them and encoding them as JPEG, as many frames as the
// program handed over, its CPU from the children's resource use. Targets: no gap under half the
// frame period (20.5 ms), the 1st percentile at least 0.9 of it (36.9 ms), the program's CPU per
// frame at most 1.5 times ffmpeg's, and with the time gradient at most 1.5 times the plain video's.
//   bench_videobackground [seconds] [rounds, 2 by default]
// With "memory": the Pestow's whole-screen video played for the minutes given (10 by default), the
// program's resident memory printed every 30 s and its largest distance from the level after the
// first minute (target: within 5 MB).
//   bench_videobackground memory [minutes]
// With "gradient": the Pestow's whole-screen video alone, plain and with the time gradient at an
// evening and a night hour (the program's clock moved there), each gradient run's cost a frame
// against the plain one's, in alternating rounds of the programs given (builds of other commits).
//   bench_videobackground gradient [seconds] [rounds, 8 by default] [program...]
// With "pestow": the Pestow's plain whole-screen video alone against ffmpeg alone, in alternating
// rounds of the programs given (builds of other commits) and ffmpeg after each; the medians of the
// cost a frame over ffmpeg's (target <= 1.2) and of the window's thread's cost a frame.
//   bench_videobackground pestow [seconds] [rounds, 5 by default] [program...]

#include "backgroundvideokeys.h"
#include "benchprograms.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "privatehome.h"
#include "processmemory.h"
#include "threadschedules.h"
#include "utilities.h"
#include "videocut.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTime>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

namespace {
const QByteArray pictureWord("CRT\0\0BGPIC", 10);
constexpr int warmUpMs = 3000;
constexpr double framePeriodMs = 41.0;

QByteArray readLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(300000) && process.exitCode() == 0;
}

struct Run
{
    int frames = 0;
    double framesPerSecond = 0;
    double p50 = 0;
    double p99 = 0;
    double p1 = 0;
    double shortest = 0;
    double cpuPercent = 0;
    double cpuMsPerFrame = 0;
    double windowMsPerFrame = 0; // of it, the program's main thread (the window's)
};

// Starts the program on the device and times the frames it hands the device for the given seconds.
// With a local hour given, the program's clock reads that hour (its time zone moved), so the time
// gradient's shift of that hour is what it plays.
Run play(const QString &home, const QString &device, const QString &serial, int seconds,
         const QString &program = QStringLiteral(ORVANE_BINARY), int localHour = -1)
{
    const QString records = home + "/records-" + serial + ".txt";
    QFile::remove(records);
    OrvaneProcess orvane(home);
    orvane.environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2,everymodel,stamped,out=%3").arg(device, serial, records));
    if (localHour >= 0) {
        int ahead = (localHour - QDateTime::currentDateTimeUtc().time().hour() + 24) % 24;
        if (ahead > 12)
            ahead -= 24;
        // POSIX time zones count the hours to add to local time to reach UTC.
        orvane.environment().insert("TZ", QStringLiteral("BNC%1").arg(-ahead));
    }
    Run run;
    if (!orvane.start({}, program))
        return run;
    QFile file(records);
    QElapsedTimer wait;
    wait.start();
    while (!file.open(QIODevice::ReadOnly) && wait.elapsed() < 30000)
        QThread::msleep(50);
    const QByteArray prefix = "record " + serial.toUtf8() + " 15 ";
    const QByteArray stampPrefix = "time " + serial.toUtf8() + ' ';
    double stamp = 0;
    double first = -1;
    QByteArray pending;
    QList<double> times;
    QHash<QString, Schedule> before;
    QElapsedTimer clock;
    qint64 started = 0;
    clock.start();
    // Frames counted after the first few seconds of play (the start-up's still pictures are not).
    while (clock.elapsed() < 60000 + warmUpMs + seconds * 1000) {
        pending += file.readAll();
        int end = 0;
        while ((end = int(pending.indexOf('\n'))) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line.startsWith(stampPrefix))
                stamp = line.mid(stampPrefix.size()).toLongLong() / 1000.0;
            // The header's first bytes tell it from the picture after it (16 Base64 digits, 12 bytes).
            if (!line.startsWith(prefix)
                || !QByteArray::fromBase64(line.mid(line.lastIndexOf(' ') + 1, 16)).startsWith(pictureWord))
                continue;
            if (first < 0)
                first = stamp;
            if (stamp - first < warmUpMs)
                continue;
            if (times.isEmpty()) {
                before = threadSchedules(orvane.processId());
                started = clock.elapsed();
            }
            times << stamp;
        }
        if (!times.isEmpty() && clock.elapsed() - started >= seconds * 1000)
            break;
        QThread::msleep(20);
    }
    const QHash<QString, Schedule> after = threadSchedules(orvane.processId());
    const Schedule spent = added(before, after);
    const QString mainThread = QString::number(orvane.processId());
    const qint64 windowNs = after.value(mainThread).runNs - before.value(mainThread).runNs;
    const double elapsed = (clock.elapsed() - started) / 1000.0;
    orvane.stop();
    if (times.size() < 2)
        return run;
    QList<double> gaps;
    for (int i = 1; i < times.size(); ++i)
        gaps << times.at(i) - times.at(i - 1);
    std::sort(gaps.begin(), gaps.end());
    run.frames = int(times.size());
    run.framesPerSecond = (times.size() - 1) * 1000.0 / (times.last() - times.first());
    run.p50 = gaps.at(gaps.size() / 2);
    run.p99 = gaps.at(qMin(gaps.size() - 1, int(gaps.size() * 0.99)));
    run.p1 = gaps.at(gaps.size() / 100);
    run.shortest = gaps.first();
    run.cpuPercent = 100.0 * double(spent.runNs) / 1e9 / elapsed;
    run.cpuMsPerFrame = double(spent.runNs) / 1e6 / (run.framesPerSecond * elapsed);
    run.windowMsPerFrame = double(windowNs) / 1e6 / (run.framesPerSecond * elapsed);
    return run;
}

// ffmpeg's CPU in ms per frame for the frames of the file, cut, scaled, turned and encoded as the
// program does it (JPEG at about the program's quality), written nowhere.
double floorMsPerFrame(const QString &video, const QSize &cut, const QSize &shown, const QString &turn, int frames)
{
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    const QString filters = QString("crop=%1:%2:0:0,scale=%3:%4:flags=bicubic,%5")
                                .arg(cut.width())
                                .arg(cut.height())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(turn);
    QProcess process;
    // The cut files are encrypted as the program writes them: ffmpeg decrypts them as the program does.
    process.start(QStringLiteral("ffmpeg"), {"-v", "error", "-stream_loop", "-1", "-decryption_key",
                                             BackgroundVideoKeys::contentKey(), "-i", video, "-frames:v",
                                             QString::number(frames), "-vf", filters, "-c:v", "mjpeg", "-q:v", "6",
                                             "-f", "image2pipe", "-y", "/dev/null"});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto ms = [](const timeval &time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    const double spent = ms(after.ru_utime) - ms(before.ru_utime) + ms(after.ru_stime) - ms(before.ru_stime);
    return spent / frames;
}

// The program's memory while the Pestow plays its video for the minutes given.
void playForMemory(QTextStream &out, const QString &home, int minutes)
{
    const QString records = home + "/records-memory.txt";
    OrvaneProcess orvane(home);
    // The record file grows by the frames: it is not kept.
    orvane.environment().insert("ORVANE_DEVICE_BACKEND",
                                QString("recording:0x5548:0x1020:BENCH-P,everymodel,out=%1").arg(records));
    if (!orvane.start()) {
        out << "the program did not start\n";
        return;
    }
    qint64 level = -1;
    qint64 farthest = 0;
    for (int half = 1; half <= minutes * 2; ++half) {
        QThread::sleep(30);
        QFile::resize(records, 0);
        const qint64 now = processMemory(orvane.processId()).rssKiB;
        if (half == 2)
            level = now;
        if (level >= 0)
            farthest = qMax(farthest, qAbs(now - level));
        out << QString("  %1 s: %2 MB resident").arg(half * 30).arg(now / 1024.0, 0, 'f', 1)
            << (level >= 0 ? QString(", %1 MB from the level after the first minute").arg((now - level) / 1024.0, 0, 'f', 1)
                           : QString())
            << "\n";
        out.flush();
    }
    out.flush();
    printProgramMemory("at the end", programMemory(orvane.processId()));
    orvane.stop();
    out << "largest distance from the level after the first minute: " << QString::number(farthest / 1024.0, 'f', 1)
        << " MB (target: within 5 MB)\n";
}

// The floor is ffmpeg's cost a frame, or for the time gradient the plain video's in the program.
void report(QTextStream &out, const QString &what, const Run &run, double floor, const QString &floorName = "ffmpeg alone")
{
    out << what << ": " << run.frames << " frames, " << QString::number(run.framesPerSecond, 'f', 2)
        << " frames/s, gap p50 " << QString::number(run.p50, 'f', 1) << " ms, p99 " << QString::number(run.p99, 'f', 1)
        << " ms, p1 " << QString::number(run.p1, 'f', 1) << " ms (target >= " << 0.9 * framePeriodMs
        << "), shortest " << QString::number(run.shortest, 'f', 1) << " ms (target >= " << framePeriodMs / 2
        << "); CPU " << QString::number(run.cpuPercent, 'f', 1) << " % of a core, "
        << QString::number(run.cpuMsPerFrame, 'f', 2) << " ms a frame (the window's thread "
        << QString::number(run.windowMsPerFrame, 'f', 2) << ")";
    if (floor > 0)
        out << "; " << floorName << " " << QString::number(floor, 'f', 2) << " ms a frame, ratio "
            << QString::number(run.cpuMsPerFrame / floor, 'f', 2) << " (target <= 1.5)";
    out << "\n";
    out.flush();
}

double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The Pestow's plain video, each program in turn per round with ffmpeg alone after it.
void playPestowAgainstFloor(QTextStream &out, const QString &home, const QString &wholeScreen, int seconds, int rounds,
                            const QStringList &programs)
{
    QList<QList<double>> ratios(programs.size());
    QList<QList<double>> costs(programs.size());
    QList<QList<double>> window(programs.size());
    QList<double> floors;
    Utilities::setTimeGradient("Pestow", "BENCH-P", false);
    out << "load before the runs: " << QString::fromUtf8(readLoad()) << "\n";
    for (int round = 1; round <= rounds; ++round) {
        for (int p = 0; p < programs.size(); ++p) {
            out << "round " << round << ", program " << p + 1 << "\n";
            const Run run = play(home, "0x5548:0x1020", "BENCH-P", seconds, programs[p]);
            const double floor = floorMsPerFrame(wholeScreen, QSize(853, 479), QSize(854, 480), "transpose=2", run.frames);
            report(out, QStringLiteral("  Pestow whole-screen video (854x480)"), run, floor);
            if (run.cpuMsPerFrame <= 0 || floor <= 0)
                continue;
            ratios[p] << run.cpuMsPerFrame / floor;
            costs[p] << run.cpuMsPerFrame;
            window[p] << run.windowMsPerFrame;
            floors << floor;
        }
    }
    for (int p = 0; p < programs.size(); ++p) {
        QList<double> values = ratios[p];
        std::sort(values.begin(), values.end());
        if (values.isEmpty())
            continue;
        out << programs[p] << "\n  program/ffmpeg cost a frame, median " << QString::number(medianOf(values), 'f', 2)
            << ", lowest " << QString::number(values.first(), 'f', 2) << ", highest "
            << QString::number(values.last(), 'f', 2) << " over " << values.size() << " rounds (target <= 1.2); "
            << QString::number(medianOf(costs[p]), 'f', 2) << " ms a frame, the window's thread "
            << QString::number(medianOf(window[p]), 'f', 2) << " ms\n";
    }
    out << "ffmpeg alone: median " << QString::number(medianOf(floors), 'f', 2) << " ms a frame\n";
    out << "load after the runs: " << QString::fromUtf8(readLoad()) << "\n";
    out.flush();
}

// The plain video and the time gradient's evening and night shifts, each program in turn per round;
// the medians of the gradient's cost a frame over the plain one's.
void playGradients(QTextStream &out, const QString &home, int seconds, int rounds, const QStringList &programs)
{
    struct Shift
    {
        QString name;
        int hour;
    };
    const QList<Shift> shifts{{QStringLiteral("evening, 18:00"), 18}, {QStringLiteral("night, 23:00"), 23}};
    QList<QList<QList<double>>> ratios(programs.size(), QList<QList<double>>(shifts.size()));
    out << "load before the runs: " << QString::fromUtf8(readLoad()) << "\n";
    for (int round = 1; round <= rounds; ++round) {
        for (int p = 0; p < programs.size(); ++p) {
            out << "round " << round << ", program " << p + 1 << "\n";
            Utilities::setTimeGradient("Pestow", "BENCH-P", false);
            const Run plain = play(home, "0x5548:0x1020", "BENCH-P", seconds, programs[p]);
            report(out, QStringLiteral("  Pestow whole-screen video (854x480)"), plain, -1);
            Utilities::setTimeGradient("Pestow", "BENCH-P", true);
            for (int s = 0; s < shifts.size(); ++s) {
                const Run run = play(home, "0x5548:0x1020", "BENCH-P", seconds, programs[p], shifts[s].hour);
                report(out, QStringLiteral("  with the time gradient (%1)").arg(shifts[s].name), run,
                       plain.cpuMsPerFrame, "plain video");
                if (plain.cpuMsPerFrame > 0 && run.cpuMsPerFrame > 0)
                    ratios[p][s] << run.cpuMsPerFrame / plain.cpuMsPerFrame;
            }
        }
    }
    for (int p = 0; p < programs.size(); ++p) {
        out << programs[p] << "\n";
        for (int s = 0; s < shifts.size(); ++s) {
            QList<double> values = ratios[p][s];
            std::sort(values.begin(), values.end());
            if (values.isEmpty())
                continue;
            out << "  " << shifts[s].name << ": gradient/plain cost a frame, median "
                << QString::number(values.at(values.size() / 2), 'f', 2) << ", lowest "
                << QString::number(values.first(), 'f', 2) << ", highest " << QString::number(values.last(), 'f', 2)
                << " over " << values.size() << " rounds (target <= 1.5)\n";
        }
    }
    out << "load after the runs: " << QString::fromUtf8(readLoad()) << "\n";
    out.flush();
}
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QTemporaryDir home;
    usePrivateHome(home.path());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const bool memory = argc > 1 && QByteArray(argv[1]) == "memory";
    const bool gradient = argc > 1 && QByteArray(argv[1]) == "gradient";
    const bool pestow = argc > 1 && QByteArray(argv[1]) == "pestow";
    const int first = gradient || pestow ? 2 : 1;
    const int seconds = argc > first && !memory ? qMax(5, QByteArray(argv[first]).toInt()) : 20;
    QTextStream out(stdout);

    const QString source = home.filePath("source.mp4");
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30", "-t", "20", "-c:v", "mpeg4", "-q:v", "5", source})) {
        out << "ffmpeg could not make the clip\n";
        return 1;
    }
    // The YabbetPro: its key area's video, cut from the clip as the editor's apply does.
    QDir().mkpath(Utilities::getOrvaneImagesPath());
    const QString keyArea = Utilities::getOrvaneImagesPath() + "/source.mp4_VEDIO_TOP_DEV.mp4";
    if (VideoCut::crop_video(source.toUtf8().constData(), keyArea.toUtf8().constData(), 800, 330, 0, 0, 1920, 792) != 0) {
        out << "the cut failed\n";
        return 1;
    }
    VedioFloatPair layout;
    layout.clipping_w = 800;
    layout.clipping_h = 330;
    layout.scale_w = 800;
    layout.scale_h = 330;
    Utilities::SaveVedioJson("YabbetPro", "BENCH-Y", layout, keyArea, "source.mp4", true);

    // The Pestow: its main profile records a whole-screen video; the time gradient is on.
    const QString wholeScreen = home.filePath("whole.mp4");
    if (VideoCut::crop_video(source.toUtf8().constData(), wholeScreen.toUtf8().constData(), 854, 480, 0, 0, 1920, 1080)
        != 0) {
        out << "the whole-screen cut failed\n";
        return 1;
    }
    OVProfileManager *store = OVProfileManager::instance();
    ProfileData profile = store->createProfile("Pestow", "BENCH-P");
    Utilities::saveDeviceConfig("Pestow", profile.profileName, profile.profilePath, "BENCH-P", QString());
    QDir().mkpath(profile.profilePath + "/Images");
    QFile::copy(wholeScreen, profile.profilePath + "/Images/whole.mp4");
    QJsonObject root = profile.manifest.object();
    root.insert("FullPixMap_VEDIO_DEV", "whole.mp4");
    root.insert("VEDIO_clipping_w_Full", 854);
    root.insert("VEDIO_clipping_h_Full", 480);
    root.insert("VEDIO_scale_w_Full", 854);
    root.insert("VEDIO_scale_h_Full", 480);
    root.insert("Full_leftValue_VEDIO_DEV", 0);
    root.insert("Full_rightValue_VEDIO_DEV", 100);
    profile.manifest.setObject(root);
    store->saveProfileData(profile);
    store->flushManifests();
    if (memory) {
        Utilities::setTimeGradient("Pestow", "BENCH-P", false);
        playForMemory(out, home.path(), argc > 2 ? qMax(2, QByteArray(argv[2]).toInt()) : 10);
        return 0;
    }
    if (gradient) {
        const int rounds = argc > 3 ? qMax(1, QByteArray(argv[3]).toInt()) : 8;
        const QStringList programs = programsFromArguments(argc, argv, 4, QStringLiteral(ORVANE_BINARY));
        playGradients(out, home.path(), seconds, rounds, programs);
        return 0;
    }
    if (pestow) {
        const int rounds = argc > 3 ? qMax(1, QByteArray(argv[3]).toInt()) : 5;
        const QStringList programs = programsFromArguments(argc, argv, 4, QStringLiteral(ORVANE_BINARY));
        playPestowAgainstFloor(out, home.path(), wholeScreen, seconds, rounds, programs);
        return 0;
    }
    const int rounds = argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 2;
    out << "load before the runs: " << QString::fromUtf8(readLoad()) << "\n";
    for (int round = 1; round <= rounds; ++round) {
        out << "round " << round << "\n";
        Run run = play(home.path(), "0x5548:0x1008", "BENCH-Y", seconds);
        report(out, QStringLiteral("  YabbetPro key-area video (800x330 from 1080p)"), run,
               floorMsPerFrame(keyArea, QSize(799, 329), QSize(800, 330), "hflip,vflip", run.frames));
        Utilities::setTimeGradient("Pestow", "BENCH-P", false);
        run = play(home.path(), "0x5548:0x1020", "BENCH-P", seconds);
        report(out, QStringLiteral("  Pestow whole-screen video (854x480)"), run,
               floorMsPerFrame(wholeScreen, QSize(853, 479), QSize(854, 480), "transpose=2", run.frames));
        Utilities::setTimeGradient("Pestow", "BENCH-P", true);
        const QTime now = QTime::currentTime();
        report(out,
               QStringLiteral("  Pestow with the time gradient (%1 now)")
                   .arg(now >= QTime(7, 0) && now < QTime(17, 0) ? "no shift" : "colours shifted"),
               play(home.path(), "0x5548:0x1020", "BENCH-P", seconds), run.cpuMsPerFrame, "plain video");
    }
    out << "load after the runs: " << QString::fromUtf8(readLoad()) << "\n";
    return 0;
}
