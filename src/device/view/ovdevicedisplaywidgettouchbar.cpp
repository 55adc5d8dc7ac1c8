#include "ovdevicedisplaywidget.h"

#include "viewtouchstrip.h"

// The touch strip of the Yabbet Pro models: the work is the touch-strip part's.

OVActionTouchBarWidget *OVDeviceDisplayWidget::getTouchBarWidget() const { return m_touchStrip->strip(); }

void OVDeviceDisplayWidget::setTouchBarWidget(OVActionTouchBarWidget *strip) { m_touchStrip->setStrip(strip); }

void OVDeviceDisplayWidget::setKnobModeGroup(QButtonGroup *group) { m_touchStrip->setKnobModeGroup(group); }

QButtonGroup *OVDeviceDisplayWidget::getKnobModeGroup() const { return m_touchStrip->knobModeGroup(); }

void OVDeviceDisplayWidget::setPageSwitcher(QWidget *switcher) { m_touchStrip->setPageSwitcher(switcher); }

void OVDeviceDisplayWidget::setSwitchLeftRightWidgetHidden(bool hidden) { m_touchStrip->setPageSwitcherHidden(hidden); }

void OVDeviceDisplayWidget::scheduleYabbetProTouchBarImageSend() { m_touchStrip->scheduleSend(); }

void OVDeviceDisplayWidget::sendYabbetProTouchBarImageNow() { m_touchStrip->sendNow(); }

void OVDeviceDisplayWidget::changeYabbetProTouchbarMode(bool on) { m_touchStrip->changeMode(on); }

void OVDeviceDisplayWidget::sendClearTouchData(OVDevice *device) { ViewTouchStrip::sendClear(device); }
