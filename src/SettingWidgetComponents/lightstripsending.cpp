/*
 * Null-tolerant device checks and a serialized send, without any widget code.
 */
#include "lightstripsending.h"

#include "devicecommandpacket.h"
#include "ovdevice.h"
#include "showstrategy.h"

#include <QRecursiveMutex>

namespace LightStripSending {

bool isOpen(OVDevice *device)
{
    return device && device->isHidDeviceOpen();
}

bool shows(OVDevice *device, bool listed)
{
    return device && listed && ShowStrategy::shouldShowByFirmwareVersion_PlaskirPlonda(device);
}

void send(OVDevice *device, const QByteArray &packet)
{
    // Shared by all callers of this function and by no other sender; being recursive, it can be
    // taken again by the thread that holds it.
    static QRecursiveMutex lock;
    QMutexLocker locker(&lock);
    DeviceCommandPacket::send(device, packet);
}

}
