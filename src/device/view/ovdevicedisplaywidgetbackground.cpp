#include "ovdevicedisplaywidget.h"

#include "backgroundeditors.h"
#include "backgroundmodels.h"
#include "dataformatconversion.h"
#include "imagestruct.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QDebug>
#include <QtEndian>

// Pictures behind the keys and on the touch strip, as the device takes them: the BGPIC header, then
// the encoded picture in a record of its own.

namespace {
QByteArray bigEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(quint16(value), bytes.data());
    return bytes;
}
}

QByteArray OVDeviceDisplayWidget::constructImageData_BackGround(QImage &image, int x, int y, QByteArray &encoded,
                                                                 int area, bool png) const
{
    if (png) {
        encoded = DataFormatConversion::QImageToQByteArray(image, "PNG", -1, false, 0.0, false, false);
    } else {
        const bool pestow = BackgroundModels::isPestowGroup(m_modelIdentifier);
        const int quality = m_modelIdentifier == QLatin1String("Kestor8") ? 40 : 60;
        encoded = Utilities::QImageToQByteArray(image, "JPG", quality, true, pestow ? 270 : 180, false, false);
    }
    QByteArray header = QByteArray::fromHex("43525400004247504943");
    QByteArray length(4, '\0');
    qToBigEndian(quint32(encoded.size()), length.data());
    header += length;
    header += bigEndian16(x);
    header += bigEndian16(y);
    header += bigEndian16(image.width());
    header += bigEndian16(image.height());
    header += char(area);
    if (png)
        header += char(0xFF);
    return header;
}

void OVDeviceDisplayWidget::SendTouchbarData(QImage &image, float x, float y, bool area, OVDevice *device)
{
    if (!device)
        return;
    QMutexLocker locker(&deviceSendLock());
    if (getTouchBarWidget() && !getTouchBarWidget()->isSendImage())
        return;
    QByteArray encoded;
    ImageStruct head = ImageStruct::command(constructImageData_BackGround(image, int(x), int(y), encoded, area ? 1 : 0, true));
    head.flag = 0;
    device->sendSingleData(head, false);
    ImageStruct picture = ImageStruct::command(encoded);
    picture.flag = 1;
    device->sendSingleData(picture, false);
}

void OVDeviceDisplayWidget::openBackgroundEditor(OVDevice *device, const QString &path, std::optional<bool> isTop)
{
    BackgroundEditors::openEditor(this, device, path, isTop);
}
