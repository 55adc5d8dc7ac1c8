/*
 * Answers requests for settings and passes changes on to the other side. A context may belong to a
 * key, to its inspector or, for global settings, to a plugin as a whole; keys are tried first.
 * When one side of a key writes, the other side is told and the writer gets no echo. Global
 * settings are shared by all keys of a plugin, because the plugin's folder name is their storage
 * key.
 */
#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovglobalsettingsmanager.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profilepaths.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

// Settings of keys and global settings of plugins, read and written by plugins and their inspectors.

namespace {
// Callers pass an empty target when the key's plugin, rather than its inspector, is to hear.
void sendSettings(const QString &target, OVActionCanvasLabel *key)
{
    OVPluginServer::instance()->didReceiveSettings(
        target, key->getActionUUID(), key->getContext(), key->getCurrentDeviceUUID(), key->getSettings(-2),
        key->getColumn(), key->getRow(), key->getState(-2), key->isInMultiAction(), key->getController(),
        key->getThisSerialNumber());
}

// Global settings of a plugin are stored under its folder name.
QString folderNameOf(const QString &folder)
{
    // Cleaning drops a trailing slash, without which fileName() would be empty:
    // "plugins/foo.ovPlugin/" gives "foo.ovPlugin".
    return QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(folder))).fileName();
}

// Accepts both stored forms, JSON text and a map. A missing entry or unreadable text gives an
// empty object.
QJsonObject readGlobalSettings(const QString &folderName)
{
    const QVariant value = OVGlobalSettingsManager::readData(folderName);
    if (value.typeId() == QMetaType::QString)
        return QJsonDocument::fromJson(value.toString().toUtf8()).object();
    return QJsonObject::fromVariantMap(value.toMap());
}

void writeGlobalSettings(const QString &folderName, const QJsonObject &settings)
{
    // Empty settings are stored as an empty text, which readGlobalSettings turns back into an
    // empty object.
    OVGlobalSettingsManager::writeData(folderName, settings.isEmpty() ? QVariant(QString()) : QVariant(settings.toVariantMap()));
}
}

void OVActionCanvasWidget::onGetSettings(const QString &context)
{
    if (context.isEmpty())
        return;
    OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) {
        return (k->getPropertyInspectorContext() == context || k->getContext() == context) && senderOwns(k);
    });
    if (!key)
        return;
    // What the plugin is told is on disk: settings still held back for the key's page go first.
    if (!key->getCurrentProfilePath().isEmpty())
        OVProfileManager::instance()->flushManifests(ProfilePaths::manifestPathOf(key->getCurrentProfilePath()));
    // The answer goes to whichever side asked: the inspector under its own context, otherwise the
    // plugin.
    sendSettings(key->getPropertyInspectorContext() == context ? context : QString(), key);
}

void OVActionCanvasWidget::onSetSettings(const QString &context, const QJsonObject &settings)
{
    if (context.isEmpty())
        return;
    OVActionCanvasLabel *key = keyOrInspectorKey(context);
    if (!key)
        return;
    key->setSettings(settings);
    // If the inspector wrote, the plugin is told. If the plugin wrote, the inspector is told,
    // provided the key has one.
    const QString inspector = key->getPropertyInspectorContext();
    if (inspector == context)
        sendSettings(QString(), key);
    else if (!inspector.isEmpty())
        sendSettings(inspector, key);
}

// Matches the key's own context only, so an inspector's context finds nothing here, and neither
// side is notified of the change.
void OVActionCanvasWidget::onSetPrivatePluginActionSettings(const QString &context, const QJsonObject &settings)
{
    if (context.isEmpty())
        return;
    if (OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context; }))
        key->setSettings(settings);
}

void OVActionCanvasWidget::onGetGlobalSettings(const QString &context)
{
    if (context.isEmpty())
        return;
    OVPluginServer *server = OVPluginServer::instance();
    OVPluginManager *manager = OVPluginManager::instance();
    OVActionCanvasLabel *key = keyOrInspectorKey(context);
    if (key) {
        const QString folder = manager->findPluginPathByUUID(key->getActionUUID());
        const QJsonObject settings = readGlobalSettings(folderNameOf(folder));
        if (key->getContext() == context) {
            // The key knows only its action, so the plugin's id is looked up by folder. An empty
            // fileName means the manager has no entry for it.
            const PluginCode entry = manager->getPluginCode(QString(), folder);
            if (!entry.fileName.isEmpty())
                server->didReceiveGlobalSettings(entry.pluginUUID, settings);
            // A request made under the key's context also updates its inspector; one made by the
            // inspector is answered to the inspector alone.
            if (!key->getPropertyInspectorContext().isEmpty())
                server->didReceiveGlobalSettings(key->getPropertyInspectorContext(), settings);
        } else {
            server->didReceiveGlobalSettings(context, settings);
        }
        return;
    }
    // No key matched, so the context has to be the id of the plugin that sent the command.
    if (!senderIs(context))
        return;
    const PluginCode entry = manager->getPluginCode(context);
    if (!entry.fileName.isEmpty())
        server->didReceiveGlobalSettings(context, readGlobalSettings(entry.fileName));
}

void OVActionCanvasWidget::onSetGlobalSettings(const QString &context, const QJsonObject &settings)
{
    if (context.isEmpty())
        return;
    OVPluginServer *server = OVPluginServer::instance();
    OVPluginManager *manager = OVPluginManager::instance();
    OVActionCanvasLabel *key = keyOrInspectorKey(context);
    if (key) {
        const QString folder = manager->findPluginPathByUUID(key->getActionUUID());
        // Stored before anyone is notified, so a receiver that reads the settings back at once
        // gets the new ones.
        writeGlobalSettings(folderNameOf(folder), settings);
        const QString inspector = key->getPropertyInspectorContext();
        if (inspector == context)
            server->didReceiveGlobalSettings(manager->getPluginCode(QString(), folder).pluginUUID, settings);
        else if (!inspector.isEmpty())
            server->didReceiveGlobalSettings(inspector, settings);
        return;
    }
    // As when reading, a context without a key is accepted only from the plugin it names.
    if (!senderIs(context))
        return;
    const PluginCode entry = manager->getPluginCode(context);
    if (entry.fileName.isEmpty())
        return;
    writeGlobalSettings(entry.fileName, settings);
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(entry.pluginPath));
    // The plugin wrote under its own id, so no key is known. The first key from the same folder
    // that has an inspector is found, and that inspector is told.
    OVActionCanvasLabel *open = firstKey([&](OVActionCanvasLabel *k) {
        return !k->getPluginFilePath().isEmpty() && QDir::cleanPath(QDir::fromNativeSeparators(k->getPluginFilePath())) == folder
               && !k->getPropertyInspectorContext().isEmpty();
    });
    if (open)
        server->didReceiveGlobalSettings(open->getPropertyInspectorContext(), settings);
}
