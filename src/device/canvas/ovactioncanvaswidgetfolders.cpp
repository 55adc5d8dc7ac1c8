#include "canvaslog.h"
#include "ovactioncanvaswidget.h"

#include "ovactioncanvaslabel.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "peertext.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

// Plugin actions that open the profile their plugin ships, and the touch strip's secondary menus.

namespace {
// The profile folder named by a key's "ProfileUUID": one folder directly inside the plugin folder.
QString folderProfilePath(const QString &pluginFolder, const QString &profileUuid)
{
    if (profileUuid == "." || profileUuid == ".." || profileUuid.contains('/') || profileUuid.contains('\\')
        || QDir::isAbsolutePath(profileUuid))
        return QString();
    const QString inside = QFileInfo(pluginFolder).canonicalFilePath();
    const QString folder = QFileInfo(pluginFolder + "/" + profileUuid).canonicalFilePath();
    if (inside.isEmpty() || folder.isEmpty() || QFileInfo(folder).dir().canonicalPath() != inside)
        return QString();
    return folder;
}

// Gives every action of the manifest whose type is actionUUID the settings; false when the manifest
// cannot be read or written (then it is left as it was).
bool rewriteFolderManifest(const QString &path, const QString &actionUUID, const QJsonObject &settings)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll());
    in.close();
    if (!document.isObject())
        return false;
    QJsonObject manifest = document.object();
    QJsonObject actions = manifest.value("Actions").toObject();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        QJsonObject action = it.value().toObject();
        if (action.value("UUID").toString() == actionUUID) {
            action.insert("Settings", settings);
            it.value() = action;
        }
    }
    manifest.insert("Actions", actions);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(manifest).toJson(QJsonDocument::Indented));
    return out.commit();
}
}

void OVActionCanvasWidget::onSwitchToProfile(const QString &, const QString &, const QString &, const QString &) {}

void OVActionCanvasWidget::onSwitchFolderProfile(const QString &context, const QString &action, const QString &,
                                                 const QJsonObject &settings)
{
    const QString pluginFolder = OVPluginManager::instance()->findPluginPathByUUID(action);
    OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); });
    if (!key)
        return;
    const QString profileUuid = key->getSettings(-2).value("ProfileUUID").toString();
    if (profileUuid.isEmpty() || pluginFolder.isEmpty()) {
        if (OVPluginServer::instance()->admitsSenderLine())
            qCInfo(lcCanvas) << "onSwitchFolderProfile" << "profileName is empty ";
        return;
    }
    // The folder profile belongs to the sender's plugin, not to another one it names.
    if (!senderOwns(action, QString()))
        return;
    const QString folder = folderProfilePath(pluginFolder, profileUuid);
    if (folder.isEmpty()) {
        if (OVPluginServer::instance()->admitsSenderLine())
            qCWarning(lcCanvas) << "onSwitchFolderProfile" << "ProfileUUID is not a folder of the plugin:"
                                << PeerText::cut(profileUuid);
        return;
    }
    if (!rewriteFolderManifest(folder + "/manifest.json", action, settings))
        return;
    OVProfileManager::instance()->loadPluginFolderActionProfile(profileUuid, folder);
    emit key->doubleClickedFolderAction(key->getActionData(), true);
}

void OVActionCanvasWidget::onSwitchFromFolderProfile(const QString &context, const QString &, const QString &)
{
    if (OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); }))
        emit key->doubleClickedReturnAction(key->getActionData(), true);
}

void OVActionCanvasWidget::onTouchbarFolderProfile(const QString &context, const QString &, const QString &,
                                                   const QJsonArray &actions)
{
    if (OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); }))
        emit key->doubleClickedFolderTouchbarAction(actions, true);
}

void OVActionCanvasWidget::onTouchbarFromFolderProfile(const QString &context, const QString &, const QString &)
{
    if (OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); }))
        emit key->doubleClickedReturnTouchbarAction(key->getActionData(), true);
}

void OVActionCanvasWidget::onTouchbarEnterGatheringEvent(const QString &context, const QString &action, const QString &)
{
    OVActionCanvasLabel *key = firstKey([&](OVActionCanvasLabel *k) {
        return k->getContext() == context && k->getActionUUID() == action && senderOwns(k);
    });
    if (key)
        emit key->sigTouchbarEnterGatheringEvent(key);
}

void OVActionCanvasWidget::connectProfileSwitches(OVActionCanvasLabel *key)
{
    using K = OVActionCanvasLabel;
    using C = OVActionCanvasWidget;
    connect(key, qOverload<const QString &, const QString &, QString>(&K::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, QString>(&C::sigSwitchProfile));
    connect(key, qOverload<const QString &, const QString &, int, QString>(&K::sigSwitchProfile), this,
            qOverload<const QString &, const QString &, int, QString>(&C::sigSwitchProfile));
    connect(key, &K::sigSwitchToPreviousProfile, this, &C::sigSwitchToPreviousProfile);
    connect(key, &K::sigSwitchToNextProfile, this, &C::sigSwitchToNextProfile);
    connect(key, &K::sigSwitchToDefaultProfile, this, &C::sigSwitchToDefaultProfile);
}
