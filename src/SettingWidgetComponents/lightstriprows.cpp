/*
 * Small helpers that the light-strip rows call to build their widgets, to decide on visibility and
 * to send. Each takes the device as a plain pointer and keeps no state but the lock in send().
 */
#include "lightstriprows.h"

#include "devicecommandpacket.h"
#include "ovdevice.h"
#include "showstrategy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRecursiveMutex>

namespace LightStripRows {

QHBoxLayout *rowLayout(QWidget *row)
{
    // The layout installs itself on the row, which then owns it, so call this once per widget.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QLabel *rowLabel(QWidget *row, const QString &text, Qt::Alignment horizontal)
{
    auto *label = new QLabel(text, row);
    label->setAlignment(horizontal | Qt::AlignVCenter);
    label->setFixedHeight(30);
    return label;
}

bool isOpen(OVDevice *device)
{
    // Looks only at the pointer and the open state; callers check the model themselves.
    return device && device->isHidDeviceOpen();
}

bool shows(OVDevice *device, bool listed)
{
    return device && listed && ShowStrategy::shouldShowByFirmwareVersion_PlaskirPlonda(device);
}

void send(OVDevice *device, const QByteArray &packet)
{
    static QRecursiveMutex lock;
    QMutexLocker locker(&lock);
    DeviceCommandPacket::send(device, packet);
}

}
