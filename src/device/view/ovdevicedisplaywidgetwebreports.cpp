#include "ovdevicedisplaywidget.h"

#include "devicecommandpacket.h"
#include "deviceviewmodels.h"
#include "imagestruct.h"
#include "ovdevice.h"
#include "profileinformation.h"
#include "touchbarreports.h"
#include "viewcardstrip.h"
#include "utilities.h"

namespace {
// Reports still to be passed on as part of a sized transfer; one count for every view.
int &webFollowUpCount()
{
    static int count = 0;
    return count;
}

bool startsWith(const QByteArray &data, const char *prefix, int size)
{
    return data.startsWith(QByteArray::fromRawData(prefix, size));
}
}

bool OVDeviceDisplayWidget::isSendWeb(const QByteArray &data)
{
    int &count = webFollowUpCount();
    if (count > 0) {
        --count;
        return true;
    }
    count = 0;
    if (startsWith(data, "{\n\t\"size\"", 9)) {
        // "size":<tab><digits>: the transfer's byte count announces the reports that follow.
        const qsizetype colon = data.indexOf(':', 9);
        if (colon < 0 || colon + 2 >= data.size() || data.at(colon + 1) != '\t')
            return false;
        qsizetype end = colon + 2;
        while (end < data.size() && data.at(end) >= '0' && data.at(end) <= '9')
            ++end;
        if (end == colon + 2)
            return false;
        bool fits = false;
        const qint64 bytes = data.mid(colon + 2, end - colon - 2).toInt(&fits);
        const qint64 length = data.size();
        count = int(((fits ? bytes : 0) + length - 1) / length);
        return true;
    }
    return startsWith(data, "rc:", 3) || startsWith(data, "DEVCFG", 6);
}

void OVDeviceDisplayWidget::onDeviceReport(const QByteArray &data)
{
    const QString model = m_currentDevice ? m_currentDevice->getCurrentDeviceUUID() : QString();
    if (DeviceViewModels::isVizezoV3(model))
        m_cardStrip->onCoordinateReport(data);
    if (DeviceViewModels::isMagneticKeys(model)) {
        onCalibrationReport(data);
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
        applyConfigurationReport(data);
    if (isSendWeb(data))
        emit sigDeviceToWebsocket(data, this);
    if (model == QLatin1String("Tovrin75") && data.size() >= 11 && startsWith(data, "ACK\0\0CONSUC", 11)) {
        updateSibrowproWebMode(ProfileInformation());
        // The keyboard keeps the computer's clock.
        sendClockUpdate();
    } else if (model == QLatin1String("Tovrin75") && data.startsWith("TP")) {
        m_cardStrip->onTouchSample(data);
    }
}
