/*
 * Finds the key that a command names by its context and decides whether the command's sender may
 * act on it. The other slots pass their own conditions to firstKey and add senderOwns to them. The
 * sender is read from the plugin server at the time of the check, so these checks belong inside
 * the handling of the command.
 */
#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"

#include <QDir>

// The key a plugin command is about, and whether the command's sender owns it.

namespace {
// Makes spellings of one folder equal: "plugins/a/../b/" becomes "plugins/b".
QString comparablePath(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}
}

// Keys without an action are passed over before the condition is asked.
OVActionCanvasLabel *OVActionCanvasWidget::firstKey(const std::function<bool(OVActionCanvasLabel *)> &matches) const
{
    for (OVActionCanvasLabel *key : getAllActionCanvasLabel()) {
        if (key->haveAction() && matches(key))
            return key;
    }
    return nullptr;
}

OVActionCanvasLabel *OVActionCanvasWidget::keyOrInspectorKey(const QString &context) const
{
    return firstKey([&](OVActionCanvasLabel *k) {
        return (k->getContext() == context || k->getPropertyInspectorContext() == context) && senderOwns(k);
    });
}

// Commands that did not come over a connection pass. An inspector owns just the key with its
// context; a plugin owns the keys whose action lies in its own folder, and an unknown folder on
// either side means no.
bool OVActionCanvasWidget::senderOwns(const QString &actionUUID, const QString &inspectorContext)
{
    const OVPluginServer::CommandSender sender = OVPluginServer::instance()->commandSender();
    if (!sender.fromConnection)
        return true;
    if (sender.uuid.isEmpty())
        return false;
    if (sender.inspector)
        return sender.uuid == inspectorContext;
    const QString folder = OVPluginManager::instance()->findPluginPathByUUID(actionUUID);
    // The same text is the same folder without cleaning either.
    return !folder.isEmpty() && !sender.pluginFolder.isEmpty()
           && (folder == sender.pluginFolder || comparablePath(folder) == comparablePath(sender.pluginFolder));
}

bool OVActionCanvasWidget::senderOwns(OVActionCanvasLabel *key)
{
    return senderOwns(key->getActionUUID(), key->getPropertyInspectorContext());
}

// An inspector is refused even if its id equals the plugin's.
bool OVActionCanvasWidget::senderIs(const QString &pluginUuid)
{
    const OVPluginServer::CommandSender sender = OVPluginServer::instance()->commandSender();
    return !sender.fromConnection || (!sender.inspector && sender.uuid == pluginUuid);
}
