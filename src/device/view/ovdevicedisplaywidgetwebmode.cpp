#include "ovdevicedisplaywidget.h"

#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "ovpluginserver.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profileinformation.h"
#include "utilities.h"

#include <QJsonObject>
#include <QThread>
#include <QTimer>

namespace {
constexpr int keyboardFamily = 9;
constexpr int keyboardGroupFamily = 14;
constexpr int webModeFollowUpMs = 100;
constexpr int webModeOffPauseMs = 50;
constexpr int keyboardPagePacketSize = 128;
constexpr int keyboardConnectPacketSize = 129;

// The device's own web pages, by the index the page and the device take.
const QStringList &groupWebPages()
{
    static const QStringList pages{QStringLiteral("TimeTheme"),      QStringLiteral("Typing Effect"),
                                   QStringLiteral("Mini Game"),      QStringLiteral("Onboard Macros"),
                                   QStringLiteral("Editable Macro"), QStringLiteral("Keyboard")};
    return pages;
}

QByteArray webModePacket(bool on)
{
    QByteArray packet = DeviceCommandPacket::make("WEB", 11);
    packet[10] = char(on ? 1 : 0);
    return packet;
}

QByteArray layerPacket(int size, int page)
{
    QByteArray packet = DeviceCommandPacket::make("LAYER", size);
    packet[10] = char(page);
    return packet;
}

bool manifestHasKeyboardMark(const QString &profilePath)
{
    return !profilePath.isEmpty() && Utilities::hasIsKeyBoardField(profilePath + QStringLiteral("/manifest.json"), nullptr);
}

std::function<QWebSocket *(OVDeviceDisplayWidget *)> &webPageLookup()
{
    static std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup;
    return lookup;
}
}

void OVDeviceDisplayWidget::setWebPageLookup(std::function<QWebSocket *(OVDeviceDisplayWidget *)> lookup)
{
    webPageLookup() = std::move(lookup);
}

bool OVDeviceDisplayWidget::isWebModeActive() const { return m_webModeActive; }

void OVDeviceDisplayWidget::updateSibrowproWebMode(const ProfileInformation &info)
{
    const int family = DeviceDatasheet::getOriginType(m_modelIdentifier);
    if (family == keyboardFamily)
        applyKeyboardWebMode(info);
    else if (family == keyboardGroupFamily)
        applyKeyboardGroupPage(info);
}

void OVDeviceDisplayWidget::sendKeyboardCommand(const QByteArray &packet, bool whenOpen)
{
    QMutexLocker locker(&deviceSendLock());
    if (!m_currentDevice || (whenOpen && !m_currentDevice->isHidDeviceOpen()))
        return;
    ImageStruct record = ImageStruct::command(packet);
    m_currentDevice->sendSingleData(record, false);
}

void OVDeviceDisplayWidget::applyKeyboardWebMode(const ProfileInformation &info)
{
    if (!info.Name.isEmpty()) {
        m_webModeActive = info.Name == QLatin1String("Keyboard") && manifestHasKeyboardMark(info.profilePath);
    } else if (getPageWidget() && !getPageWidget()->getCurrentMainProfilePath().isEmpty()) {
        m_webModeActive = manifestHasKeyboardMark(getPageWidget()->getCurrentMainProfilePath());
    }
    if (m_webModeActive) {
        // The keyboard draws its own layout: the keys' pictures stay on screen.
        for (OVActionCanvasLabel *key : std::as_const(m_keys))
            key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
        QTimer::singleShot(webModeFollowUpMs, this, [this] {
            sendKeyboardCommand(webModePacket(true), true);
            sendKeyboardCommand(layerPacket(12, 0), false);
        });
        return;
    }
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (key->getController() == QLatin1String("Keypad"))
            key->setSendImageState(OVActionCanvasLabel::SendToDevice);
    }
    sendKeyboardCommand(webModePacket(false), true);
    // The keyboard leaves its web layout before the next packet arrives.
    QThread::msleep(webModeOffPauseMs);
}

void OVDeviceDisplayWidget::applyKeyboardGroupPage(const ProfileInformation &info)
{
    QString name = info.profileName;
    QString path = info.profilePath;
    if (name.isEmpty() && getPageWidget()) {
        name = getPageWidget()->getCurrentMainProfileName();
        path = getPageWidget()->getCurrentMainProfilePath();
    }
    const QJsonObject manifest = OVProfileManager::instance()->getProfileData(name, path).manifest.object();
    const QString nameTag = info.NameTag.isEmpty() ? manifest.value(QStringLiteral("NameTag")).toString() : info.NameTag;
    if (manifest.contains(QStringLiteral("IsKeyBoard"))) {
        qsizetype index = groupWebPages().indexOf(nameTag);
        if (index < 0)
            index = groupWebPages().size() - 1;
        QWebSocket *page = webPageLookup() ? webPageLookup()(this) : nullptr;
        OVPluginServer::instance()->sendChangeWebPage(page, int(index));
        sendKeyboardCommand(layerPacket(keyboardPagePacketSize, int(index)), true);
    } else {
        sendKeyboardCommand(DeviceCommandPacket::make("DIS", keyboardConnectPacketSize), true);
    }
}
