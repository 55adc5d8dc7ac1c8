#include "ovdevicedisplaywidget.h"

#include "viewkeyevents.h"

// Key tooltips: the description of each key's action in its plugin's translation file (viewkeyevents.h).

QString OVDeviceDisplayWidget::findTooltip(const QString &filePath, const QString &actionUUID)
{
    return ViewKeyEvents::findTooltip(filePath, actionUUID);
}

void OVDeviceDisplayWidget::UpDateLabelShowTipToolTitle() { m_keyEvents->updateTooltips(); }
