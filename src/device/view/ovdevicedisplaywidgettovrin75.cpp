#include "ovdevicedisplaywidget.h"

#include "devicecommandpacket.h"
#include "viewcardstrip.h"

#include <QDateTime>

// The keyboard with three touch screens and the screens that report touch coordinates: the work is
// the card-strip part's; the keyboard's clock.

namespace {
constexpr int timePacketSize = 129;

QByteArray timePacket()
{
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray packet = DeviceCommandPacket::make("RTCT", timePacketSize);
    const int year = now.date().year();
    packet[10] = char((year >> 8) & 0xFF);
    packet[11] = char(year & 0xFF);
    packet[12] = char(now.date().month());
    packet[13] = char(now.date().day());
    packet[14] = char(now.time().hour());
    packet[15] = char(now.time().minute());
    packet[16] = char(now.time().second());
    return packet;
}
}

ViewCardStrip &OVDeviceDisplayWidget::cardStrip() { return *m_cardStrip; }

KeyboardAreaView *OVDeviceDisplayWidget::getTovrin75ShowWidget() const { return m_cardStrip->keyboardView(); }

Tovrin75ShowWidget *OVDeviceDisplayWidget::getCardStripView() const { return m_cardStrip->cardStrip(); }

void OVDeviceDisplayWidget::sendClockUpdate() { sendKeyboardCommand(timePacket(), true); }

bool OVDeviceDisplayWidget::hasHeader_VizezoV3(const QByteArray &data, int maxBytes)
{
    return ViewCardStrip::hasCoordinateHeader(data, maxBytes);
}

bool OVDeviceDisplayWidget::isInside_VizezoV3(const QByteArray &data) { return ViewCardStrip::isInsideCorner(data); }

bool OVDeviceDisplayWidget::isVizezoV3_left() { return ViewCardStrip::isTurnedLeft(); }
