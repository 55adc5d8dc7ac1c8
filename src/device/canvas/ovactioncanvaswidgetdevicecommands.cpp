#include "canvaslog.h"
#include "ovactioncanvaswidget.h"

#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginserver.h"
#include "sibrowprowebwidget.h"
#include "triggerkeyqueue.h"
#include "triggerkeyreports.h"
#include "utilities.h"

#include <QJsonArray>
#include <QWebSocket>

#include <cmath>

// Lamp and light-strip commands, raw commands of device web pages and simulated key triggers.

namespace {
// Every element one byte: a number truncated toward zero keeps its low 8 bits, anything else is 0.
QByteArray byteList(const QJsonValue &array)
{
    QByteArray bytes;
    for (const QJsonValue &element : array.toArray()) {
        const double number = element.isDouble() ? std::trunc(element.toDouble()) : 0.0;
        const bool representable = std::isfinite(number) && std::fabs(number) < 9.0e18;
        bytes.append(char(representable ? static_cast<qint64>(number) & 0xFF : 0));
    }
    return bytes;
}

QList<unsigned char> valueList(const QByteArray &bytes)
{
    QList<unsigned char> values;
    for (const char byte : bytes)
        values.append(static_cast<unsigned char>(byte));
    return values;
}

QString arrayLogLine(qsizetype bytes)
{
    return QStringLiteral("发送灯控的数组 ") + QString::number(bytes);
}
}

QPointer<OVDeviceDisplayWidget> OVActionCanvasWidget::viewByDeviceId(const QString &deviceId) const
{
    for (const auto &view : m_views) {
        if (view
            && Utilities::getDeviceInfo(view->getCurrentDeviceUUID(), view->getCurrentDeviceSerialNumber())
                       .value("id")
                       .toString()
                   == deviceId)
            return view;
    }
    return {};
}

void OVActionCanvasWidget::onSendToDevice(const QString &context, const QString &action, const QJsonObject &payload)
{
    const bool byDevice = payload.value("Dependence").toString() == QLatin1String("device");
    OVActionCanvasLabel *key = byDevice ? nullptr : firstKey([&](OVActionCanvasLabel *k) {
        return k->getContext() == context && k->getActionUUID() == action && senderOwns(k);
    });
    if (payload.value("controlType").toString() != QLatin1String("lampControl"))
        return;
    const QString lampType = payload.value("lampType").toString();
    const QString file = payload.value("lampControlFile").toString();
    const QByteArray bytes = byteList(payload.value("lampControlArray"));
    if (lampType.isEmpty() && byDevice) {
        const QPointer<OVDeviceDisplayWidget> view = viewByDeviceId(payload.value("deviceID").toString());
        const QPointer<OVDevice> device = view ? view->getCurrentDevice() : QPointer<OVDevice>();
        if (device && device->isHidDeviceOpen())
            device->sendByteCommand(bytes, true);
    } else if (lampType.isEmpty()) {
        if (!key)
            return;
        if (!file.isEmpty())
            key->sendToDevice(file);
        if (!bytes.isEmpty()) {
            key->sendToDevice(bytes);
            emit sigPrintLog(arrayLogLine(bytes.size()));
        }
    } else if (lampType == QLatin1String("YabbetProLampControl")) {
        if (!byDevice && !key)
            return;
        if (const QPointer<OVDeviceDisplayWidget> view = viewByDeviceId(payload.value("deviceID").toString()))
            view->addLampControlCommand_SETLB(valueList(bytes));
    } else {
        sendToLampControllers(payload, file, bytes);
    }
}

void OVActionCanvasWidget::sendToLampControllers(const QJsonObject &payload, const QString &file,
                                                 const QByteArray &bytes)
{
    emit sigPrintLog(QStringLiteral("发送灯控的数据了  【】"));
    const QJsonObject address = payload.value("device").toObject();
    const int vid = address.value("vid").toInt(0);
    const int pid = address.value("pid").toInt(0);
    for (const auto &lamp : std::as_const(m_lamps)) {
        if (!lamp || lamp->getVendorId() != vid || lamp->getProductId() != pid)
            continue;
        emit sigPrintLog(QStringLiteral("找到pid vid了 %1 %2  【】").arg(vid).arg(pid));
        if (!file.isEmpty())
            lamp->sendTextCommand(file, false);
        if (!bytes.isEmpty())
            lamp->sendByteCommand(bytes, false);
    }
}

