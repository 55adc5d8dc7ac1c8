// The main window's TCP test-device server: created in the edition that accepts test devices and
// wired to the canvas.
#include "applog.h"
#include "orvane.h"

#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdeviceconnectlistwidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovtcpserver.h"
#include "testdevicesettings.h"
#include "testdevicewiring.h"

#include <QDebug>

void Orvane::createTestDeviceServer()
{
    // The bar of connected devices and the title follow a test device that comes or goes.
    connect(m_canvas, &OVActionCanvasWidget::sigTestDeviceChanged, this, [this](QPointer<OVDevice> device) {
        if (!device)
            return;
        if (m_deviceList && m_canvas->hasTestClient(device))
            m_deviceList->appendDevice(device);
        else if (m_deviceList && !device->isHidDeviceOpen())
            m_deviceList->removeDevice(device);
        const QPointer<OVDeviceDisplayWidget> shown = m_canvas->getCurrentDisplayWidget();
        if (shown && shown->getCurrentDevice() == device)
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
