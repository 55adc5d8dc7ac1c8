// Times the media conversions of the screensaver and GIF display uploads: a 10 s 640 × 360 30 fps
// MP4 to the 320 × 480 MOV turned by 180 degrees, and a 100-frame GIF read and written as the
// in-memory MOV of the GIF display. The sources are made with ffmpeg first (not timed).
//   bench_transcode [rounds]

#include "gifreaders.h"
#include "memmov.h"
#include "mp4tomov.h"
#include "benchfigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    QTextStream out(stdout);
    QTemporaryDir folder;
    const QString mp4 = folder.filePath("source.mp4");
    const QString gif = folder.filePath("source.gif");
    if (!ffmpeg({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=30", "-t", "10", "-c:v", "mpeg4", "-pix_fmt", "yuv420p", mp4})
        || !ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=10", "-frames:v", "100", "-f", "gif", gif})) {
        out << "ffmpeg could not make the sources\n";
        return 1;
    }
    QList<double> movies;
    QList<double> animations;
    qsizetype bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        if (!Transcode::convertMP4toMOV(mp4, folder.filePath("turned.mov"), 320, 480, true)) {
            out << "the MP4 conversion failed\n";
            return 1;
        }
        movies.append(clock.nsecsElapsed() / 1e6);
        clock.restart();
        const QByteArray mov = Transcode::framesToMemMov(Transcode::GetImagesFromGIF(gif, 240, 320, 270));
        animations.append(clock.nsecsElapsed() / 1e6);
        bytes = mov.size();
    }
    const Figures movie = figures(movies);
    const Figures animation = figures(animations);
    out << "MP4 10 s 640x360 30 fps -> MOV 320x480 turned: median " << movie.median << " ms, worst " << movie.worst
        << " ms (target under 1500 ms)\n";
    out << "GIF 100 frames 320x240 -> in-memory MOV 240x320: median " << animation.median << " ms, worst "
        << animation.worst << " ms, " << bytes << " bytes (target under 300 ms)\n";
    return 0;
}
