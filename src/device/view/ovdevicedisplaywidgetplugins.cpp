#include "ovdevicedisplaywidget.h"

#include "viewkeyevents.h"

// Plugin events the view raises for many of its keys at once (viewkeyevents.h).

void OVDeviceDisplayWidget::willAppear(const QList<QString> &uuids) { m_keyEvents->willAppear(uuids); }
void OVDeviceDisplayWidget::willDisappear() { m_keyEvents->willDisappear(); }

void OVDeviceDisplayWidget::willDisappearLabels(QList<OVActionCanvasLabel *> &keys)
{
    m_keyEvents->willDisappearLabels(keys);
}

void OVDeviceDisplayWidget::propertyInspectorDidAppear(const QString &context)
{
    m_keyEvents->inspectorDidAppear(context);
}

void OVDeviceDisplayWidget::propertyInspectorDidDisappear(const QString &context)
{
    m_keyEvents->inspectorDidDisappear(context);
}
