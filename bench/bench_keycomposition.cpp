// Composes and encodes every key of a page as the key image code does: decode the state picture,
// fit it to the key, draw the outlined title, encode the device record. Prints ms per page, for the
// first page (nothing decoded or titled yet) and on average over all pages, as wall clock and as CPU
// time of the composing thread (the figure to compare on a busy machine).
//   bench_keycomposition [pages] [keys per page]

#include "keyimagecomposer.h"
#include "keyimagerecord.h"
#include "offscreenplatform.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

enum class Pictures { Icon, Photo, Busy };

// A state picture, PNG encoded, one per key: a flat icon as plugins ship them (144 x 144, the
// high-resolution size), a photo-like 256 x 256 gradient, or 256 x 256 of noise, the busiest case.
QByteArray statePicture(int key, Pictures kind)
{
    const int side = kind == Pictures::Icon ? 144 : 256;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    if (kind == Pictures::Busy) {
        QRandomGenerator random(quint32(key + 1));
        for (int y = 0; y < side; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < side; ++x)
                line[x] = 0xff000000 | random.generate();
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind == Pictures::Photo) {
        QLinearGradient gradient(0, 0, side, side);
        gradient.setColorAt(0, QColor::fromHsv(key * 11 % 360, 180, 90));
        gradient.setColorAt(1, QColor::fromHsv(key * 23 % 360, 200, 220));
        painter.fillRect(image.rect(), gradient);
    } else if (kind == Pictures::Icon) {
        painter.fillRect(image.rect(), QColor::fromHsv(key * 11 % 360, 160, 70));
    }
    painter.setBrush(QColor(250, 220, 60));
    painter.setPen(QPen(Qt::white, side / 40.0));
    painter.drawEllipse(QRectF(side / 4.0, side / 6.0, side / 2.0, side / 2.0));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString nameOf(Pictures kind)
{
    return kind == Pictures::Icon ? "icon" : kind == Pictures::Photo ? "photo" : "busy";
}

double targetOf(Pictures kind)
{
    return kind == Pictures::Icon ? 8.0 : 40.0;
}

void measure(QTextStream &out, const QString &model, const QSize &keySize, Pictures kind, int pages, int keys)
{
    QList<QByteArray> pictures;
    for (int key = 0; key < keys; ++key)
        pictures.append(statePicture(key, kind));
    KeyImageFrame frame;
    frame.size = keySize;
    qint64 bytes = 0;
    double firstMs = 0;
    double firstCpuMs = 0;
    const double cpuStart = threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    for (int page = 0; page < pages; ++page) {
        for (int key = 0; key < keys; ++key) {
            frame.title = QStringLiteral("Key %1").arg(key + 1);
            const QImage picture = KeyImageComposer::composeBytes(pictures.at(key), frame);
            const ImageStruct record = KeyImageRecord::build(model, QStringLiteral("Keypad"), key + 1, picture,
                                                             KeyImageRecord::StillCap, KeyImagePreferences());
            bytes += record.payload.size();
        }
        if (page == 0) {
            firstMs = timer.nsecsElapsed() / 1e6;
            firstCpuMs = threadCpuMs() - cpuStart;
        }
    }
    const double msPerPage = timer.nsecsElapsed() / 1e6 / pages;
    const double cpuMsPerPage = (threadCpuMs() - cpuStart) / pages;
    const double target = targetOf(kind) * keys / 32.0;
    out << QString("%1 pictures, %2 %3x%4, %5 keys: first page %6 ms (CPU %7), per page %8 ms (CPU %9), "
                   "%10 bytes per key (target %11 ms)\n")
               .arg(nameOf(kind), -5)
               .arg(model)
               .arg(keySize.width())
               .arg(keySize.height())
               .arg(keys)
               .arg(firstMs, 0, 'f', 2)
               .arg(firstCpuMs, 0, 'f', 2)
               .arg(msPerPage, 0, 'f', 2)
               .arg(cpuMsPerPage, 0, 'f', 2)
               .arg(bytes / (qint64(pages) * keys))
               .arg(target);
}
}

int main(int argc, char **argv)
{
    useOffscreenPlatformByDefault();
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? qMax(1, QString(argv[1]).toInt()) : 20;
    const int keys = argc > 2 ? qMax(1, QString(argv[2]).toInt()) : 32;
    QTextStream out(stdout);
    out << "key composition, " << pages << " pages each\n";
    for (const Pictures kind : {Pictures::Icon, Pictures::Photo, Pictures::Busy}) {
        measure(out, QStringLiteral("Qeltra-Gorvat"), QSize(96, 96), kind, pages, keys);
        measure(out, QStringLiteral("Qeltra-Gorvat"), QSize(144, 144), kind, pages, keys);
    }
    return 0;
}
