#include "ovdevicedisplaywidget.h"

#include "viewtouchstrip.h"

// The touch strip of the Yabbet Pro models: the work is the touch-strip part's.

ViewTouchStrip &OVDeviceDisplayWidget::touchStrip() { return *m_touchStrip; }

OVActionTouchBarWidget *OVDeviceDisplayWidget::getTouchBarWidget() const { return m_touchStrip->strip(); }

void OVDeviceDisplayWidget::setSwitchLeftRightWidgetHidden(bool hidden) { m_touchStrip->setPageSwitcherHidden(hidden); }

void OVDeviceDisplayWidget::scheduleYabbetProTouchBarImageSend() { m_touchStrip->scheduleSend(); }

void OVDeviceDisplayWidget::sendYabbetProTouchBarImageNow() { m_touchStrip->sendNow(); }

void OVDeviceDisplayWidget::changeYabbetProTouchbarMode(bool on) { m_touchStrip->changeMode(on); }

void OVDeviceDisplayWidget::sendClearTouchData(OVDevice *device) { ViewTouchStrip::sendClear(device); }
