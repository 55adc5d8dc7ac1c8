/*
 * Passes the key's device traffic to m_deviceCommands: raw packets, keyboard keys, the volume key,
 * the keyboard layout and the light settings. Nothing is stored or checked here, so limits and the
 * current values that the step calls start from belong to that part.
 */
#include "ovactioncanvaslabel.h"

#include "keydevicecommands.h"

// Command packets to the key's device are KeyDeviceCommands'.

void OVActionCanvasLabel::sendCommandPacket(const QByteArray &packet) { m_deviceCommands->send(packet); }

// Callers have to test the result for null before they use it, as the frame tick does when it asks
// about the background video.
QObject *OVActionCanvasLabel::deviceView() const { return m_deviceCommands->deviceView(); }

void OVActionCanvasLabel::sendKeyboardDownCommand(QList<std::pair<unsigned char, bool>> keys)
{
    m_deviceCommands->keyboardDown(keys);
}

void OVActionCanvasLabel::sendKeyboardUpCommand(QList<std::pair<unsigned char, bool>>)
{
    // The list is unnamed and ignored, so its contents cannot restrict which keys are released.
    m_deviceCommands->keyboardUp();
}

void OVActionCanvasLabel::sendVolumeControlActionCommand(unsigned char code) { m_deviceCommands->volumeKey(code); }

void OVActionCanvasLabel::UpDateSibrowProDevData() { m_deviceCommands->requestDeviceInfo(); }

// Sends the layout given by the argument, whereas ChangeWincMac takes none and flips the layout.
void OVActionCanvasLabel::SendChangeWincMacMode(bool windows) { m_deviceCommands->sendLayout(windows); }

void OVActionCanvasLabel::ChangeWincMac() { m_deviceCommands->flipLayout(); }

void OVActionCanvasLabel::LEDModeChange() { m_deviceCommands->nextLightMode(); }

void OVActionCanvasLabel::SendLEDLight(int value) { m_deviceCommands->sendLightBrightness(value); }

void OVActionCanvasLabel::SendLEDSpeed(int value) { m_deviceCommands->sendLightSpeed(value); }

// The mode argument is ignored: one constant maximum answers for whatever mode is asked about.
int OVActionCanvasLabel::GetLEDModeSpeedMax(int) { return KeyDeviceCommands::lightSpeedMax; }

// A relative change by one step up; SendLEDLight takes the brightness itself.
void OVActionCanvasLabel::LEDLightADD() { m_deviceCommands->stepLightBrightness(1); }

void OVActionCanvasLabel::LEDLightSUB() { m_deviceCommands->stepLightBrightness(-1); }

void OVActionCanvasLabel::SendLEDSpeedADD() { m_deviceCommands->stepLightSpeed(1); }

void OVActionCanvasLabel::SendLEDSpeedSUB() { m_deviceCommands->stepLightSpeed(-1); }

void OVActionCanvasLabel::addLampControlCommand_SETLB(const QList<unsigned char> &values)
{
    m_deviceCommands->sendLampValues(values);
}
