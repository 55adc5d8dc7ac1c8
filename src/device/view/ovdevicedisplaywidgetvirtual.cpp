#include "ovdevicedisplaywidget.h"

#include "virtualorvane.h"

// The virtual device of the view of the model "VirtualOrvane".

// The virtual device's deck: hidden when shown, else laid out, shown and raised; false on any
// other model or without the deck.
bool OVDeviceDisplayWidget::toggleVirtualOrvane()
{
    return m_modelIdentifier == QLatin1String("VirtualOrvane") && m_virtualOrvane && m_virtualOrvane->toggleDeck();
}

VirtualOrvane *OVDeviceDisplayWidget::getVirtualOrvane() const { return m_virtualOrvane; }
void OVDeviceDisplayWidget::setVirtualOrvane(VirtualOrvane *virtualDevice) { m_virtualOrvane = virtualDevice; }
