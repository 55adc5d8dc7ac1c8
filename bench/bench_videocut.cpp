// Times the background video work: a 30 s 1080p30 clip cut to the 800 × 300 of a device's key area
// (padded, scaled, 24 fps, MPEG-4 Part 2, encrypted), and the video library opened on 40 videos of
// the user's own, one first-frame thumbnail each. The sources are made with ffmpeg first (not timed);
// the data folders are temporary, the encryption values the build's install data folder's.
//   bench_videocut [rounds]

#include "benchfigures.h"
#include "offscreenplatform.h"
#include "ovbackgroundlibrary.h"
#include "videocut.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(300000) && process.exitCode() == 0;
}
}

int main(int argc, char *argv[])
{
    useOffscreenPlatformByDefault();
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Verrow");
    QCoreApplication::setApplicationName("Orvane");
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    QTextStream out(stdout);
    const QString clip = home.filePath("source.mp4");
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30", "-t", "30", "-c:v", "mpeg4", "-q:v", "5", clip})) {
        out << "ffmpeg could not make the clip\n";
        return 1;
    }
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/videoBackground";
    QDir().mkpath(videos);
    const QString thumbnail = home.filePath("thumbnail.mp4");
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=800x300:rate=24", "-t", "2", "-c:v", "mpeg4", thumbnail}))
        return 1;
    for (int i = 0; i < 40; ++i)
        QFile::copy(thumbnail, QString("%1/video%2.mp4").arg(videos).arg(i, 2, 10, QChar('0')));

    QList<double> cuts;
    QList<double> libraries;
    for (int round = 0; round < rounds; ++round) {
        const QString output = home.filePath("cut.mp4");
        QFile::remove(output);
        QElapsedTimer clock;
        clock.start();
        if (VideoCut::crop_video(clip.toUtf8().constData(), output.toUtf8().constData(), 800, 300, 0, 0, 1920, 720) != 0) {
            out << "the cut failed\n";
            return 1;
        }
        cuts.append(clock.nsecsElapsed() / 1e6);
        clock.restart();
        auto *library = new OVBackgroundLibrary;
        const qsizetype shown = library->thumbnails().size();
        libraries.append(clock.nsecsElapsed() / 1e6);
        delete library;
        if (shown != 40) {
            out << "the library showed " << shown << " thumbnails\n";
            return 1;
        }
    }
    const Figures cut = figures(cuts);
    const Figures library = figures(libraries);
    out << "cut of 30 s 1080p30 to 800x300: median " << cut.median << " ms, worst " << cut.worst << " ms (target < 10000)\n";
    out << "library of 40 thumbnails: median " << library.median << " ms, worst " << library.worst
        << " ms (target < 2000)\n";
    return 0;
}
