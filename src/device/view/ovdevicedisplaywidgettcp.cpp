#include "ovdevicedisplaywidget.h"

#include "ovactioncanvaslabel.h"
#include "tcpflushhold.h"
#include "tcpimageline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

// The view's side of a TCP test device: the client it serves and the lines it sends to it.

void OVDeviceDisplayWidget::onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid,
                                                 const QString &deviceId)
{
    m_tcpClient = socket;
    m_tcpClientVid = vid;
    m_tcpClientPid = pid;
    m_tcpClientDeviceId = deviceId;
    // The device is usable now: no help for a device that does not open.
    hideConnectionHelp();
    sendTcpEvent(QStringLiteral("passHello"));
    forwardKeyImagesToTcpClient(true);
    refreshDisplay();
}

void OVDeviceDisplayWidget::onTcpClientDisconnected()
{
    m_tcpClient = nullptr;
    forwardKeyImagesToTcpClient(false);
}

QTcpSocket *OVDeviceDisplayWidget::getCurrentTcpClient() const { return m_tcpClient.data(); }

void OVDeviceDisplayWidget::sendDataToTcpClient(const QByteArray &message)
{
    // The server owns the socket and may have deleted it already.
    if (!m_tcpClient)
        return;
    TcpFlushHold::write(m_tcpClient, message + '\n');
}

void OVDeviceDisplayWidget::sendTcpEvent(const QString &event)
{
    sendDataToTcpClient(QJsonDocument(QJsonObject{{"event", event}}).toJson(QJsonDocument::Compact));
}

void OVDeviceDisplayWidget::clearAllDisplay() { sendTcpEvent(QStringLiteral("clearAllDisplay")); }

void OVDeviceDisplayWidget::onRefrushDisplay() { sendTcpEvent(QStringLiteral("refreshDisplay")); }

void OVDeviceDisplayWidget::onSetImage(const QString &actionID, int actionLocation, int column, int row,
                                       const QByteArray &base64ImageData)
{
    Q_UNUSED(column)
    Q_UNUSED(row)
    if (m_tcpClient)
        TcpFlushHold::write(m_tcpClient, TcpImageLine::setImage(actionID, actionLocation, base64ImageData));
}

void OVDeviceDisplayWidget::forwardKeyImagesToTcpClient(bool forward)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (forward)
            connect(key, &OVActionCanvasLabel::sigSendImageData, this, &OVDeviceDisplayWidget::onSetImage,
                    Qt::UniqueConnection);
        else
            disconnect(key, &OVActionCanvasLabel::sigSendImageData, this, &OVDeviceDisplayWidget::onSetImage);
    }
}
