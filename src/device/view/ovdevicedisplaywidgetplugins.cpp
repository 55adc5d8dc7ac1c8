#include "ovdevicedisplaywidget.h"

#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovpluginmanager.h"

// Plugin events the view raises for many of its keys at once.

namespace {
// The plugin events of keys that leave the device.
void keysDisappear(const QList<OVActionCanvasLabel *> &keys, const QString &model)
{
    for (OVActionCanvasLabel *key : keys) {
        if (!key->haveAction() || OVPluginManager::isPluginRemoved(model, key->getActionUUID()))
            continue;
        emit key->sigWillDisappearForPrivatePluginAction(key->getActionUUID(), key->getContext());
        key->willDisappear();
        key->willDisappearMultiActionItems({});
    }
}

OVActionCanvasLabel *keyWithInspector(const QList<OVActionCanvasLabel *> &keys, const QString &context)
{
    for (OVActionCanvasLabel *key : keys) {
        if (key->haveAction() && key->getPropertyInspectorContext() == context)
            return key;
    }
    return nullptr;
}
}

// Appearance of the actions of a registering plugin; the inspector of the first key with that
// inspector context.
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
    keysDisappear(keys, m_modelIdentifier);
}

// willDisappear for the keys given; while the view has its touch strip, for its own keys and the
// strip's items instead.
void OVDeviceDisplayWidget::willDisappearLabels(QList<OVActionCanvasLabel *> &keys)
{
    OVActionTouchBarWidget *strip = getTouchBarWidget();
    if (!strip) {
        keysDisappear(keys, m_modelIdentifier);
        return;
    }
    QList<OVActionCanvasLabel *> withStrip = m_keys + strip->getListLable();
    keysDisappear(withStrip, m_modelIdentifier);
}

void OVDeviceDisplayWidget::propertyInspectorDidAppear(const QString &context)
{
    if (OVActionCanvasLabel *key = keyWithInspector(getActionCanvasLabelList(), context))
        key->propertyInspectorDidAppear();
}

void OVDeviceDisplayWidget::propertyInspectorDidDisappear(const QString &context)
{
    if (OVActionCanvasLabel *key = keyWithInspector(getActionCanvasLabelList(), context))
        key->propertyInspectorDidDisappear();
}
