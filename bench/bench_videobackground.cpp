// Background videos played by the real program on recording devices: a "YabbetPro" with a key-area
// video cut from a 1080p clip (800 x 330), and a "Pestow" with a whole-screen video and the time
// gradient on. For each, over the run (60 s unless given): the frames per second the device is
// handed, the gaps between frames (p50, p99, p1, shortest) by the times the recording back end
// stamps as each frame is handed to it, and the program's CPU in percent of one core, which includes
// the recording back end writing every record to its file in Base64. Targets: at least 23.5 of the
// 24.4 frames a second, no gap under 41 ms, under 15 % (YabbetPro) and under 30 % (Pestow).
//   bench_videobackground [seconds]

#include "benchfigures.h"
#include "offscreenplatform.h"
#include "orvaneprocess.h"
#include "ovprofilemanager.h"
#include "privatehome.h"
#include "utilities.h"
#include "videocut.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

namespace {
const QByteArray pictureWord("CRT\0\0BGPIC", 10);

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(300000) && process.exitCode() == 0;
}

struct Run
{
    double framesPerSecond = 0;
    double p50 = 0;
    double p99 = 0;
    double p1 = 0;
    double shortest = 0;
    double cpuPercent = 0;
};

// Starts the program on the device and times the frames it hands the device for the given seconds.
Run play(const QString &home, const QString &device, const QString &serial, int seconds)
{
    const QString records = home + "/records-" + serial + ".txt";
    QFile::remove(records);
    OrvaneProcess orvane(home);
    orvane.environment().insert("ORVANE_DEVICE_BACKEND", QString("recording:%1:%2,everymodel,stamped,out=%3").arg(device, serial, records));
    Run run;
    if (!orvane.start())
        return run;
    QFile file(records);
    QElapsedTimer wait;
    wait.start();
    while (!file.open(QIODevice::ReadOnly) && wait.elapsed() < 30000)
        QThread::msleep(50);
    const QByteArray prefix = "record " + serial.toUtf8() + " 15 ";
    const QByteArray stampPrefix = "time " + serial.toUtf8() + ' ';
    double stamp = 0;
    QByteArray pending;
    bool header = false;
    QList<double> times;
    QElapsedTimer clock;
    qint64 cpuStart = -1;
    qint64 started = 0;
    clock.start();
    // Frames counted once the first one came (the start-up is not measured).
    while (clock.elapsed() < 60000 + seconds * 1000) {
        pending += file.readAll();
        int end = 0;
        while ((end = int(pending.indexOf('\n'))) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line.startsWith(stampPrefix))
                stamp = line.mid(stampPrefix.size()).toLongLong() / 1000.0;
            if (!line.startsWith(prefix))
                continue;
            const QByteArray payload = QByteArray::fromBase64(line.mid(line.lastIndexOf(' ') + 1));
            if (payload.startsWith(pictureWord)) {
                header = true;
            } else if (header) {
                header = false;
                if (times.isEmpty()) {
                    cpuStart = OrvaneProcess::cpuTicks(orvane.processId());
                    started = clock.elapsed();
                }
                times << stamp;
            }
        }
        if (!times.isEmpty() && clock.elapsed() - started >= seconds * 1000)
            break;
        QThread::usleep(500);
    }
    const qint64 cpuEnd = OrvaneProcess::cpuTicks(orvane.processId());
    const double elapsed = (clock.elapsed() - started) / 1000.0;
    orvane.stop();
    if (times.size() < 2)
        return run;
    QList<double> gaps;
    for (int i = 1; i < times.size(); ++i)
        gaps << times.at(i) - times.at(i - 1);
    std::sort(gaps.begin(), gaps.end());
    run.framesPerSecond = (times.size() - 1) * 1000.0 / (times.last() - times.first());
    run.p50 = gaps.at(gaps.size() / 2);
    run.p99 = gaps.at(qMin(gaps.size() - 1, int(gaps.size() * 0.99)));
    run.p1 = gaps.at(gaps.size() / 100);
    run.shortest = gaps.first();
    run.cpuPercent = 100.0 * double(cpuEnd - cpuStart) / double(sysconf(_SC_CLK_TCK)) / elapsed;
    return run;
}

void report(QTextStream &out, const QString &what, const Run &run, int cpuTarget)
{
    out << what << ": " << QString::number(run.framesPerSecond, 'f', 2) << " frames/s (target >= 23.5), gap p50 "
        << run.p50 << " ms, p99 " << run.p99 << " ms, p1 " << run.p1 << " ms (target >= 41), shortest " << run.shortest
        << " ms, CPU "
        << QString::number(run.cpuPercent, 'f', 1) << " % of a core (target < " << cpuTarget << ")\n";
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
    const int seconds = argc > 1 ? qMax(5, QByteArray(argv[1]).toInt()) : 60;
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
    Utilities::setTimeGradient("Pestow", "BENCH-P", true);

    report(out, QStringLiteral("YabbetPro key-area video (800x330 from 1080p), %1 s").arg(seconds),
           play(home.path(), "0x5548:0x1008", "BENCH-Y", seconds), 15);
    report(out, QStringLiteral("Pestow whole-screen video with the time gradient, %1 s").arg(seconds),
           play(home.path(), "0x5548:0x1020", "BENCH-P", seconds), 30);
    return 0;
}
