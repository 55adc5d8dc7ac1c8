#include "strippicturesender.h"

#include "devicecommandpacket.h"
#include "devicehandoverlock.h"
#include "deviceviewlog.h"
#include "imagestruct.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QDebug>
#include <QColorSpace>
#include <QMutexLocker>
#include <QSemaphore>
#include <QtEndian>

#include <cstring>

namespace {
constexpr int panelWidth = 560;
constexpr int panelHeight = 176;
// Raised from whichever thread emits the picture.
std::atomic<std::uint8_t> frameCounter{0};

// Panel p of the picture: read in place from a plain whole picture, else cut out of it (which keeps
// what the JPEG writer stores besides the pixels: colours, texts, density).
QImage panelOf(const QImage &picture, int panel, bool whole)
{
    if (!whole || picture.depth() % 8 != 0 || picture.colorCount() > 0 || !picture.textKeys().isEmpty()
        || picture.colorSpace().isValid())
        return picture.copy(panel * panelWidth, 0, panelWidth, panelHeight);
    QImage piece(picture.constScanLine(0) + panel * panelWidth * (picture.depth() / 8), panelWidth, panelHeight,
                 picture.bytesPerLine(), picture.format());
    piece.setDotsPerMeterX(picture.dotsPerMeterX());
    piece.setDotsPerMeterY(picture.dotsPerMeterY());
    return piece;
}

QByteArray encodePanel(const QImage &picture, int panel, bool whole)
{
    return Utilities::QImageToQByteArray(panelOf(picture, panel, whole), "JPG", -1, true, 270.0, false, false);
}
}

StripPictureSender::StripPictureSender()
{
    // Two helpers and the sending thread encode the three panels of a changed picture.
    m_encoders.setMaxThreadCount(panels - 1);
}

StripPictureSender::~StripPictureSender() { m_encoders.waitForDone(); }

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

bool StripPictureSender::samePanel(const QImage &picture, int panel) const
{
    if (m_lastPanels[panel].isEmpty() || m_lastPicture.isNull())
        return false;
    if (picture.cacheKey() == m_lastPicture.cacheKey())
        return true;
    if (picture.format() != m_lastPicture.format() || picture.size() != m_lastPicture.size()
        || picture.depth() % 8 != 0 || picture.text() != m_lastPicture.text()
        || picture.colorSpace() != m_lastPicture.colorSpace())
        return false;
    const int depth = picture.depth() / 8;
    const qsizetype offset = qsizetype(panel) * panelWidth * depth;
    const size_t length = size_t(panelWidth) * depth;
    for (int y = 0; y < panelHeight; ++y) {
        if (std::memcmp(picture.constScanLine(y) + offset, m_lastPicture.constScanLine(y) + offset, length) != 0)
            return false;
    }
    return true;
}

bool StripPictureSender::send(OVDevice *device, const QImage &picture)
{
    if (picture.isNull())
        return false;
    QMutexLocker sending(&m_sending);
    const bool whole = picture.width() >= panels * panelWidth && picture.height() >= panelHeight;
    QByteArray encoded[panels];
    QList<int> changed;
    for (int i = 0; i < panels; ++i) {
        if (whole && samePanel(picture, i))
            encoded[i] = m_lastPanels[i];
        else
            changed.append(i);
    }
    // All but the last changed panel go to the helpers; the sending thread encodes that one.
    QSemaphore done;
    for (qsizetype n = 0; n + 1 < changed.size(); ++n) {
        const int panel = changed.at(n);
        QByteArray *out = &encoded[panel];
        m_encoders.start([&picture, panel, whole, out, &done] {
            *out = encodePanel(picture, panel, whole);
            done.release();
        });
    }
    if (!changed.isEmpty())
        encoded[changed.last()] = encodePanel(picture, changed.last(), whole);
    done.acquire(int(changed.size()) - (changed.isEmpty() ? 0 : 1));
    m_lastEncoded = int(changed.size());

    const quint8 frame = nextFrame();
    for (const QByteArray &bytes : encoded) {
        if (bytes.isEmpty()) {
            qCWarning(lcDeviceView) << "Strip picture" << frame << "not sent: a panel could not be encoded";
            m_lastPicture = QImage();
            return false;
        }
    }
    if (whole) {
        m_lastPicture = picture;
        for (int i = 0; i < panels; ++i)
            m_lastPanels[i] = encoded[i];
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
