#include "ovactioncanvaslabel.h"

#include "configfile.h"
#include "devicecommandpacket.h"
#include "devicehandoverlock.h"
#include "imagestruct.h"
#include "ovdevice.h"

#include <QMutexLocker>

// Command packets a key hands to its device: keyboard presses, volume keys, the light strip and
// the keyboard's Windows or Mac layout. The light values live on the device view, the device's
// parent, as the properties "ledBrightness", "ledMode" and "ledSpeed".

namespace {
const char *const brightnessProperty = "ledBrightness";
const char *const modeProperty = "ledMode";
const char *const speedProperty = "ledSpeed";
}

// Hands one command packet to the key's device under the device hand-over lock.
void OVActionCanvasLabel::sendCommandPacket(const QByteArray &packet)
{
    if (!getCurrentDevice())
        return;
    QMutexLocker locker(&deviceHandOverLock());
    ImageStruct record = ImageStruct::command(packet);
    getCurrentDevice()->sendSingleData(record, false);
}

QObject *OVActionCanvasLabel::deviceView() const
{
    QObject *view = getCurrentDevice() ? getCurrentDevice()->parent() : nullptr;
    return view && view->property(brightnessProperty).isValid() ? view : nullptr;
}

void OVActionCanvasLabel::sendKeyboardDownCommand(QList<std::pair<unsigned char, bool>> keys)
{
    QByteArray packet = DeviceCommandPacket::make("KEY") + QByteArray(12, '\0');
    unsigned char modifiers = 0;
    int slot = 12;
    for (const auto &[byte, isModifier] : keys) {
        if (isModifier)
            modifiers |= byte;
        else if (slot < packet.size())
            packet[slot++] = char(byte);
    }
    packet[10] = char(modifiers);
    sendCommandPacket(packet);
}

void OVActionCanvasLabel::sendKeyboardUpCommand(QList<std::pair<unsigned char, bool>>)
{
    sendCommandPacket(DeviceCommandPacket::make("KEY") + QByteArray(8, '\0'));
}

void OVActionCanvasLabel::sendVolumeControlActionCommand(unsigned char code)
{
    QByteArray packet = DeviceCommandPacket::make("KEY") + QByteArray(8, '\0');
    packet[9] = 2;
    packet[10] = char(code);
    sendCommandPacket(packet);
}

void OVActionCanvasLabel::UpDateSibrowProDevData() { sendCommandPacket(DeviceCommandPacket::make("INFO")); }

void OVActionCanvasLabel::SendChangeWincMacMode(bool windows)
{
    sendCommandPacket(DeviceCommandPacket::make("CPOS") + QByteArray(1, '\0') + (windows ? "W" : "M"));
}

void OVActionCanvasLabel::LEDModeChange()
{
    QObject *view = deviceView();
    if (!view)
        return;
    const int mode = (view->property(modeProperty).toInt() + 1) % 10;
    view->setProperty(modeProperty, mode);
    sendCommandPacket(DeviceCommandPacket::make("LMOD") + QByteArray(1, '\0') + char(mode));
}

void OVActionCanvasLabel::SendLEDLight(int value)
{
    sendCommandPacket(DeviceCommandPacket::make("LLUM") + QByteArray(1, '\0') + char(value & 0xFF));
}

void OVActionCanvasLabel::SendLEDSpeed(int value)
{
    sendCommandPacket(DeviceCommandPacket::make("LSPD") + QByteArray(1, '\0') + char(value & 0xFF));
}

int OVActionCanvasLabel::GetLEDModeSpeedMax(int) { return 7; }

// Steps one light value within its range and sends it; at a limit nothing is sent. A value the
// keyboard reported outside the range steps from the nearest limit.
static void stepLight(QObject *view, const char *property, int step, int low, int high,
                      const std::function<void(int)> &send)
{
    if (!view)
        return;
    const int current = view->property(property).toInt();
    const int next = qBound(low, qBound(low, current, high) + step, high);
    if (next == current)
        return;
    send(next);
    view->setProperty(property, next);
}

void OVActionCanvasLabel::LEDLightADD()
{
    stepLight(deviceView(), brightnessProperty, 1, 0, 5, [this](int value) { SendLEDLight(value); });
}

void OVActionCanvasLabel::LEDLightSUB()
{
    stepLight(deviceView(), brightnessProperty, -1, 0, 5, [this](int value) { SendLEDLight(value); });
}

void OVActionCanvasLabel::SendLEDSpeedADD()
{
    stepLight(deviceView(), speedProperty, 1, 1, GetLEDModeSpeedMax(0), [this](int value) { SendLEDSpeed(value); });
}

void OVActionCanvasLabel::SendLEDSpeedSUB()
{
    stepLight(deviceView(), speedProperty, -1, 1, GetLEDModeSpeedMax(0), [this](int value) { SendLEDSpeed(value); });
}

void OVActionCanvasLabel::addLampControlCommand_SETLB(const QList<unsigned char> &values)
{
    if (!getCurrentDevice() || !getCurrentDevice()->isHidDeviceOpen())
        return;
    QByteArray packet(128, '\0');
    packet.replace(0, 10, DeviceCommandPacket::make("SETLB"));
    for (int i = 0; i < values.size() && 10 + i < packet.size(); ++i)
        packet[10 + i] = char(values.at(i));
    sendCommandPacket(packet);
}

void OVActionCanvasLabel::ChangeWincMac()
{
    // The stored layout choice flips; the key shows it (0 Windows, 1 Mac) and the keyboard follows.
    const QString key = QStringLiteral("KeyboardSettings/OperatingSystem");
    const bool windows = ConfigFile::value(key, QStringLiteral("Windows")).toString() != QLatin1String("Windows");
    ConfigFile::setValue(key, windows ? QStringLiteral("Windows") : QStringLiteral("Mac"));
    setState(windows ? 0 : 1);
    SendChangeWincMacMode(windows);
}
