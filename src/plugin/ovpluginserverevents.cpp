// Events sent to plugins about keys, knobs, touches, appearance, devices, applications and settings.
#include "ovpluginserver.h"
#include "pluginlog.h"

#include "ovpluginmanager.h"
#include "utilities.h"

#include <QDebug>
#include <QMutexLocker>

namespace {
QJsonObject coordinates(int column, int row)
{
    return QJsonObject{{"column", column}, {"row", row}};
}

QJsonArray pointArray(int x, int y)
{
    return QJsonArray{x, y};
}

QJsonObject applicationMessage(const QString &event, const QString &application)
{
    return QJsonObject{{"event", event}, {"payload", QJsonObject{{"application", application}}}};
}

QString fontStyle(bool italic, bool bold)
{
    if (italic && bold)
        return "Bold Italic";
    if (italic)
        return "Italic";
    return bold ? "Bold" : "Regular";
}
}

QJsonObject OVPluginServer::actionMessage(const QString &event, const QString &actionUUID, const QString &context,
                                          const QString &modelId, const QString &serialNumber) const
{
    return QJsonObject{{"action", actionUUID},
                       {"event", event},
                       {"context", context},
                       {"device", deviceId(modelId, serialNumber)}};
}

int OVPluginServer::userDesiredState(const QString &actionUUID) const
{
    const QJsonObject action = OVPluginManager::instance()->findActionDataFromPluginByUUID(actionUUID);
    return action.value("SupportedInMultiActions") == QJsonValue(false) ? 1 : 0;
}

void OVPluginServer::sendActionEvent(const QString &event, const QString &actionUUID, const QString &context,
                                     const QString &modelId, const QString &serialNumber, const QJsonObject &payload,
                                     const QJsonObject &mouse)
{
    QMutexLocker locker(&serverMutex);
    const QPointer<QWebSocket> target = reachableActionSocket(actionUUID);
    if (!target)
        return;
    QJsonObject message = actionMessage(event, actionUUID, context, modelId, serialNumber);
    if (!payload.isEmpty())
        message.insert("payload", payload);
    if (!mouse.isEmpty())
        message.insert("mouse", mouse);
    sendJson(target, message);
}

QJsonObject OVPluginServer::keyPayload(const QString &actionUUID, const QString &controller,
                                       const QJsonObject &settings, int column, int row, int state,
                                       bool isInMultiAction) const
{
    return QJsonObject{{"controller", controller},
                       {"coordinates", coordinates(column, row)},
                       {"isInMultiAction", isInMultiAction},
                       {"settings", settings},
                       {"state", state},
                       {"userDesiredState", userDesiredState(actionUUID)}};
}

void OVPluginServer::sendKeyEvent(const QString &event, const QString &actionUUID, const QString &context,
                                  const QString &modelId, const QString &controller, const QJsonObject &settings,
                                  int column, int row, int state, bool isInMultiAction, const QString &serialNumber)
{
    QMutexLocker locker(&serverMutex);
    const QPointer<QWebSocket> target = reachableActionSocket(actionUUID);
    if (!target)
        return;
    const KeyEventText::Inputs inputs{event,    actionUUID, context, deviceId(modelId, serialNumber),
                                      controller, settings, column,  row,
                                      state,    isInMultiAction, userDesiredState(actionUUID)};
    const QByteArray text = keyEventTexts.text(inputs, [&] {
        QJsonObject message = actionMessage(event, actionUUID, context, modelId, serialNumber);
        message.insert("payload", keyPayload(actionUUID, controller, settings, column, row, state, isInMultiAction));
        return message;
    });
    sendText(target, text);
}

void OVPluginServer::keyDown(const QString &actionUUID, const QString &context, const QString &modelId,
                             const QString &controller, const QJsonObject &settings, int column, int row, int state,
                             bool isInMultiAction, const QString &serialNumber)
{
    sendKeyEvent("keyDown", actionUUID, context, modelId, controller, settings, column, row, state, isInMultiAction,
                 serialNumber);
}

void OVPluginServer::keyUp(const QString &actionUUID, const QString &context, const QString &modelId,
                           const QString &controller, const QJsonObject &settings, int column, int row, int state,
                           bool isInMultiAction, const QString &serialNumber)
{
    sendKeyEvent("keyUp", actionUUID, context, modelId, controller, settings, column, row, state, isInMultiAction,
                 serialNumber);
}

void OVPluginServer::keyDown(const QString &actionUUID, const QString &context, const QString &modelId,
                             const QString &controller, const QJsonObject &settings, int column, int row, int state,
                             bool isInMultiAction, const QString &serialNumber, QPoint point, bool left)
{
    sendActionEvent("keyDown", actionUUID, context, modelId, serialNumber,
                    keyPayload(actionUUID, controller, settings, column, row, state, isInMultiAction),
                    QJsonObject{{"point", pointArray(point.x(), point.y())}, {"left", left}});
}

