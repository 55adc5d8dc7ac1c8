// Composes and encodes every key of a page as the key image code does: decode the state picture,
// fit it to the key, draw the outlined title, encode the device record. Prints ms per page of 32 keys.
//   bench_keycomposition [pages]

#include "keyimagecomposer.h"
#include "keyimagerecord.h"
#include "offscreenplatform.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

namespace {
constexpr int keysPerPage = 32;
constexpr double targetMs = 40.0;

// A state picture, PNG encoded, one per key: a flat icon as plugins ship them (144 x 144, the
// high-resolution size), or a photo-like 256 x 256 gradient, the heavy case.
QByteArray statePicture(int key, bool photo)
{
    const int side = photo ? 256 : 144;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (photo) {
        QLinearGradient gradient(0, 0, side, side);
        gradient.setColorAt(0, QColor::fromHsv(key * 11 % 360, 180, 90));
        gradient.setColorAt(1, QColor::fromHsv(key * 23 % 360, 200, 220));
        painter.fillRect(image.rect(), gradient);
    } else {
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

void measure(QTextStream &out, const QString &model, const QSize &keySize, bool photo, int pages)
{
    QList<QByteArray> pictures;
    for (int key = 0; key < keysPerPage; ++key)
        pictures.append(statePicture(key, photo));
    KeyImageFrame frame;
    frame.size = keySize;
    qint64 bytes = 0;
    QElapsedTimer timer;
    timer.start();
    for (int page = 0; page < pages; ++page) {
        for (int key = 0; key < keysPerPage; ++key) {
            frame.title = QStringLiteral("Key %1").arg(key + 1);
            const QImage picture = KeyImageComposer::composeBytes(pictures.at(key), frame);
            const ImageStruct record = KeyImageRecord::build(model, QStringLiteral("Keypad"), key + 1, picture,
                                                             KeyImageRecord::StillCap, KeyImagePreferences());
            bytes += record.payload.size();
        }
    }
    const double msPerPage = timer.nsecsElapsed() / 1e6 / pages;
    out << QString("%9 pictures, %1 %2x%3: %4 ms per page of %5 keys, %6 bytes per key (target %7 ms: %8)\n")
               .arg(model, -14)
               .arg(keySize.width())
               .arg(keySize.height())
               .arg(msPerPage, 0, 'f', 2)
               .arg(keysPerPage)
               .arg(bytes / (pages * keysPerPage))
               .arg(targetMs)
               .arg(msPerPage < targetMs ? "met" : "missed")
               .arg(photo ? "photo" : "icon");
}
}

int main(int argc, char **argv)
{
    useOffscreenPlatformByDefault();
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? qMax(1, QString(argv[1]).toInt()) : 20;
    QTextStream out(stdout);
    out << "key composition, " << pages << " pages each\n";
    for (const bool photo : {false, true}) {
        measure(out, QStringLiteral("Qeltra-Gorvat"), QSize(96, 96), photo, pages);
        measure(out, QStringLiteral("Qeltra-Gorvat"), QSize(144, 144), photo, pages);
    }
    return 0;
}
