#include "testdevicewiring.h"

#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovtcpserver.h"

#include <QPointer>

void connectTestDeviceServer(OVTcpServer *server, OVActionCanvasWidget *canvas, QObject *context)
{
    const QPointer<OVActionCanvasWidget> target(canvas);
    QObject::connect(server, &OVTcpServer::sigClientConnected, context,
                     [target](QTcpSocket *socket, const QString &vid, const QString &pid, const QString &deviceId) {
                         if (target)
                             target->onTcpClientConnected(socket, vid, pid, deviceId);
                     });
    QObject::connect(server, &OVTcpServer::sigClientDisconnected, context, [target](QTcpSocket *socket) {
        if (target)
            target->onTcpClientDisconnected(socket);
    });
    const auto keyEvent = [target](QTcpSocket *socket, int location, int state) {
        if (target)
            target->handleTcpClientKeyEvents(socket, location, state);
    };
    QObject::connect(server, &OVTcpServer::sigClientKeyDown, context, keyEvent);
    QObject::connect(server, &OVTcpServer::sigClientKeyUp, context, keyEvent);
    QObject::connect(server, &OVTcpServer::sigClientDialPressed, context, [target](QTcpSocket *socket, int location, int) {
        if (target)
            target->handleTcpClientDialEvents(socket, location, OVActionCanvasLabel::KnobPress, false);
    });
    QObject::connect(server, &OVTcpServer::sigClientDialRotate, context,
                     [target](QTcpSocket *socket, int location, int direction, bool flag) {
                         if (!target)
                             return;
                         if (direction == 1)
                             target->handleTcpClientDialEvents(socket, location, OVActionCanvasLabel::KnobClockwise, flag);
                         else if (direction == -1)
                             target->handleTcpClientDialEvents(socket, location, OVActionCanvasLabel::KnobAnticlockwise,
                                                               flag);
                     });
}