void OVPluginServer::keyUp(const QString &actionUUID, const QString &context, const QString &modelId,
                           const QString &controller, const QJsonObject &settings, int column, int row, int state,
                           bool isInMultiAction, const QString &serialNumber, QPoint point, bool left)
{
    sendActionEvent("keyUp", actionUUID, context, modelId, serialNumber,
                    keyPayload(actionUUID, controller, settings, column, row, state, isInMultiAction),
                    QJsonObject{{"point", pointArray(point.x(), point.y())}, {"left", left}});
}

void OVPluginServer::dialDown(const QString &actionUUID, const QString &context, const QString &modelId,
                              const QString &controller, const QJsonObject &settings, int column, int row,
                              const QString &serialNumber)
{
    sendActionEvent("dialDown", actionUUID, context, modelId, serialNumber,
                    QJsonObject{{"controller", controller},
                                {"coordinates", coordinates(column, row)},
                                {"settings", settings}});
}

void OVPluginServer::dialUp(const QString &actionUUID, const QString &context, const QString &modelId,
                            const QString &controller, const QJsonObject &settings, int column, int row,
                            const QString &serialNumber)
{
    sendActionEvent("dialUp", actionUUID, context, modelId, serialNumber,
                    QJsonObject{{"controller", controller},
                                {"coordinates", coordinates(column, row)},
                                {"settings", settings}});
}

void OVPluginServer::dialRotate(const QString &actionUUID, const QString &context, const QString &modelId,
                                const QJsonObject &settings, int column, int row, int ticks, bool pressed,
                                const QString &serialNumber)
{
    sendActionEvent("dialRotate", actionUUID, context, modelId, serialNumber,
                    QJsonObject{{"coordinates", coordinates(column, row)},
                                {"pressed", pressed},
                                {"settings", settings},
                                {"ticks", ticks}});
}

void OVPluginServer::sendDeviceCoordinates(const QString &actionUUID, const QString &context,
                                           const QString &modelId, const QString &controller,
                                           const QJsonObject &settings, int column, int row, int state,
                                           bool isInMultiAction, const QString &serialNumber, QPoint point,
                                           bool left)
{
    QJsonObject payload = keyPayload(actionUUID, controller, settings, column, row, state, isInMultiAction);
    payload.insert("left", left);
    payload.insert("point", pointArray(point.x(), point.y()));
    sendActionEvent("deviceCoordinates", actionUUID, context, modelId, serialNumber, payload);
}

void OVPluginServer::TouchTap(const QString &actionUUID, const QString &context, const QString &modelId,
                              const QString &controller, const QJsonObject &settings, int column, int row, int tapX,
                              int tapY, const QString &serialNumber, bool hold, const QJsonObject &resources)
{
    sendActionEvent("touchTap", actionUUID, context, modelId, serialNumber,
                    QJsonObject{{"controller", controller},
                                {"coordinates", coordinates(column, row)},
                                {"hold", hold},
                                {"resources", resources},
                                {"settings", settings},
                                {"tapPos", pointArray(tapX, tapY)}});
}

void OVPluginServer::KeyboardAreaEvent(const QString &actionUUID, const QString &context, const QString &modelId,
                                       const QString &controller, const QJsonObject &settings, int column, int row,
                                       int state, bool isInMultiAction, const QString &serialNumber, int area)
{
    QJsonObject payload = keyPayload(actionUUID, controller, settings, column, row, state, isInMultiAction);
    payload.insert("area", area);
    sendActionEvent("keyboardArea", actionUUID, context, modelId, serialNumber, payload);
}

void OVPluginServer::sendToBackgroundSockets(const QJsonObject &message)
{
    for (int i = 0; i < backgroundSockets.size();) {
        if (!backgroundSockets.at(i)) {
            backgroundSockets.removeAt(i);
            continue;
        }
        sendJson(backgroundSockets.at(i), message);
        ++i;
    }
}

void OVPluginServer::keyDownCord(const QString &modelId, const QString &, const QJsonObject &, int x, int y,
                                 QSize size, bool, const QString &serialNumber)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    sendToBackgroundSockets(cordMessage("keyDownCord", modelId, serialNumber, x, y, size));
}

void OVPluginServer::keyUpCord(const QString &modelId, const QString &, const QJsonObject &, int x, int y,
                               QSize size, bool, const QString &serialNumber)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    sendToBackgroundSockets(cordMessage("keyUpCord", modelId, serialNumber, x, y, size));
}

