#include "ovdevicedisplaywidget.h"

#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovpluginmanager.h"

// Plugin events the view raises for many of its keys at once.

void OVDeviceDisplayWidget::willAppear(const QList<QString> &uuids)
{
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        const QString actionUUID = key->getActionUUID();
        if (!key->haveAction() || OVPluginManager::isPluginRemoved(m_modelIdentifier, actionUUID))
            continue;
        emit key->sigWillAppearForPrivatePluginAction(actionUUID, key->getContext(), key->getSettings(-2));
        if (uuids.contains(actionUUID)) {
            key->willAppear();
            key->titleParametersDidChange();
        } else {
            key->willAppearMultiActionItems(uuids);
            key->titleParametersDidChangeMultiActionItems(uuids);
        }
    }
}

void OVDeviceDisplayWidget::willDisappear()
{
    QList<OVActionCanvasLabel *> keys = m_keys;
    keysDisappear(keys);
}

void OVDeviceDisplayWidget::willDisappearLabels(QList<OVActionCanvasLabel *> &keys)
{
    OVActionTouchBarWidget *strip = getTouchBarWidget();
    if (!strip) {
        keysDisappear(keys);
        return;
    }
    QList<OVActionCanvasLabel *> withStrip = m_keys + strip->getListLable();
    keysDisappear(withStrip);
}

void OVDeviceDisplayWidget::keysDisappear(const QList<OVActionCanvasLabel *> &keys)
{
    for (OVActionCanvasLabel *key : keys) {
        if (!key->haveAction() || OVPluginManager::isPluginRemoved(m_modelIdentifier, key->getActionUUID()))
            continue;
        emit key->sigWillDisappearForPrivatePluginAction(key->getActionUUID(), key->getContext());
        key->willDisappear();
        key->willDisappearMultiActionItems({});
    }
}

void OVDeviceDisplayWidget::propertyInspectorDidAppear(const QString &context)
{
    if (OVActionCanvasLabel *key = keyWithInspector(context))
        key->propertyInspectorDidAppear();
}

void OVDeviceDisplayWidget::propertyInspectorDidDisappear(const QString &context)
{
    if (OVActionCanvasLabel *key = keyWithInspector(context))
        key->propertyInspectorDidDisappear();
}

OVActionCanvasLabel *OVDeviceDisplayWidget::keyWithInspector(const QString &context) const
{
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (key->haveAction() && key->getPropertyInspectorContext() == context)
            return key;
    }
    return nullptr;
}
