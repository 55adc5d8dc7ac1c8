// Times the screen recorder's frame: one RGB32 picture encoded as motion JPEG and written, for
// 1,000 synthetic frames at the key-strip size 400 × 144 and at 1920 × 1080. A recording keeps its
// 41 ms pace while a frame stays well under that.
//   bench_screenrecord [frames]

#include "mp4recorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {
// A picture that changes with every frame, as a screen with moving content does.
QImage frame(const QSize &size, int index)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(index % 360, 120, 180));
    for (int y = 0; y < size.height(); y += 24)
        for (int x = (y / 24 + index) % 7 * 6; x < size.width(); x += 40)
            painter.fillRect(x, y, 18, 12, QColor::fromHsv((x + y + index) % 360, 200, 240));
    return image;
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int frames = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 1000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    struct Case
    {
        QSize size;
        double targetMs;
    };
    for (const Case &c : {Case{QSize(400, 144), 10.0}, Case{QSize(1920, 1080), 35.0}}) {
        // A handful of distinct pictures, made before timing, fed round.
        QList<QImage> pictures;
        for (int i = 0; i < 8; ++i)
            pictures.append(frame(c.size, i * 37));
        MP4Recorder recorder;
        if (!recorder.initialize(dir.filePath("bench.mov"), c.size.width(), c.size.height(), 24)) {
            out << "the recorder could not start\n";
            return 1;
        }
        QList<double> times;
        times.reserve(frames);
        QElapsedTimer timer;
        for (int i = 0; i < frames; ++i) {
            timer.start();
            recorder.addFrame(pictures.at(i % pictures.size()));
            times.append(timer.nsecsElapsed() / 1e6);
        }
        recorder.finalize();
        std::sort(times.begin(), times.end());
        const double median = times.at(times.size() / 2);
        const double p99 = times.at(std::min<qsizetype>(times.size() - 1, times.size() * 99 / 100));
        out << QStringLiteral("%1 x %2: %3 frames, median %4 ms, p99 %5 ms, worst %6 ms (target p99 < %7 ms) %8\n")
                   .arg(c.size.width()).arg(c.size.height()).arg(frames).arg(median, 0, 'f', 2).arg(p99, 0, 'f', 2)
                   .arg(times.last(), 0, 'f', 2).arg(c.targetMs).arg(p99 < c.targetMs ? "ok" : "OVER");
        out.flush();
    }
    return 0;
}
