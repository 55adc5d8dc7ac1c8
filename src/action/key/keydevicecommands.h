#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <utility>

class OVActionCanvasLabel;
class QObject;

// The command packets a key hands its device (keyboard, volume, light strip, layout) and clearing its picture.
class KeyDeviceCommands
{
public:
    // recordsWatched: whether a test device receives the key's records.
    KeyDeviceCommands(OVActionCanvasLabel &key, std::function<bool()> recordsWatched);

    // Hands one command packet to the key's device under the device hand-over lock.
    void send(const QByteArray &packet);
    // The device view, the device's parent, when it keeps the light values; null otherwise.
    QObject *deviceView() const;

    // Keyboard presses: the keys held (modifier bits or key codes), and all released.
    void keyboardDown(const QList<std::pair<unsigned char, bool>> &keys);
    void keyboardUp();
    void volumeKey(unsigned char code);
    void requestDeviceInfo();
    void sendLayout(bool windows);
    // Flips the stored layout choice; the key shows it (0 Windows, 1 Mac) and the keyboard follows.
    void flipLayout();

    // The light strip: the next of its ten modes, a value sent, and a value stepped within its range.
    void nextLightMode();
    void sendLightBrightness(int value);
    void sendLightSpeed(int value);
    void stepLightBrightness(int step);
    void stepLightSpeed(int step);
    void sendLampValues(const QList<unsigned char> &values);
    static constexpr int lightSpeedMax = 7;

    // Clears the key's picture on the device; a secondary screen and a test device get the emptied face.
    void clearPicture();

private:
    // Steps the view's light property within [low, high] and sends it; at a limit nothing is sent.
    void stepLight(const char *property, int step, int low, int high, void (KeyDeviceCommands::*sendValue)(int));

    OVActionCanvasLabel &m_key;
    std::function<bool()> m_recordsWatched;
};
