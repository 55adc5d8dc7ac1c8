#include "ovdevicedisplaywidget.h"

#include "ovactioncanvaslabel.h"
#include "virtualdevicewidget.h"
#include "virtualorvane.h"

// The virtual device of the view of the model "VirtualOrvane".

// The virtual device's deck: hidden when shown, else laid out, shown and raised; false on any
// other model or without the deck.
bool OVDeviceDisplayWidget::toggleVirtualOrvane()
{
    if (m_modelIdentifier != QLatin1String("VirtualOrvane") || !m_virtualOrvane)
        return false;
    VirtualDeviceWidget *deck = m_virtualOrvane->getVirtualDeviceWidget();
    if (!deck)
        return false;
    if (deck->isVisible()) {
        deck->hide();
        return true;
    }
    deck->UpdateShow();
    deck->show();
    deck->raise();
    return true;
}

VirtualOrvane *OVDeviceDisplayWidget::getVirtualOrvane() const { return m_virtualOrvane; }
void OVDeviceDisplayWidget::setVirtualOrvane(VirtualOrvane *virtualDevice) { m_virtualOrvane = virtualDevice; }
