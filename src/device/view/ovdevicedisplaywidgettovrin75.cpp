#include "ovdevicedisplaywidget.h"

#include "viewcardstrip.h"

// The keyboard with three touch screens and the screens that report touch coordinates: the work is
// the card-strip part's.

ViewCardStrip &OVDeviceDisplayWidget::cardStrip() { return *m_cardStrip; }

KeyboardAreaView *OVDeviceDisplayWidget::getTovrin75ShowWidget() const { return m_cardStrip->keyboardView(); }

Tovrin75ShowWidget *OVDeviceDisplayWidget::getCardStripView() const { return m_cardStrip->cardStrip(); }

bool OVDeviceDisplayWidget::hasHeader_VizezoV3(const QByteArray &data, int maxBytes)
{
    return ViewCardStrip::hasCoordinateHeader(data, maxBytes);
}

bool OVDeviceDisplayWidget::isInside_VizezoV3(const QByteArray &data) { return ViewCardStrip::isInsideCorner(data); }

bool OVDeviceDisplayWidget::isVizezoV3_left() { return ViewCardStrip::isTurnedLeft(); }
