/*
 * Brings a newly registered plugin or property inspector up to date with what happened before it
 * connected. A plugin first hears of the open devices and then has its keys announced through the
 * views, in that order, so a key's device is known by the time the key appears. An inspector gets
 * the settings of its key in the current view and the monitored applications that already run.
 */
#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "utilities.h"
#include "utilitiesmac.h"

#include <QFileInfo>
#include <QJsonArray>

// Plugins and property inspectors registering: what they are told about devices and keys.

void OVActionCanvasWidget::onRegisterPlugin(const QString &pluginUuid)
{
    if (pluginUuid.isEmpty())
        return;
    OVPluginServer *server = OVPluginServer::instance();
    for (const auto &view : m_views) {
        if (!view)
            continue;
        const QPointer<OVDevice> device = view->getCurrentDevice();
        // Views can outlast an open connection; a device that is not open is not announced as
        // connected.
        if (!device || !device->isHidDeviceOpen())
            continue;
        const QString model = device->getCurrentDeviceUUID();
        server->deviceDidConnect(pluginUuid, model, OVCoreConfiguration::getDeviceInfoName(model),
                                 view->getCurrentDeviceSerialNumber());
    }
    for (const auto &lamp : m_lamps) {
        if (lamp && lamp->isHidDeviceOpen())
            server->deviceDidConnect(pluginUuid, lamp->getVendorId(), lamp->getProductId(), lamp->getSerialNumber());
    }

    const QString folder = OVPluginManager::instance()->getPluginCode(pluginUuid).pluginPath;
    // The devices have been announced by now, so a plugin without a folder or a list of actions
    // misses just the key announcements.
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        return;
    const QJsonArray actions = Utilities::getManifestJsonData(folder).value("Actions").toArray();
    if (actions.isEmpty())
        return;
    QList<QString> uuids;
    for (const QJsonValue &action : actions)
        uuids.append(action.toObject().value("UUID").toString());
    // Covers all views, not just the current one, and leaves it to each to pick its keys by these
    // action ids.
    for (const auto &view : m_views) {
        if (view)
            view->willAppear(uuids);
    }
}

void OVActionCanvasWidget::onRegisterPropertyInspector(const QString &inspectorUuid)
{
    if (inspectorUuid.isEmpty() || !m_currentView)
        return;
    // The view is told first, before its keys are compared with the inspector's id below.
    m_currentView->propertyInspectorDidAppear(inspectorUuid);
    for (OVActionCanvasLabel *key : m_currentView->getActionCanvasLabelList()) {
        if (!key->haveAction() || key->getPropertyInspectorContext() != inspectorUuid)
            continue;
        const QString actionUUID = key->getActionUUID();
        OVPluginServer::instance()->didReceiveSettings(
            inspectorUuid, actionUUID, key->getContext(), key->getCurrentDeviceUUID(), key->getSettings(-2),
            key->getColumn(), key->getRow(), key->getState(-2), key->isInMultiAction(), key->getController(),
            key->getThisSerialNumber());
        // These applications were started before the inspector registered, so their launch is
        // reported now.
        for (const QString &application : OVPluginManager::instance()->getApplicationToMonitorByActionUUID(actionUUID)) {
            if (!application.isEmpty() && UtilitiesMac::applicationIsLaunched(application))
                OVPluginServer::instance()->applicationDidLaunch(inspectorUuid, application);
        }
        // One inspector serves one key, so the search ends at the first match.
        return;
    }
}

void OVActionCanvasWidget::onPropertyInspectorDidDisappear(const QString &inspectorUuid)
{
    if (!inspectorUuid.isEmpty() && m_currentView)
        m_currentView->propertyInspectorDidDisappear(inspectorUuid);
}

// Goes through the keys of all views, not just the current one. Keys that are not in the clicked
// style are left alone and send no signal.
void OVActionCanvasWidget::ClearActionCanvasLabelClickState_coercive()
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        if (!key->isOnClickStyles())
            continue;
        key->changeToReleaseStyles();
        emit key->sigShowSelectActionTipsWidget();
    }
}
