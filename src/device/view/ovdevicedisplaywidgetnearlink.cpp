#include "ovdevicedisplaywidget.h"

#include "viewreports.h"

// The second interface of a two-interface keyboard: its wireless link's state and its own reports (viewreports.h).

void OVDeviceDisplayWidget::onNearLinkConnectStatus(const QPointer<OVDevice> &link, int status)
{
    m_reports->onLinkStatus(link, status);
}

void OVDeviceDisplayWidget::onSecondInterfaceReport(const QPointer<OVDevice> &link, const QByteArray &data)
{
    m_reports->onSecondInterfaceReport(link, data);
}
