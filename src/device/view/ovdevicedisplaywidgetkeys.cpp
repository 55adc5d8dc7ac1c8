#include "ovdevicedisplaywidget.h"

#include "viewdisplay.h"
#include "viewkeyload.h"
#include "viewkeys.h"

// The keys of a view (viewkeys.h), filled from a profile page (viewkeyload.h), sent to the device (viewdisplay.h).

QList<OVActionCanvasLabel *> OVDeviceDisplayWidget::getActionCanvasLabelList() const { return m_keys->all(); }
QList<OVActionCanvasLabel *> &OVDeviceDisplayWidget::getActionCanvasLabelListRef() { return m_keys->own(); }
bool OVDeviceDisplayWidget::getcurrLabel(OVActionCanvasLabel *key) const { return m_keys->isAmongFirstAnimated(key); }
int OVDeviceDisplayWidget::getcurrMotionGraphNumber() const { return m_keys->animatedCount(); }

void OVDeviceDisplayWidget::updateActionData(const ProfileData &profile, bool refresh,
                                             QList<OVActionCanvasLabel *> *keys)
{
    m_keyLoad->load(profile, refresh, keys);
}

void OVDeviceDisplayWidget::updateLabelShow() { m_keys->recompose(); }
bool OVDeviceDisplayWidget::sendKeyImages() { return m_display->sendKeyImages(); }
void OVDeviceDisplayWidget::restoreActionCanvasLabelKeydownState() { m_keys->forgetPresses(); }
