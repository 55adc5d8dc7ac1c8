/*
 * Relays messages between the two ends of a selected key and sweeps over all keys when plugins
 * need to hear of them or have loaded. Both relay slots pick a single key through firstKey, which
 * must be in its clicked style and belong to the sender; they differ in whose context names the
 * key. A message that matches no key is dropped.
 */
#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

// Messages between a selected key's plugin and its inspector; keys announced again or told their
// plugin is back.

namespace {
// The message with the key's action type as its "action".
QString stamped(const QString &message, OVActionCanvasLabel *key)
{
    // Text that is not a JSON object parses to an empty one, so the receiver then gets just the
    // action field.
    QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    // Replaces an "action" the sender may have put in, so the receiver sees the key's real one.
    object.insert("action", key->getActionUUID());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
}

// The context is the key's own here; in onSendToPlugin it is the inspector's.
void OVActionCanvasWidget::onSendToPropertyInspector(const QString &context, const QString &message, const QString &)
{
    OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) {
        return k->isOnClickStyles() && k->getContext() == context && senderOwns(k);
    });
    if (key)
        key->sendToPropertyInspector(stamped(message, key));
}

void OVActionCanvasWidget::onSendToPlugin(const QString &context, const QString &message, const QString &,
                                          const QJsonObject &)
{
    OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) {
        return k->isOnClickStyles() && k->getPropertyInspectorContext() == context && senderOwns(k);
    });
    if (key)
        key->sendToPlugin(stamped(message, key));
}

void OVActionCanvasWidget::privatePluginActionWillAppear()
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        if (!key->haveAction() || OVPluginManager::isPluginRemoved(key->getCurrentDeviceUUID(), key->getActionUUID()))
            continue;
        emit key->sigWillAppearForPrivatePluginAction(key->getActionUUID(), key->getContext(), key->getSettings(-2));
    }
}

void OVActionCanvasWidget::onPluginLoaded(const QString &folderName, const QString &parentFolder)
{
    if (folderName.isEmpty() || parentFolder.isEmpty())
        return;
    // Paths are compared as text with only the separators adjusted, so parentFolder must be
    // spelled as the manager spells it, without a trailing slash.
    const QString folder = QDir::toNativeSeparators(parentFolder + "/" + folderName);
    OVPluginManager *manager = OVPluginManager::instance();
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        const QString actionUUID = key->getActionData().UUID;
        if (actionUUID.isEmpty())
            continue;
        // A matching path is not enough: the folder must exist on disk and the plugin must not
        // count as removed for this key's device model.
        if (QDir::toNativeSeparators(manager->findPluginPathByUUID(actionUUID)) == folder && QFileInfo::exists(folder)
            && !OVPluginManager::isPluginRemoved(key->getCurrentDeviceUUID(), actionUUID))
            key->thePluginHaveBeenRemoved(false, false);
    }
}