void OVActionCanvasWidget::onSetRGB(const QString &context, const QString &, const QJsonObject &payload)
{
    OVActionCanvasLabel *key =
        firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); });
    const QByteArray bytes = byteList(payload.value("RGB"));
    if (!key || bytes.isEmpty())
        return;
    key->addLampControlCommand_SETLB(valueList(bytes));
    emit sigPrintLog(arrayLogLine(bytes.size()));
}

void OVActionCanvasWidget::onWebConnectDevice(QPointer<QWebSocket> websocket, const QString &deviceUUID,
                                              const QString &serialNumber)
{
    if (!websocket || deviceUUID.isEmpty() || serialNumber.isEmpty())
        return;
    const QPointer<OVDeviceDisplayWidget> view = getDeviceWidget(deviceUUID, serialNumber);
    if (!view)
        return;
    QWebSocket *socket = websocket.data();
    if (!m_webSocketViews.contains(socket)) {
        // A page that goes takes its links along.
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { dropWebLinks(socket); });
        connect(socket, &QObject::destroyed, this, [this, socket] { dropWebLinks(socket); });
    }
    m_webSocketViews.insert(socket, view);
}

void OVActionCanvasWidget::dropWebLinks(QWebSocket *socket) { m_webSocketViews.remove(socket); }

QWebSocket *OVActionCanvasWidget::getDisplayWebsocket(OVDeviceDisplayWidget *view) const
{
    for (auto link = m_webSocketViews.cbegin(); view && link != m_webSocketViews.cend(); ++link) {
        if (link.value() == view)
            return link.key();
    }
    return nullptr;
}

void OVActionCanvasWidget::onDeviceToWebsocket(const QByteArray &data, QPointer<OVDeviceDisplayWidget> view)
{
    if (QWebSocket *page = getDisplayWebsocket(view))
        OVPluginServer::instance()->onDeviceSendToWeb(data, page);
}

QPointer<OVDeviceDisplayWidget> OVActionCanvasWidget::linkedView(const QPointer<QWebSocket> &websocket) const
{
    return websocket ? m_webSocketViews.value(websocket.data()) : QPointer<OVDeviceDisplayWidget>();
}

void OVActionCanvasWidget::onWebSendToDevice(const QString &, const QString &, const QJsonObject &payload,
                                             QPointer<QWebSocket> websocket)
{
    // Only a page linked to a live view reaches a device, that view's.
    const QPointer<OVDeviceDisplayWidget> view = linkedView(websocket);
    if (!view)
        return;
    const QByteArray command = QByteArray::fromBase64(payload.value("command").toString().toLatin1());
    // Light colours from a device page the user does not see are not sent.
    const SibrowproWebWidget *page = view->getKeypodWebWidget();
    if (command.startsWith(QByteArray("CRT\0\0RGBS", 9)) && page && page->isHidden())
        return;
    const QPointer<OVDevice> device = view->getCurrentDevice();
    if (!device)
        return;
    ImageStruct record = ImageStruct::command(command);
    device->sendSingleData(record, false);
}

void OVActionCanvasWidget::onRegisterWebRequiredCommand(const QString &cmd, QPointer<QWebSocket> tmpWebSocket)
{
    const QPointer<OVDeviceDisplayWidget> view = linkedView(tmpWebSocket);
    if (!view)
        return;
    const QByteArray command = QByteArray::fromBase64(cmd.toLatin1());
    if (command.isEmpty()) {
        if (OVPluginServer::instance()->admitsSenderLine())
            qCWarning(lcCanvas) << "invalid command";
        return;
    }
    view->addWebRequiredCommand(command);
}

void OVActionCanvasWidget::onPluginTriggerKey(const QString &context, const QString &, const QJsonObject &payload)
{
    OVActionCanvasLabel *key =
        firstKey([&](OVActionCanvasLabel *k) { return k->getContext() == context && senderOwns(k); });
    if (!key)
        return;
    // One command never holds more reports than the queue takes.
    QJsonArray keyList = payload.value("keyList").toArray();
    while (keyList.size() > TriggerKeyQueue::capacity)
        keyList.removeLast();
    m_triggerKeys->enqueue(key->getCurrentDevice(), TriggerKeyReports::build(keyList));
}
