#include "ovdevicedisplaywidget.h"

#include "devicecommandpacket.h"
#include "imagestruct.h"
#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "profileinformation.h"
#include "utilities.h"
#include "viewkeyboard.h"

// The second interface of a two-interface keyboard: its wireless link's state and its own reports.

namespace {
const QLatin1String wirelessKeyboard("SibrowProWUS");
}

void OVDeviceDisplayWidget::onNearLinkConnectStatus(const QPointer<OVDevice> &link, int status)
{
    if (!link)
        return;
    emit sigSibrowProChangeControl(link.data());
    if (status == 1) {
        link->linkUp();
        if (link->getCurrentDeviceUUID() == wirelessKeyboard)
            UpDateWincMac(false);
        if (m_currentDevice) {
            m_currentDevice->setBrightness(Utilities::getDeviceBrightness(OVCoreConfiguration::getSoftwareUUID(),
                                                                          m_currentDevice->getCurrentDeviceUUID(),
                                                                          m_currentDevice->getSerialNumber()),
                                           true);
        }
        if (m_modelIdentifier == wirelessKeyboard) {
            ImageStruct info = ImageStruct::command(DeviceCommandPacket::make("INFO"));
            link->sendSingleData(info, false);
            updateSibrowproWebMode(ProfileInformation());
        }
        if (!isWebModeActive())
            refreshDisplay();
    }
    emit sigLinkNotification(link.data(), QStringLiteral("无线设备断开连接"));
}

void OVDeviceDisplayWidget::onSecondInterfaceReport(const QPointer<OVDevice> &link, const QByteArray &data)
{
    if (!link || link->getCurrentDeviceUUID() != wirelessKeyboard || !m_currentDevice
        || m_currentDevice->parent() != this)
        return;
    if (hasHeader(data, 7))
        m_keyboard->applyConfigurationReport(data);
    if (isSendWeb(data))
        emit sigDeviceToWebsocket(data, this);
}