QJsonObject OVPluginServer::cordMessage(const QString &event, const QString &modelId, const QString &serialNumber,
                                        int x, int y, QSize size)
{
    return QJsonObject{{"event", event},
                       {"device", deviceId(modelId, serialNumber)},
                       {"payload", QJsonObject{{"coordinates", QJsonObject{{"x", x}, {"y", y}}},
                                               {"size", QJsonObject{{"width", size.width()},
                                                                    {"height", size.height()}}}}}};
}

bool OVPluginServer::getPluginActionUUIDIsConnected(QString actionUUID)
{
    return !reachableActionSocket(actionUUID).isNull();
}

// Appearance and inspector events.

QJsonObject OVPluginServer::appearancePayload(const QJsonObject &settings, int column, int row,
                                              const QString &controller, int state, bool isInMultiAction)
{
    return QJsonObject{{"controller", controller},
                       {"coordinates", coordinates(column, row)},
                       {"isInMultiAction", isInMultiAction},
                       {"settings", settings},
                       {"state", state}};
}

void OVPluginServer::willAppear(const QString &actionUUID, const QString &context, const QString &modelId,
                                const QJsonObject &settings, int column, int row, const QString &controller,
                                int state, bool isInMultiAction, const QString &serialNumber)
{
    QMutexLocker locker(&serverMutex);
    if (!OVPluginManager::isInstancePointerRelease() && getPluginActionUUIDIsConnected(actionUUID))
        qCInfo(lcPlugin) << "willAppear" << modelId << serialNumber << deviceId(modelId, serialNumber);
    sendActionEvent("willAppear", actionUUID, context, modelId, serialNumber,
                    appearancePayload(settings, column, row, controller, state, isInMultiAction));
}

void OVPluginServer::willDisappear(const QString &actionUUID, const QString &context, const QString &modelId,
                                   const QJsonObject &settings, int column, int row, int state,
                                   bool isInMultiAction, const QString &controller, const QString &serialNumber)
{
    sendActionEvent("willDisappear", actionUUID, context, modelId, serialNumber,
                    appearancePayload(settings, column, row, controller, state, isInMultiAction));
}

void OVPluginServer::deleteAction(const QString &actionUUID, const QString &context, const QString &modelId,
                                  const QJsonObject &settings, int column, int row, int state, bool isInMultiAction,
                                  const QString &controller, const QString &serialNumber)
{
    sendActionEvent("deleteAction", actionUUID, context, modelId, serialNumber,
                    appearancePayload(settings, column, row, controller, state, isInMultiAction));
}

void OVPluginServer::titleParametersDidChange(const QString &actionUUID, const QString &context,
                                              const QString &modelId, const QJsonObject &settings, int column,
                                              int row, int state, const QString &title, const QString &fontFamily,
                                              int fontSize, bool italic, bool bold, bool underline, bool showTitle,
                                              const QString &titleAlignment, const QString &titleColor,
                                              const QString &controller, const QString &serialNumber)
{
    const QJsonObject titleParameters{{"fontFamily", fontFamily},
                                      {"fontSize", fontSize},
                                      {"fontStyle", fontStyle(italic, bold)},
                                      {"fontUnderline", underline},
                                      {"showTitle", showTitle},
                                      {"titleAlignment", titleAlignment},
                                      {"titleColor", titleColor}};
    sendActionEvent("titleParametersDidChange", actionUUID, context, modelId, serialNumber,
                    QJsonObject{{"controller", controller},
                                {"coordinates", coordinates(column, row)},
                                {"settings", settings},
                                {"state", state},
                                {"title", title},
                                {"titleParameters", titleParameters}});
}

void OVPluginServer::propertyInspectorDidAppear(const QString &actionUUID, const QString &context,
                                                const QString &modelId, const QString &serialNumber)
{
    if (actionUUID.isEmpty() || context.isEmpty())
        return;
    sendActionEvent("propertyInspectorDidAppear", actionUUID, context, modelId, serialNumber, {});
}

void OVPluginServer::propertyInspectorDidDisappear(const QString &actionUUID, const QString &context,
                                                   const QString &modelId, const QString &serialNumber)
{
    if (actionUUID.isEmpty() || context.isEmpty())
        return;
    sendActionEvent("propertyInspectorDidDisappear", actionUUID, context, modelId, serialNumber, {});
}

// Device, application and wake events.

void OVPluginServer::sendToUUID(const QString &uuid, const QJsonObject &message)
{
    QMutexLocker locker(&serverMutex);
    if (uuid.isEmpty() || OVPluginManager::isInstancePointerRelease())
        return;
    sendJson(OVPluginManager::instance()->getPluginCode(uuid).socket, message);
}

