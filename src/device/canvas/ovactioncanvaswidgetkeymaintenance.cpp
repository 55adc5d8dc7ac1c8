#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"

#include <QDir>
#include <QFile>

// Keys of several views at once: re-checked after a plugin came or went, recomposed after a profile switch.

namespace {
QString nativePath(const QString &path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }
}

void OVActionCanvasWidget::isPluginHaveBeenDeleted(const QString &deviceUUID, const QString &pluginName,
                                                   const QString &pluginDir)
{
    if (m_currentView)
        m_currentView->resetActionCanvasLabelClickState();
    // With a model: the keys of every view of that model.
    QList<OVActionCanvasLabel *> keys;
    for (const auto &view : std::as_const(m_views)) {
        if (view && (deviceUUID.isEmpty() || view->getCurrentDeviceUUID() == deviceUUID))
            keys.append(view->getActionCanvasLabelList());
    }
    if (pluginName.isEmpty() || pluginDir.isEmpty()) {
        for (OVActionCanvasLabel *key : std::as_const(keys))
            key->updateThisPixmap();
        return;
    }
    const QString folderName =
        pluginName.endsWith(QLatin1String(".ovPlugin")) ? pluginName : pluginName + QStringLiteral(".ovPlugin");
    const QString folder = nativePath(pluginDir + "/" + folderName);
    OVPluginManager *manager = OVPluginManager::instance();
    for (OVActionCanvasLabel *key : std::as_const(keys)) {
        const QString actionUUID = key->getActionData().UUID;
        if (actionUUID.isEmpty() || nativePath(manager->findPluginPathByUUID(actionUUID)) != folder)
            continue;
        // A plugin is present for a key exactly when the key may run its action.
        const bool removed =
            !QFile::exists(folder) || OVPluginManager::isPluginRemoved(key->getCurrentDeviceUUID(), actionUUID);
        key->thePluginHaveBeenRemoved(removed, true);
    }
}

void OVActionCanvasWidget::disableSendImage()
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel())
        key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
}

void OVActionCanvasWidget::enableSendImage()
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel())
        key->setSendImageState(OVActionCanvasLabel::SendToDevice);
}
