#include "strippicturesender.h"

#include "devicecommandpacket.h"
#include "devicehandoverlock.h"
#include "imagestruct.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QDebug>
#include <QImage>
#include <QMutexLocker>
#include <QtEndian>

namespace {
constexpr int panelWidth = 560;
constexpr int panelHeight = 176;
constexpr int panels = 3;
// Raised from whichever thread emits the picture.
std::atomic<std::uint8_t> frameCounter{0};
}

QByteArray StripPictureSender::header(int panel, quint8 frame, quint32 length)
{
    QByteArray bytes = DeviceCommandPacket::make("BAT", 18);
    bytes[8] = char(panel);
    bytes[9] = char(frame);
    qToBigEndian<quint32>(length, bytes.data() + 10);
    qToBigEndian<quint16>(panelHeight, bytes.data() + 14);
    qToBigEndian<quint16>(panelWidth, bytes.data() + 16);
    return bytes;
}

quint8 StripPictureSender::nextFrame()
{
    return quint8(frameCounter.fetch_add(1) + 1);
}

bool StripPictureSender::send(OVDevice *device, const QImage &picture)
{
    if (picture.isNull())
        return false;
    QByteArray encoded[panels];
    for (int i = 0; i < panels; ++i) {
        const QImage piece = picture.copy(i * panelWidth, 0, panelWidth, panelHeight);
        encoded[i] = Utilities::QImageToQByteArray(piece, "JPG", -1, true, 270.0, false, false);
    }
    const quint8 frame = nextFrame();
    for (const QByteArray &bytes : encoded) {
        if (bytes.isEmpty()) {
            qWarning() << "Strip picture" << frame << "not sent: a panel could not be encoded";
            return false;
        }
    }
    if (!device || !device->isHidDeviceOpen())
        return false;
    QMutexLocker locker(&deviceHandOverLock());
    for (int i = 0; i < panels; ++i) {
        ImageStruct head = ImageStruct::command(header(i, frame, quint32(encoded[i].size())));
        device->sendSingleData(head, false);
        ImageStruct data = ImageStruct::command(encoded[i]);
        device->sendSingleData(data, false);
    }
    return true;
}
