#include "viewtcpclient.h"

#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "tcpflushhold.h"
#include "tcpimageline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

ViewTcpClient::ViewTcpClient(OVDeviceDisplayWidget &view)
    : m_view(view)
{
}

void ViewTcpClient::attach(QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId)
{
    m_client = socket;
    m_vid = vid;
    m_pid = pid;
    m_deviceId = deviceId;
    // The device is usable now: no help for a device that does not open.
    m_view.hideConnectionHelp();
    sendEvent(QStringLiteral("passHello"));
    forwardKeyImages(true);
    // As with any device that connects, no key is held: a press that an earlier device left
    // unreleased is forgotten, and the keys are shown as they stand.
    m_view.restoreActionCanvasLabelKeydownState();
    m_view.refreshDisplay();
}

void ViewTcpClient::detach()
{
    m_client = nullptr;
    forwardKeyImages(false);
}

QTcpSocket *ViewTcpClient::client() const { return m_client.data(); }

void ViewTcpClient::send(const QByteArray &message)
{
    // The server owns the socket and may have deleted it already.
    if (!m_client)
        return;
    TcpFlushHold::write(m_client, message + '\n');
}

void ViewTcpClient::sendEvent(const QString &event)
{
    send(QJsonDocument(QJsonObject{{"event", event}}).toJson(QJsonDocument::Compact));
}

void ViewTcpClient::sendImage(const QString &actionID, int location, const QByteArray &base64ImageData)
{
    if (m_client)
        TcpFlushHold::write(m_client, TcpImageLine::setImage(actionID, location, base64ImageData));
}

void ViewTcpClient::forwardKeyImages(bool forward)
{
    for (OVActionCanvasLabel *key : std::as_const(m_view.getActionCanvasLabelListRef())) {
        if (forward)
            QObject::connect(key, &OVActionCanvasLabel::sigSendImageData, &m_view, &OVDeviceDisplayWidget::onSetImage,
                             Qt::UniqueConnection);
        else
            QObject::disconnect(key, &OVActionCanvasLabel::sigSendImageData, &m_view,
                                &OVDeviceDisplayWidget::onSetImage);
    }
}
