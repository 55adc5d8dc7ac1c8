#include "ovdevicedisplaywidget.h"

#include "ovactioncanvaslabel.h"

void OVDeviceDisplayWidget::onOSComboxIndexChanged(int index, bool)
{
    m_systemChoice = index;
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (key->getActionUUID() != QLatin1String("com.verrow.orvane.device.sibrowproWinqMac"))
            continue;
        key->setState(index);
        key->updateThisPixmap();
        key->sendThisPixmap();
        key->SendChangeWincMacMode(index == 0);
    }
    // A widened keyboard picture shows the layout of the system chosen.
    if (m_pictureWidened)
        showKeyboardLayout();
}

void OVDeviceDisplayWidget::onComboxIdxChanged(int, const QString &, const QString &)
{
    // No view here draws keycap skins yet, so the style changes nothing on the canvas.
}
