/*
 * Shows one LED's colour as a round swatch, keeps it through Utilities and sends it to the device.
 * Swatches of the same device share one packet, found by device pointer, so each send carries the
 * colours the other swatches have set so far. That shared table is guarded by packetLock(). The
 * device UUID and the serial number have to be set before the location, because setting the
 * location looks up the stored colour with them and sends it at once.
 */
#include "ovlightknolabel.h"

#include "devicecommandpacket.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QHash>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QRecursiveMutex>
#include <QStyleOption>

namespace {
// Ten bytes of command and three per LED: locations 0 to 17 fit, as 10 + 3 * 17 + 3 is exactly 64.
constexpr int kPacketSize = 64;

QRecursiveMutex &packetLock()
{
    // The lock is held while a packet is sent, and the handler for a destroyed device takes it
    // too. Being recursive, it lets a thread that already holds it enter again instead of blocking
    // itself.
    static QRecursiveMutex lock;
    return lock;
}

// One light packet per device, so one device's colours never travel to another.
QHash<const OVDevice *, QByteArray> &devicePackets()
{
    static QHash<const OVDevice *, QByteArray> packets;
    return packets;
}
}

OVLightKnoLabel::OVLightKnoLabel(OVDevice *device, QWidget *parent)
    : QWidget(parent)
    , m_device(device)
{
}

void OVLightKnoLabel::setDeviceUUID(const QString &deviceUUID)
{
    m_deviceUUID = deviceUUID;
}

void OVLightKnoLabel::setSerialNumber(const QString &serialNumber)
{
    m_serialNumber = serialNumber;
}

void OVLightKnoLabel::setLoaction(int location)
{
    m_location = location;
    const QColor color(Utilities::getLightColor(m_deviceUUID, m_serialNumber, m_location));
    showColor(color);
    sendDeviceLightChange(color);
}

void OVLightKnoLabel::setLightColor(const QColor &color)
{
    // An invalid colour changes neither the swatch, the device nor the stored setting.
    if (!color.isValid())
        return;
    showColor(color);
    sendDeviceLightChange(color);
    if (m_device)
        Utilities::setLightColor(m_deviceUUID, m_serialNumber, color.name(QColor::HexRgb), m_location);
}

void OVLightKnoLabel::sendDeviceLightChange(const QColor &color)
{
    QMutexLocker locker(&packetLock());
    if (!m_device)
        return;
    const OVDevice *device = m_device.data();
    auto found = devicePackets().find(device);
    if (found == devicePackets().end()) {
        found = devicePackets().insert(device, QByteArray(kPacketSize, '\0'));
        // The handler captures the pointer just as a key and not the swatch, so it still works
        // after the swatch is gone. Without it, a new device at the same address would inherit the
        // old one's colours.
        connect(m_device.data(), &QObject::destroyed, [device] {
            QMutexLocker locker(&packetLock());
            devicePackets().remove(device);
        });
    }
    QByteArray &packet = found.value();
    packet.replace(0, 10, DeviceCommandPacket::make("SETLB"));
    // Location 2 gives slot 16, so its red, green and blue go to bytes 16, 17 and 18.
    const int slot = 10 + 3 * m_location;
    // A negative location or one past the packet's end writes nothing, but the packet is still
    // sent.
    if (color.isValid() && m_location >= 0 && slot + 3 <= kPacketSize) {
        packet[slot] = char(color.red());
        packet[slot + 1] = char(color.green());
        packet[slot + 2] = char(color.blue());
    }
    ImageStruct record = ImageStruct::command(packet);
    record.flag = 0;
    record.value = -1;
    m_device->sendSingleData(record, false);
}

QColor OVLightKnoLabel::getbackgroundColor() const
{
    return QColor(Utilities::getLightColor(m_deviceUUID, m_serialNumber, m_location));
}

void OVLightKnoLabel::mousePressEvent(QMouseEvent *event)
{
    emit sigShowLightSettingWidget(this);
    event->accept();
}

void OVLightKnoLabel::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass with its own paintEvent has to draw its style sheet background
    // itself. The elliptical clip makes that rectangular background round.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, width(), height()));
    painter.setClipPath(clip);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void OVLightKnoLabel::showColor(const QColor &color)
{
    setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue()));
}
