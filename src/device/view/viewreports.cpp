/*
 * Sorts the reports and link changes of the view's devices and passes them to the part that
 * handles them. The current device's model picks the path in onReport(): touch coordinates,
 * calibration, touch-bar touches or keyboard reports. Reports from a wireless keyboard's second
 * interface join at routeKeyboardReport(), the step both entries share. Devices are held in
 * QPointers, which turn null when the device is deleted, so each entry checks them before use.
 */
#include "viewreports.h"

#include "devicecommandpacket.h"
#include "deviceviewmodels.h"
#include "imagestruct.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "profileinformation.h"
#include "touchbarreports.h"
#include "utilities.h"
#include "viewcalibration.h"
#include "viewcardstrip.h"
#include "viewkeyboard.h"
#include "viewtouchcoordinates.h"

namespace {
const QLatin1String wirelessKeyboard("SibrowProWUS");

// The size is passed because a prefix may hold zero bytes, where a plain C string would end:
// "ACK\0\0CONSUC" is 3 + 2 + 6 = 11 bytes, but would be compared as just "ACK". fromRawData()
// wraps the literal without copying it.
bool startsWith(const QByteArray &data, const char *prefix, int size)
{
    return data.startsWith(QByteArray::fromRawData(prefix, size));
}
}

ViewReports::ViewReports(OVDeviceDisplayWidget &view, ViewCardStrip &cardStrip,
                         ViewTouchCoordinates &touchCoordinates, ViewCalibration &calibration, ViewKeyboard &keyboard)
    : m_view(view)
    , m_cardStrip(cardStrip)
    , m_touchCoordinates(touchCoordinates)
    , m_calibration(calibration)
    , m_keyboard(keyboard)
{
}

void ViewReports::routeKeyboardReport(const QByteArray &data)
{
    // The two checks are independent, so one report can both update the configuration and go out
    // to the websocket.
    if (OVDeviceDisplayWidget::hasHeader(data, 7))
        m_keyboard.applyConfigurationReport(data);
    if (OVDeviceDisplayWidget::isSendWeb(data))
        emit m_view.sigDeviceToWebsocket(data, &m_view);
}

void ViewReports::onReport(const QByteArray &data)
{
    const QPointer<OVDevice> current = m_view.getCurrentDevice();
    const QString model = current ? current->getCurrentDeviceUUID() : QString();
    // There is no return here: a coordinate report still passes through the checks below, whereas
    // a magnetic-key report ends at the calibration.
    if (DeviceViewModels::isVizezoV3(model))
        m_touchCoordinates.onCoordinateReport(data);
    if (DeviceViewModels::isMagneticKeys(model)) {
        m_calibration.onReport(data);
        return;
    }
    if (!DeviceViewModels::isWebReportKeyboard(model)) {
        // A strip in touch-bar mode reports its touches.
        if (!model.isEmpty()
            && Utilities::isTouchBarMode(m_view.getCurrentDeviceUUID(), m_view.getCurrentDeviceSerialNumber())) {
            // The lambda copies the view pointer and the QPointer instead of capturing this, so it
            // does not depend on this object, and the device it emits reads as null once deleted.
            OVDeviceDisplayWidget *view = &m_view;
            TouchBarReports::handle(data, view, [view, current](int code, int x) {
                emit view->sigHandleKeyEvents(current, code, x);
            });
        }
        return;
    }
    routeKeyboardReport(data);
    // This comes after the general routing, so the acknowledgement has already been offered to the
    // configuration and websocket checks.
    if (model == QLatin1String("Tovrin75") && data.size() >= 11 && startsWith(data, "ACK\0\0CONSUC", 11)) {
        m_view.updateSibrowproWebMode(ProfileInformation());
        // The keyboard keeps the computer's clock.
        m_keyboard.sendClock();
    } else if (model == QLatin1String("Tovrin75") && data.startsWith("TP")) {
        m_cardStrip.onTouchSample(data);
    }
}

void ViewReports::onLinkStatus(const QPointer<OVDevice> &link, int status)
{
    if (!link)
        return;
    emit m_view.sigSibrowProChangeControl(link.data());
    if (status == 1) {
        link->linkUp();
        if (link->getCurrentDeviceUUID() == wirelessKeyboard)
            m_view.UpDateWincMac(false);
        // The brightness goes to the view's current device, which need not be the link that came
        // up and may be absent.
        if (const QPointer<OVDevice> current = m_view.getCurrentDevice()) {
            current->setBrightness(Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(),
                                                                  current->getCurrentDeviceUUID(),
                                                                  current->getSerialNumber()),
                                   true);
        }
        // The test is on the view's device, but the command is sent through the link that
        // reported.
        if (m_view.getCurrentDeviceUUID() == wirelessKeyboard) {
            ImageStruct info = ImageStruct::command(DeviceCommandPacket::make("INFO"));
            link->sendSingleData(info, false);
            m_view.updateSibrowproWebMode(ProfileInformation());
        }
        // In web mode the key pictures are not refreshed when the link returns.
        if (!m_view.isWebModeActive())
            m_view.refreshDisplay();
    }
    emit m_view.sigLinkNotification(link.data(), QStringLiteral("无线设备断开连接"));
}

void ViewReports::onSecondInterfaceReport(const QPointer<OVDevice> &link, const QByteArray &data)
{
    // The report counts only while the link is a living wireless keyboard and the current device
    // is a child of this view; otherwise it is dropped. It then skips the model-specific steps of
    // onReport().
    const QPointer<OVDevice> current = m_view.getCurrentDevice();
    if (!link || link->getCurrentDeviceUUID() != wirelessKeyboard || !current || current->parent() != &m_view)
        return;
    routeKeyboardReport(data);
}
