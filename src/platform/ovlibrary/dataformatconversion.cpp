#include "dataformatconversion.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTransform>
#include <QtDebug>

namespace {
constexpr int reservedBytes = 40960;
}

QByteArray DataFormatConversion::QImageToQByteArray(const QImage &image, const char *format, int quality,
                                                    bool rotate, double angle, bool mirrorHorizontally,
                                                    bool mirrorVertically)
{
    QImage picture = image;
    if (rotate && angle != 0.0)
        picture = picture.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
    if (mirrorHorizontally || mirrorVertically)
        picture = picture.mirrored(mirrorHorizontally, mirrorVertically);

    QByteArray data;
    data.reserve(reservedBytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        qWarning() << "Cannot encode a picture as" << format << ":" << writer.errorString();
        return {};
    }
    return data;
}

QByteArray DataFormatConversion::QPixmapToQByteArrayUseQBuffer(const QPixmap &pixmap, const char *format, int quality,
                                                              bool rotate, double angle)
{
    return QImageToQByteArray(pixmap.toImage(), format, quality, rotate, angle, false, false);
}
