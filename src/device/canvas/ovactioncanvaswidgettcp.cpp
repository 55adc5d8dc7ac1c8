/*
 * A connecting socket stays unattached until the allow-list answers. From then on the view that
 * took it is the record of the link, and disconnects and input events find their way back by
 * comparing sockets with getCurrentTcpClient. Key and dial events go from socket to view, from
 * view to key, and then through KeyProtocol. The answer arrives in a callback, so the code there
 * works on a guarded pointer and looks at the connection again.
 */
#include "ovactioncanvaswidget.h"

#include "keyprotocol.h"
#include "ovactioncanvaslabel.h"
#include "ovcoreconfiguration.h"
#include "ovdevicedisplaywidget.h"
#include "peertext.h"
#include "tcpflushhold.h"
#include "testdeviceallowlist.h"
#include "utilities.h"

#include <QPointer>
#include <QTcpSocket>

// Test devices over TCP: admission against the allow-list, attachment to a device view, and the
// routing of their key and dial events to the keys of that view.

namespace {
// Text that does not parse gives 0, so a malformed vid or pid leads to a lookup with 0 instead of
// an error. For example, "5500" gives 21760.
int hexToInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

// The socket must not be null: a view without a client holds null too and would match it. Both
// callers test for this first.
OVDeviceDisplayWidget *viewOfClient(const QList<QPointer<OVDeviceDisplayWidget>> &views, QTcpSocket *socket)
{
    for (const auto &view : views) {
        if (view && view->getCurrentTcpClient() == socket)
            return view;
    }
    return nullptr;
}

OVActionCanvasLabel *keyOfClient(const QList<QPointer<OVDeviceDisplayWidget>> &views, QTcpSocket *socket,
                                 int location)
{
    if (!socket)
        return nullptr;
    OVDeviceDisplayWidget *view = viewOfClient(views, socket);
    if (!view)
        return nullptr;
    // A device presses the same key down and up, and again: the last key found is tried first,
    // among the view's own keys before the list with its hosted strips is made.
    thread_local QPointer<OVActionCanvasLabel> last;
    // Two views can have keys at the same location, so the remembered key must also belong to this
    // view. The QPointer turns null if the key is deleted, and the search below then runs.
    if (last && last->getLocation() == location && view->getActionCanvasLabelListRef().contains(last.data()))
        return last;
    const QList<OVActionCanvasLabel *> keys = view->getActionCanvasLabelList();
    if (last && last->getLocation() == location && keys.contains(last.data()))
        return last;
    for (OVActionCanvasLabel *key : keys) {
        if (key->getLocation() == location) {
            last = key;
            return key;
        }
    }
    return nullptr;
}
}

void OVActionCanvasWidget::onTcpClientConnected(QTcpSocket *socket, const QString &vid, const QString &pid,
                                                const QString &deviceId)
{
    if (!socket)
        return;
    // The socket can be deleted while the request is under way; the guarded pointer then reads
    // null. The state test in the callback also drops a socket that still exists but has lost its
    // peer.
    const QPointer<QTcpSocket> client(socket);
    if (!m_allowList)
        m_allowList = new TestDeviceAllowList(this);
    m_allowList->request(TestDeviceAllowList::url(), this, [this, client, vid, pid, deviceId](const QByteArray &body) {
        if (!client || client->state() != QAbstractSocket::ConnectedState)
            return;
        if (!TestDeviceAllowList::admits(body, vid, pid, deviceId)) {
            emit sigPrintLog(QStringLiteral("test device refused: %1 %2 %3")
                                 .arg(PeerText::cut(vid), PeerText::cut(pid), PeerText::cut(deviceId)));
            client->close();
            return;
        }
        const QString model = OVCoreConfiguration::getDeviceByVidPid(hexToInt(vid), hexToInt(pid));
        // The match is on the model alone, without the serial number, and the first such view in
        // the list takes the client.
        for (const auto &view : std::as_const(m_views)) {
            if (view && view->getCurrentDeviceUUID() == model) {
                view->onTcpClientConnected(client, vid, pid, deviceId);
                emit sigTestDeviceChanged(view->getCurrentDevice());
                return;
            }
        }
        OVDeviceDisplayWidget *view = createDeviceWidget(model, QString());
        if (!view) {
            emit sigPrintLog(QStringLiteral("test device of unsupported model %1 closed").arg(model));
            client->close();
            return;
        }
        view->onTcpClientConnected(client, vid, pid, deviceId);
        if (Utilities::getCurrentDevice() != deviceId)
            view->hide();
        emit sigTestDeviceChanged(view->getCurrentDevice());
    });
}

void OVActionCanvasWidget::onTcpClientDisconnected(QTcpSocket *socket)
{
    if (!socket)
        return;
    // A refused socket was not attached to a view, so its disconnect ends here without a signal.
    if (OVDeviceDisplayWidget *view = viewOfClient(m_views, socket)) {
        view->onTcpClientDisconnected();
        emit sigTestDeviceChanged(view->getCurrentDevice());
    }
}

bool OVActionCanvasWidget::hasTestClient(const OVDevice *device) const
{
    // Null is ruled out first because viewOfDeviceObject compares plain pointers and would match
    // it with a view that has no device.
    const QPointer<OVDeviceDisplayWidget> view = device ? viewOfDeviceObject(device) : nullptr;
    return view && view->getCurrentTcpClient();
}

void OVActionCanvasWidget::handleTcpClientKeyEvents(QTcpSocket *socket, int location, int state)
{
    // The key's own picture is written before its plugin hears of the press, and leaves after.
    const TcpFlushHold hold;
    // An unknown socket or location gives a null key, which is handed to run as it is.
    KeyProtocol::run(keyOfClient(m_views, socket, location), KeyRouting::testDeviceKey(location), state);
}

void OVActionCanvasWidget::handleTcpClientDialEvents(QTcpSocket *socket, int location, int knobAction, bool pressed)
{
    // A dial report carries no state.
    const TcpFlushHold hold;
    KeyProtocol::run(keyOfClient(m_views, socket, location), KeyRouting::testDeviceDial(location, knobAction, pressed),
                     1);
}
