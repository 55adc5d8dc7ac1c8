/*
 * Sends the light strip command straight to the device and keeps a bounded list of commands for
 * the web page without duplicates.
 */
#include "ovdevicedisplaywidget.h"

#include "devicecommandpacket.h"
#include "imagestruct.h"
#include "ovdevice.h"

namespace {
constexpr int lightStripPacketSize = 128;
constexpr int lightStripValuesOffset = 10;
}

void OVDeviceDisplayWidget::addLampControlCommand_SETLB(const QList<unsigned char> &values)
{
    if (!m_currentDevice || !m_currentDevice->isHidDeviceOpen())
        return;
    QByteArray packet = DeviceCommandPacket::make("SETLB", lightStripPacketSize);
    // Values start at byte 10, so at most 118 fit in the 128 bytes; index 117 lands in byte 127
    // and later ones are dropped.
    for (int i = 0; i < values.size() && lightStripValuesOffset + i < lightStripPacketSize; ++i)
        packet[lightStripValuesOffset + i] = char(values.at(i));
    ImageStruct record = ImageStruct::command(packet);
    m_currentDevice->sendSingleData(record, false);
}

bool OVDeviceDisplayWidget::addWebRequiredCommand(const QByteArray &command)
{
    // A command already listed counts as success even when the list is full; false means only that
    // a new one found no room.
    if (m_webRequiredCommands.contains(command))
        return true;
    if (m_webRequiredCommands.size() >= maxWebRequiredCommands)
        return false;
    m_webRequiredCommands.append(command);
    return true;
}

QList<QByteArray> OVDeviceDisplayWidget::webRequiredCommands() const { return m_webRequiredCommands; }
