/*
 * Builds the command packets of a key and hands them to its device. The packet methods take a
 * header from DeviceCommandPacket::make, add their payload bytes and pass the result to send(),
 * which does nothing without a device. The light commands step or advance values kept as
 * properties on the device view, so the view is the state they share. Clearing a picture goes
 * without a packet: it calls the device directly, by device family.
 */
#include "keydevicecommands.h"

#include "configfile.h"
#include "devicecommandpacket.h"
#include "devicedatasheet.h"
#include "devicehandoverlock.h"
#include "imagestruct.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"

#include <QMutexLocker>
#include <QTimer>

// The light values live on the device view, the device's parent, as the properties "ledBrightness",
// "ledMode" and "ledSpeed".
namespace {
const char *const brightnessProperty = "ledBrightness";
const char *const modeProperty = "ledMode";
const char *const speedProperty = "ledSpeed";
}

KeyDeviceCommands::KeyDeviceCommands(OVActionCanvasLabel &key, std::function<bool()> recordsWatched)
    : m_key(key), m_recordsWatched(std::move(recordsWatched))
{
}

void KeyDeviceCommands::send(const QByteArray &packet)
{
    OVDevice *device = m_key.getCurrentDevice();
    if (!device)
        return;
    // The lock is held until the method returns, so it covers both building the record and handing
    // it over.
    QMutexLocker locker(&deviceHandOverLock());
    ImageStruct record = ImageStruct::command(packet);
    device->sendSingleData(record, false);
}

QObject *KeyDeviceCommands::deviceView() const
{
    QObject *view = m_key.getCurrentDevice() ? m_key.getCurrentDevice()->parent() : nullptr;
    // A valid brightness property is what marks a view as one that keeps light values; KeyDrop
    // also uses this test to recognise a possible keyboard page.
    return view && view->property(brightnessProperty).isValid() ? view : nullptr;
}

void KeyDeviceCommands::keyboardDown(const QList<std::pair<unsigned char, bool>> &keys)
{
    // Modifiers are merged into byte 10 and key codes fill the bytes from 12 on; codes that no
    // longer fit are dropped. Modifiers 1 and 2 with key 4 give byte 10 = 3 and byte 12 = 4.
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
    send(packet);
}

void KeyDeviceCommands::keyboardUp() { send(DeviceCommandPacket::make("KEY") + QByteArray(8, '\0')); }

void KeyDeviceCommands::volumeKey(unsigned char code)
{
    QByteArray packet = DeviceCommandPacket::make("KEY") + QByteArray(8, '\0');
    // Byte 10 holds the key code here, where keyboardDown() puts the modifiers.
    packet[9] = 2;
    packet[10] = char(code);
    send(packet);
}

void KeyDeviceCommands::requestDeviceInfo() { send(DeviceCommandPacket::make("INFO")); }

void KeyDeviceCommands::sendLayout(bool windows)
{
    send(DeviceCommandPacket::make("CPOS") + QByteArray(1, '\0') + (windows ? "W" : "M"));
}

void KeyDeviceCommands::flipLayout()
{
    const QString key = QStringLiteral("KeyboardSettings/OperatingSystem");
    // This is the layout to switch to: a stored "Windows" gives false, so "Mac" is stored, the key
    // gets state 1 and "M" is sent. With nothing stored the default counts as Windows, so the
    // first flip also goes to Mac.
    const bool windows = ConfigFile::value(key, QStringLiteral("Windows")).toString() != QLatin1String("Windows");
    ConfigFile::setValue(key, windows ? QStringLiteral("Windows") : QStringLiteral("Mac"));
    m_key.setState(windows ? 0 : 1);
    sendLayout(windows);
}

void KeyDeviceCommands::nextLightMode()
{
    QObject *view = deviceView();
    if (!view)
        return;
    // Wraps within 0 to 9: mode 9 is followed by 0.
    const int mode = (view->property(modeProperty).toInt() + 1) % 10;
    view->setProperty(modeProperty, mode);
    send(DeviceCommandPacket::make("LMOD") + QByteArray(1, '\0') + char(mode));
}

void KeyDeviceCommands::sendLightBrightness(int value)
{
    send(DeviceCommandPacket::make("LLUM") + QByteArray(1, '\0') + char(value & 0xFF));
}

void KeyDeviceCommands::sendLightSpeed(int value)
{
    send(DeviceCommandPacket::make("LSPD") + QByteArray(1, '\0') + char(value & 0xFF));
}

void KeyDeviceCommands::stepLightBrightness(int step)
{
    stepLight(brightnessProperty, step, 0, 5, &KeyDeviceCommands::sendLightBrightness);
}

void KeyDeviceCommands::stepLightSpeed(int step)
{
    stepLight(speedProperty, step, 1, lightSpeedMax, &KeyDeviceCommands::sendLightSpeed);
}

// A value the keyboard reported outside the range steps from the nearest limit.
void KeyDeviceCommands::stepLight(const char *property, int step, int low, int high,
                                  void (KeyDeviceCommands::*sendValue)(int))
{
    QObject *view = deviceView();
    if (!view)
        return;
    const int current = view->property(property).toInt();
    // With the range 0 to 5, a reported 9 and step -1 give 4, while 5 and step +1 stay at 5 and
    // send nothing.
    const int next = qBound(low, qBound(low, current, high) + step, high);
    if (next == current)
        return;
    (this->*sendValue)(next);
    view->setProperty(property, next);
}

void KeyDeviceCommands::sendLampValues(const QList<unsigned char> &values)
{
    // send() checks just for a device, so the open connection is tested here.
    if (!m_key.getCurrentDevice() || !m_key.getCurrentDevice()->isHidDeviceOpen())
        return;
    QByteArray packet(128, '\0');
    // The packet stays 128 bytes long only if the header is exactly 10 bytes. Values start at byte
    // 10, so at most 118 fit; unused bytes stay zero.
    packet.replace(0, 10, DeviceCommandPacket::make("SETLB"));
    for (int i = 0; i < values.size() && 10 + i < packet.size(); ++i)
        packet[10 + i] = char(values.at(i));
    send(packet);
}

void KeyDeviceCommands::clearPicture()
{
    if (m_key.getController() == QLatin1String("SecondaryScreen")) {
        m_key.sendThisPixmap();
        return;
    }
    OVDevice *device = m_key.getCurrentDevice();
    if (!device || !device->isHidDeviceOpen()) {
        // A test device has no clear: it is sent the emptied key's face.
        if (m_recordsWatched())
            m_key.sendThisPixmap();
        return;
    }
    const int family = DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID());
    if (family == 9) {
        device->clearKey(quint8(m_key.getLocation()));
        device->refresh();
    } else if (family == 10) {
        // The key is the timer's context, so the call is dropped if the key is destroyed within
        // the 100 ms. Device and location are read when the timer fires, hence the second null
        // test.
        QTimer::singleShot(100, &m_key, [&key = m_key] {
            if (key.getCurrentDevice())
                key.getCurrentDevice()->clearKey(quint8(key.getLocation()));
        });
    } else {
        device->clearKey(quint8(m_key.getLocation()));
    }
}
