#include "viewkeyevents.h"

#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"
#include "utilities.h"
#include "viewkeys.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

ViewKeyEvents::ViewKeyEvents(OVDeviceDisplayWidget &view, ViewKeys &keys)
    : m_view(view)
    , m_keys(keys)
{
}

void ViewKeyEvents::keysDisappear(const QList<OVActionCanvasLabel *> &keys) const
{
    const QString model = m_view.getCurrentDeviceUUID();
    for (OVActionCanvasLabel *key : keys) {
        if (!key->haveAction() || OVPluginManager::isPluginRemoved(model, key->getActionUUID()))
            continue;
        emit key->sigWillDisappearForPrivatePluginAction(key->getActionUUID(), key->getContext());
        key->willDisappear();
        key->willDisappearMultiActionItems({});
    }
}

OVActionCanvasLabel *ViewKeyEvents::keyWithInspector(const QString &context) const
{
    for (OVActionCanvasLabel *key : m_keys.all()) {
        if (key->haveAction() && key->getPropertyInspectorContext() == context)
            return key;
    }
    return nullptr;
}

void ViewKeyEvents::willAppear(const QList<QString> &uuids)
{
    const QString model = m_view.getCurrentDeviceUUID();
    for (OVActionCanvasLabel *key : m_keys.all()) {
        const QString actionUUID = key->getActionUUID();
        if (!key->haveAction() || OVPluginManager::isPluginRemoved(model, actionUUID))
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

void ViewKeyEvents::willDisappear()
{
    const QList<OVActionCanvasLabel *> keys = m_keys.own();
    keysDisappear(keys);
}

void ViewKeyEvents::willDisappearLabels(const QList<OVActionCanvasLabel *> &keys)
{
    OVActionTouchBarWidget *strip = m_view.getTouchBarWidget();
    if (!strip) {
        keysDisappear(keys);
        return;
    }
    const QList<OVActionCanvasLabel *> withStrip = m_keys.own() + strip->getListLable();
    keysDisappear(withStrip);
}

void ViewKeyEvents::inspectorDidAppear(const QString &context)
{
    if (OVActionCanvasLabel *key = keyWithInspector(context))
        key->propertyInspectorDidAppear();
}

void ViewKeyEvents::inspectorDidDisappear(const QString &context)
{
    if (OVActionCanvasLabel *key = keyWithInspector(context))
        key->propertyInspectorDidDisappear();
}

QString ViewKeyEvents::findTooltip(const QString &filePath, const QString &actionUUID)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(actionUUID)
        .toObject()
        .value(QLatin1String("Tooltip"))
        .toString();
}

void ViewKeyEvents::updateTooltips()
{
    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    for (OVActionCanvasLabel *key : m_keys.all()) {
        const QString actionUUID = key->getActionData().UUID;
        const QString folder = OVPluginManager::instance()->findPluginPathByUUID(actionUUID);
        key->setToolTip(folder.isEmpty() ? QString()
                                         : findTooltip(Utilities::getTranslatedFilePath(edition, folder), actionUUID));
    }
}
