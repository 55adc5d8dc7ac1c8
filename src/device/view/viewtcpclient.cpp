#include "viewtcpclient.h"

#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "tcpflushhold.h"
#include "tcpimageline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {
// The line a test device was written last, by any view: every line to a test device leaves through a
// view's client. A picture line the device got last would change nothing it shows.
struct LastLine
{
    QPointer<QTcpSocket> socket;
    QByteArray line;
};

thread_local LastLine lastLine;
}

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
    if (m_client)
        write(message + '\n');
}

void ViewTcpClient::sendEvent(const QString &event)
{
    send(QJsonDocument(QJsonObject{{"event", event}}).toJson(QJsonDocument::Compact));
}

void ViewTcpClient::sendImage(const QString &actionID, int location, const QByteArray &base64ImageData)
{
    if (!m_client)
        return;
    const QByteArray line = TcpImageLine::setImage(actionID, location, base64ImageData);
    if (lastLine.socket != m_client || lastLine.line != line)
        write(line);
}

void ViewTcpClient::write(const QByteArray &line)
{
    lastLine = {m_client, line};
    TcpFlushHold::write(m_client, line);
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
