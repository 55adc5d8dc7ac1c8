// Device backgrounds painted by plugins, screen-saver registrations and the lock-screen events.
#include "ovpluginserver.h"
#include "pluginlog.h"

#include "ovpluginmanager.h"
#include "socketstate.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

namespace {
constexpr int takeoverSettleMs = 540;
constexpr int stopSettleMs = 200;
// One flag for the whole process: a takeover of one plugin's background by another is settling.
bool backgroundTakeoverPending = false;
}

bool OVPluginServer::appendBackgroundDeviceSocket(const QString &actionUUID, const QString &modelId,
                                                  const QString &serialNumber)
{
    if (OVPluginManager::isInstancePointerRelease())
        return false;
    const QPointer<QWebSocket> socket = pluginSocketForAction(actionUUID);
    if (!SocketState::isReachable(socket))
        return false;
    backgroundDeviceSockets.insert(deviceId(modelId, serialNumber), socket);
    return true;
}

void OVPluginServer::stopBackGround(const QString &modelId, const QString &serialNumber, const QString &source)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    const QString device = deviceId(modelId, serialNumber);
    const QJsonObject message{{"event", "stopBackground"}, {"device", device}, {"source", source}};
    for (auto it = backgroundDeviceSockets.cbegin(); it != backgroundDeviceSockets.cend(); ++it) {
        if (!SocketState::isReachable(it.value()))
            continue;
        sendJson(it.value(), message);
        qCInfo(lcPlugin) << "stopBackGround" << modelId << device << it.value().data();
    }
    const QPointer<QWebSocket> owner = backgroundDeviceSockets.value(device);
    if (owner)
        stoppedBackgroundSockets.append(owner);
    backgroundDeviceSockets.insert(device, nullptr);
    qCInfo(lcPlugin) << "stopBackGround" << modelId << device << owner.data();
}

void OVPluginServer::stopBackGroundScreenSaver(const QString &modelId, const QString &serialNumber,
                                               const QString &source)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    const QString device = deviceId(modelId, serialNumber);
    sendJson(screenSaverRegistrations.value(device).socket,
             QJsonObject{{"event", "stopBackground"}, {"device", device}, {"source", source}});
}

void OVPluginServer::stopWebSocketBackGround(const QString &device, QPointer<QWebSocket> socket)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    sendJson(socket, QJsonObject{{"event", "stopBackground"}, {"device", device}});
}

void OVPluginServer::lockScreen(const QString &modelId, const QString &serialNumber)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    sendToBackgroundSockets(QJsonObject{{"event", "lockScreen"}, {"device", deviceId(modelId, serialNumber)}});
}

void OVPluginServer::unLockScreen(const QString &modelId, const QString &serialNumber)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    sendToBackgroundSockets(QJsonObject{{"event", "unLockScreen"}, {"device", deviceId(modelId, serialNumber)}});
}

void OVPluginServer::unRegistrationScreenSaverEvent(const QString &device)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    const ScreenSaverRegistration registration = screenSaverRegistrations.value(device);
    sendJson(registration.socket, QJsonObject{{"event", "unRegistrationScreenSaverEvent"},
                                              {"device", device},
                                              {"context", registration.context},
                                              {"action", registration.action}});
}

void OVPluginServer::unRegistrationScreenSaverEvent(const QString &modelId, const QString &serialNumber)
{
    unRegistrationScreenSaverEvent(deviceId(modelId, serialNumber));
}

void OVPluginServer::onSetBackground(const QPointer<QWebSocket> &socket, const QString &device,
                                     const QString &image, bool clearIcon)
{
    if (!backgroundSockets.contains(socket))
        backgroundSockets.append(socket);
    if ((releasedBackgroundSocket && releasedBackgroundSocket == socket) || stoppedBackgroundSockets.contains(socket))
        return;
    const QPointer<QWebSocket> owner = backgroundDeviceSockets.value(device);
    if (!owner || owner == socket) {
        backgroundDeviceSockets.insert(device, socket);
        emit sigSetBackGround(device, image, clearIcon);
        return;
    }
    if (backgroundTakeoverPending)
        return;
    backgroundTakeoverPending = true;
    backgroundDeviceSockets.insert(device, socket);
    if (!image.isEmpty()) {
        stopWebSocketBackGround(device, owner);
        releasedBackgroundSocket = owner;
    }
    QTimer::singleShot(takeoverSettleMs, this, [this] {
        releasedBackgroundSocket = nullptr;
        backgroundTakeoverPending = false;
    });
}

void OVPluginServer::onStopBackground(const QPointer<QWebSocket> &socket, const QString &device, bool clearIcon)
{
    stoppedBackgroundSockets.removeAll(socket);
    const QPointer<QWebSocket> owner = backgroundDeviceSockets.value(device);
    if (owner && owner != socket)
        return;
    if (owner)
        backgroundDeviceSockets.insert(device, nullptr);
    releasedBackgroundSocket = socket;
    QTimer::singleShot(stopSettleMs, this, [this] { releasedBackgroundSocket = nullptr; });
    OVPluginManager *manager = OVPluginManager::instance();
    const QJsonObject manifest = manager->getThirdPartyPluginData(manager->getPluginCode(socket).fileName);
    emit sigStopBackGround(device, clearIcon, !manifest.value("InteractiveBackground").toBool(false));
}

void OVPluginServer::onRegistrationScreenSaverEvent(const QPointer<QWebSocket> &socket, const QString &action,
                                                    const QString &context, const QString &device)
{
    if (device.isEmpty())
        return;
    if (screenSaverRegistrations.contains(device) && screenSaverRegistrations.value(device).context != context)
        unRegistrationScreenSaverEvent(device);
    screenSaverRegistrations.insert(device, ScreenSaverRegistration{socket, action, context});
}
