// The main window's TCP test-device server: created in the edition that accepts test devices and
// wired to the canvas.
#include "applog.h"
#include "orvane.h"

#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovtcpserver.h"
#include "testdevicesettings.h"
#include "testdevicewiring.h"

#include <QDebug>

void Orvane::createTestDeviceServer()
{
    // The title follows a test device that comes to or leaves the view shown.
    connect(m_canvas, &OVActionCanvasWidget::sigTestDeviceChanged, this, [this](QPointer<OVDevice> device) {
        const QPointer<OVDeviceDisplayWidget> shown = m_canvas->getCurrentDisplayWidget();
        if (device && shown && shown->getCurrentDevice() == device)
            updateTitleDisplay(device);
    });
    if (OVCoreConfiguration::getSoftwareUUID() != QLatin1String("VEMLOST"))
        return;
    OVTcpServer *server = OVTcpServer::instance();
    connectTestDeviceServer(server, m_canvas, this);
    connect(server, &OVTcpServer::sigPrintLog, this, [](const QString &text) { qCInfo(lcApp).noquote() << text; });
    server->setConnectionLimits(TestDeviceSettings::maxConnections(), TestDeviceSettings::greetingTimeoutMs());
    server->listen(TestDeviceSettings::port());
}
