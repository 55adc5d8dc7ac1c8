#include "commonlog.h"
#include "utilities.h"

#include "desktopentry.h"
#include "pictureturn.h"

#include <QBuffer>
#include <QDebug>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHostAddress>
#include <QIcon>
#include <QLabel>
#include <QNetworkInterface>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {
enum class RightAngles { Resample, Exact };

// Steps 1-7 shared by both encoders; they differ in how a rotation that is not a half turn is done.
QByteArray encodeImage(const char *caller, const QImage &source, const char *format, qint32 quality, bool rotate,
                       qreal angle, bool mirrorHorizontally, bool mirrorVertically, RightAngles rightAngles)
{
    if (source.isNull())
        return {};
    QImage image = source;
    // An opaque 32-bit picture reaches a JPEG writer as packed 24-bit rows, turned in the same pass by
    // a right angle: the writer copies its rows instead of converting each pixel, and writes the same.
    const bool jpeg = qstricmp(format, "JPG") == 0 || qstricmp(format, "JPEG") == 0;
    if (jpeg && (!rotate || std::fmod(angle, 90.0) == 0.0)) {
        const QImage packed = PictureTurn::toRgb888(source, rotate ? int(std::lround(angle / 90.0) % 4) : 0);
        if (!packed.isNull()) {
            image = packed;
            rotate = false;
        }
    }
    if (rotate) {
        const int remainder = static_cast<int>(std::round(angle)) % 360;
        const bool exactRightAngle = rightAngles == RightAngles::Exact;
        if (remainder == 180 || remainder == -180) {
            image = image.mirrored(true, true);
        } else if (!(exactRightAngle && remainder == 0)) {
            const bool fast = exactRightAngle && std::abs(remainder) % 90 == 0;
            QTransform transform;
            // The same turn within one revolution, so right angles stay exact.
            transform.rotate(std::fmod(angle, 360.0), Qt::ZAxis);
            image = image.transformed(transform, fast ? Qt::FastTransformation : Qt::SmoothTransformation);
            if (image.isNull())
                return {};
        }
    }
    if (mirrorHorizontally)
        image = image.mirrored(true, false);
    if (mirrorVertically)
        image = image.mirrored(false, true);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        qCCritical(lcCommon) << caller << "Can't convert QImage to" << format;
    buffer.close();
    return bytes;
}

QPoint centredOrigin(const QSize &target, const QSize &source)
{
    return {(target.width() - source.width()) / 2, (target.height() - source.height()) / 2};
}
}

QByteArray Utilities::QImageToQByteArray(const QImage &image, const char *format, qint32 quality, bool rotate,
                                         qreal angle, bool mirrorHorizontally, bool mirrorVertically)
{
    return encodeImage("QImageToQByteArray", image, format, quality, rotate, angle, mirrorHorizontally,
                       mirrorVertically, RightAngles::Resample);
}

QByteArray Utilities::QImageToQByteArray2(const QImage &image, const char *format, qint32 quality, bool rotate,
                                          qreal angle, bool mirrorHorizontally, bool mirrorVertically)
{
    return encodeImage("QImageToQByteArray2", image, format, quality, rotate, angle, mirrorHorizontally,
                       mirrorVertically, RightAngles::Exact);
}

QPixmap Utilities::resizeAndCenterPixmap(const QPixmap &pixmap, QSize size)
{
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPixmap(centredOrigin(size, pixmap.size()), pixmap);
    return result;
}

QImage Utilities::resizeImage(QImage &image, int width, int height, QColor fillColor)
{
    QImage result(width, height, image.format());
    result.fill(fillColor);
    QPainter painter(&result);
    painter.drawImage(centredOrigin(QSize(width, height), image.size()), image);
    return result;
}

bool Utilities::pixmapIsOnly48Bit(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    if (image.height() < 130)
        return true;
    for (int y = 129; y < image.height(); ++y) {
        for (int x = 129; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

bool Utilities::QLabelDisplaysTextAdaptively(QLabel *label)
{
    if (!label)
        return false;
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(label->sizePolicy().hasHeightForWidth());
    label->setSizePolicy(policy);
    label->setWordWrap(true);
    return true;
}

QString Utilities::getApplicationFileName(QString path)
{
    if (DesktopEntry::isDesktopFile(path)) {
        const QString name = DesktopEntry(path).name();
        if (!name.isEmpty())
            return name;
    }
    return QFileInfo(path).completeBaseName();
}

QPixmap Utilities::getApplicationIcon(QString path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    const QSize size(256, 256);
    if (DesktopEntry::isDesktopFile(path)) {
        const QString iconName = DesktopEntry(path).icon();
        const QIcon icon = QFileInfo(iconName).isAbsolute() ? QIcon(iconName) : QIcon::fromTheme(iconName);
        if (!iconName.isEmpty() && !icon.isNull())
            return icon.pixmap(size, QIcon::Normal, QIcon::Off);
    }
    QFileIconProvider provider;
    return provider.icon(info).pixmap(size, QIcon::Normal, QIcon::Off);
}

QString Utilities::getHostIpAddress()
{
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address != QHostAddress(QHostAddress::LocalHost) && address.toIPv4Address() != 0)
            return address.toString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString();
}

QString Utilities::getHostMacAddress()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return interface.hardwareAddress();
    }
    return {};
}
