#include "ovdevicedisplaywidget.h"

#include "devicecommandpacket.h"
#include "deviceviewmodels.h"
#include "imagestruct.h"
#include "ovdevice.h"
#include "profileinformation.h"
#include "touchbarreports.h"
#include "viewcardstrip.h"
#include "utilities.h"
#include "viewcalibration.h"
#include "viewkeyboard.h"

namespace {
bool startsWith(const QByteArray &data, const char *prefix, int size)
{
    return data.startsWith(QByteArray::fromRawData(prefix, size));
}
}

void OVDeviceDisplayWidget::onDeviceReport(const QByteArray &data)
{
    const QString model = m_currentDevice ? m_currentDevice->getCurrentDeviceUUID() : QString();
    if (DeviceViewModels::isVizezoV3(model))
        m_cardStrip->onCoordinateReport(data);
    if (DeviceViewModels::isMagneticKeys(model)) {
        m_calibration->onReport(data);
        return;
    }
    if (!DeviceViewModels::isWebReportKeyboard(model)) {
        // A strip in touch-bar mode reports its touches.
        if (!model.isEmpty() && Utilities::isTouchBarMode(m_modelIdentifier, m_serialNumber)) {
            const QPointer<OVDevice> device = m_currentDevice;
            TouchBarReports::handle(data, this, [this, device](int code, int x) { emit sigHandleKeyEvents(device, code, x); });
        }
        return;
    }
    if (hasHeader(data, 7))
        m_keyboard->applyConfigurationReport(data);
    if (isSendWeb(data))
        emit sigDeviceToWebsocket(data, this);
    if (model == QLatin1String("Tovrin75") && data.size() >= 11 && startsWith(data, "ACK\0\0CONSUC", 11)) {
        updateSibrowproWebMode(ProfileInformation());
        // The keyboard keeps the computer's clock.
        m_keyboard->sendClock();
    } else if (model == QLatin1String("Tovrin75") && data.startsWith("TP")) {
        m_cardStrip->onTouchSample(data);
    }
}
