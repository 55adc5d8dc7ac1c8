#include "ovdevicedisplaywidget.h"

#include "viewreports.h"

// The reports of the view's own device (viewreports.h).

void OVDeviceDisplayWidget::onDeviceReport(const QByteArray &data) { m_reports->onReport(data); }
