// Encodes key images for a device as the key image code does, with the preferences read once, and
// prints the time per image, wall clock and CPU time of the encoding thread.
//   bench_keyimageencoding [rounds]

#include "devicedatasheet.h"
#include "offscreenplatform.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <ctime>

namespace {
// Counts only the time the calling thread spent running: waiting, other programs and work handed
// to other threads are left out. 2 s and 500,000 ns give 2,000,500 us.
double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// A key as users make them: a gradient background, an icon shape and a title.
QImage typicalKey(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, QColor(20, 40, 90));
    gradient.setColorAt(1, QColor(200, 60, 120));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor(250, 220, 60));
    painter.setPen(QPen(Qt::white, side / 40.0));
    painter.drawEllipse(QRectF(side * 0.25, side * 0.15, side * 0.5, side * 0.5));
    QFont font = painter.font();
    // Integer division: 13 pixels on a key of 96, 20 on one of 144.
    font.setPixelSize(side / 7);
    painter.setFont(font);
    // The title is centred in the bottom third: on a key of 96 the band starts at y = 64 and is 32
    // high.
    painter.drawText(QRect(0, side * 2 / 3, side, side / 3), Qt::AlignCenter, QStringLiteral("Record"));
    // The gradient has covered every pixel opaquely, so dropping the alpha channel loses nothing.
    return image.convertToFormat(QImage::Format_RGB32);
}

// A photo-like key: smooth noise that JPEG compresses badly.
QImage busyKey(int side)
{
    // Noise at a quarter of the size, 24 x 24 for a key of 96, becomes soft blobs when scaled up;
    // the grain added afterwards brings back fine detail.
    QImage small(side / 4, side / 4, QImage::Format_RGB32);
    // Fixed seeds here and for the grain give the same picture on every run, so the byte counts
    // and times of two runs can be compared.
    QRandomGenerator random(7);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x)
            small.setPixel(x, y, 0xff000000 | random.generate());
    }
    QImage image = small.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QRandomGenerator grain(11);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // bounded(40) yields 0 to 39, so d runs from -20 to 19. One d serves all three
            // channels, which shifts the brightness of a pixel.
            const int d = int(grain.bounded(40)) - 20;
            // qRgb keeps only the low eight bits, so without the bounds 250 + 19 = 269 would turn
            // into a dark 13 instead of 255.
            line[x] = qRgb(qBound(0, qRed(line[x]) + d, 255), qBound(0, qGreen(line[x]) + d, 255),
                           qBound(0, qBlue(line[x]) + d, 255));
        }
    }
    return image;
}

void measure(QTextStream &out, const char *label, const QString &uuid, QImage image, int limit, int rounds)
{
    const KeyImagePreferences preferences;
    // An untimed first call, so that costs paid only on first use stay out of the average.
    QByteArray data = DeviceDatasheet::getImageByteArrayData(uuid, image, limit, preferences);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadCpuMicroseconds();
    for (int i = 0; i < rounds; ++i)
        data = DeviceDatasheet::getImageByteArrayData(uuid, image, limit, preferences);
    const double cpuPerImage = (threadCpuMicroseconds() - cpuStart) / rounds;
    // Nanoseconds to microseconds per image: 300 rounds in 60,000,000 ns make 200 us.
    const double perImage = double(timer.nsecsElapsed()) / rounds / 1000.0;
    out << QString("%1 %2 %3 limit %4: %5 bytes, %6 us per image (%7 us CPU)\n")
               .arg(QLatin1String(label), -8)
               .arg(QStringLiteral("%1x%1").arg(image.width()), -7)
               .arg(uuid, -18)
               .arg(limit, 5)
               .arg(data.size(), 5)
               .arg(perImage, 8, 'f', 1)
               .arg(cpuPerImage, 8, 'f', 1);
    out.flush();
}
}

int main(int argc, char *argv[])
{
    // Has to come before the application object, which loads its platform plugin as it is
    // constructed.
    useOffscreenPlatformByDefault();
    QGuiApplication app(argc, argv);
    // Text that is no number converts to 0 and is raised to 1, so the averages never divide by
    // zero.
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 300;

    QTextStream out(stdout);
    out << "key image encoding, " << rounds << " rounds each\n";
    for (int side : {96, 144}) {
        // Each picture is encoded under a limit of 9000 and again under 3000, so the two rows show
        // what the tighter limit costs. The drawing is done before measure starts its clocks.
        measure(out, "typical", "Orvane[TavrikSV3]", typicalKey(side), 9000, rounds);
        measure(out, "typical", "Orvane[TavrikSV3]", typicalKey(side), 3000, rounds);
        measure(out, "typical", "Qeltra-Yabbet", typicalKey(side), 9000, rounds);
        measure(out, "busy", "Orvane[TavrikSV3]", busyKey(side), 9000, rounds);
        measure(out, "busy", "Orvane[TavrikSV3]", busyKey(side), 3000, rounds);
        measure(out, "busy", "Qeltra-Yabbet", busyKey(side), 9000, rounds);
    }
    return 0;
}
