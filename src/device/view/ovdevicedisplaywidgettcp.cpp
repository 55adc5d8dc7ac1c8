#include "ovdevicedisplaywidget.h"

#include "viewtcpclient.h"

// The view's side of a TCP test device (viewtcpclient.h).

void OVDeviceDisplayWidget::onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid,
                                                 const QString &deviceId)
{
    m_tcp->attach(socket, vid, pid, deviceId);
}

void OVDeviceDisplayWidget::onTcpClientDisconnected() { m_tcp->detach(); }

QTcpSocket *OVDeviceDisplayWidget::getCurrentTcpClient() const { return m_tcp->client(); }

void OVDeviceDisplayWidget::sendDataToTcpClient(const QByteArray &message) { m_tcp->send(message); }

void OVDeviceDisplayWidget::clearAllDisplay() { m_tcp->sendEvent(QStringLiteral("clearAllDisplay")); }

void OVDeviceDisplayWidget::onRefrushDisplay() { m_tcp->sendEvent(QStringLiteral("refreshDisplay")); }

void OVDeviceDisplayWidget::onSetImage(const QString &actionID, int actionLocation, int column, int row,
                                       const QByteArray &base64ImageData)
{
    Q_UNUSED(column)
    Q_UNUSED(row)
    m_tcp->sendImage(actionID, actionLocation, base64ImageData);
}