void OVPluginServer::broadcast(const QJsonObject &message, bool includeInspectors)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    const QHash<QString, PluginCode> entries = OVPluginManager::instance()->getAllPluginCode();
    for (const PluginCode &entry : entries) {
        if (includeInspectors || !entry.isPropertyInspector)
            sendJson(entry.socket, message);
    }
}

QJsonObject OVPluginServer::deviceConnectMessage(QJsonObject deviceInfo)
{
    const QString device = deviceInfo.value("id").toString();
    deviceInfo.remove("id");
    return QJsonObject{{"event", "deviceDidConnect"}, {"device", device}, {"deviceInfo", deviceInfo}};
}

void OVPluginServer::deviceDidConnect(const QString &modelId, const QString &, const QString &serialNumber)
{
    broadcast(deviceConnectMessage(Utilities::getDeviceInfo(modelId, serialNumber)), false);
}

void OVPluginServer::deviceDidConnect(int vendorId, int productId, const QString &serialNumber)
{
    broadcast(deviceConnectMessage(Utilities::getDeviceInfo(vendorId, productId, serialNumber)), false);
}

void OVPluginServer::deviceDidConnect(const QString &uuid, const QString &modelId, const QString &,
                                      const QString &serialNumber)
{
    sendToUUID(uuid, deviceConnectMessage(Utilities::getDeviceInfo(modelId, serialNumber)));
}

void OVPluginServer::deviceDidConnect(const QString &uuid, int vendorId, int productId, const QString &serialNumber)
{
    sendToUUID(uuid, deviceConnectMessage(Utilities::getDeviceInfo(vendorId, productId, serialNumber)));
}

void OVPluginServer::deviceDidDisconnect(const QString &modelId, const QString &serialNumber)
{
    broadcast(QJsonObject{{"event", "deviceDidDisconnect"}, {"device", deviceId(modelId, serialNumber)}}, false);
}

void OVPluginServer::deviceDidDisconnect(int vendorId, int productId, const QString &serialNumber)
{
    const QString device = Utilities::getDeviceInfo(vendorId, productId, serialNumber).value("id").toString();
    broadcast(QJsonObject{{"event", "deviceDidDisconnect"}, {"device", device}}, false);
}

void OVPluginServer::applicationDidLaunch(const QString &application)
{
    if (!application.isEmpty())
        broadcast(applicationMessage("applicationDidLaunch", application), false);
}

void OVPluginServer::applicationDidLaunch(const QString &uuid, const QString &application)
{
    if (!application.isEmpty())
        sendToUUID(uuid, applicationMessage("applicationDidLaunch", application));
}

void OVPluginServer::applicationDidTerminate(const QString &application)
{
    if (!application.isEmpty())
        broadcast(applicationMessage("applicationDidTerminate", application), false);
}

void OVPluginServer::applicationDidTerminate(const QString &uuid, const QString &application)
{
    if (!application.isEmpty())
        sendToUUID(uuid, applicationMessage("applicationDidTerminate", application));
}

void OVPluginServer::systemDidWakeUp()
{
    broadcast(QJsonObject{{"event", "systemDidWakeUp"}}, true);
}

void OVPluginServer::systemDidWakeUp(const QString &uuid)
{
    sendToUUID(uuid, QJsonObject{{"event", "systemDidWakeUp"}});
}

// Settings events and global broadcasts.

void OVPluginServer::didReceiveSettings(const QString &receiverKey, const QString &actionUUID,
                                        const QString &context, const QString &modelId, const QJsonObject &settings,
                                        int column, int row, int state, bool isInMultiAction,
                                        const QString &controller, const QString &serialNumber)
{
    QMutexLocker locker(&serverMutex);
    if (OVPluginManager::isInstancePointerRelease())
        return;
    const QPointer<QWebSocket> target = receiverKey.isEmpty()
                                            ? pluginSocketForAction(actionUUID)
                                            : OVPluginManager::instance()->getPluginCode(receiverKey).socket;
    QJsonObject message = actionMessage("didReceiveSettings", actionUUID, context, modelId, serialNumber);
    message.insert("payload", QJsonObject{{"settings", settings},
                                          {"coordinates", coordinates(column, row)},
                                          {"state", state},
                                          {"isInMultiAction", isInMultiAction},
                                          {"controller", controller}});
    sendJson(target, message);
}

void OVPluginServer::didReceiveGlobalSettings(const QString &key, const QJsonObject &settings)
{
    sendToUUID(key, QJsonObject{{"event", "didReceiveGlobalSettings"}, {"payload", QJsonObject{{"settings", settings}}}});
}

void OVPluginServer::sendGlobalEvent(const QString &event, const QString &, const QString &)
{
    if (event == "systemDidWakeUp")
        systemDidWakeUp();
}
