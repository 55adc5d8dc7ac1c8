#pragma once

#include <QPoint>

class KeyData;
class KeyPlacement;
class KeyPluginPictures;
class KeyPointer;

// The press events a key sends its plugin: press, release, dial, touch, screen point and the Cord events.
class KeyPressEvents
{
public:
    KeyPressEvents(KeyData &data, KeyPlacement &placement, const KeyPluginPictures &pluginPictures,
                   const KeyPointer &pointer);

    void keyDown();
    void keyUp();
    void dialDown();
    void dialUp();
    void dialRotate(int ticks, bool pressed);
    void touchTap(int x, int y, int row, bool hold);
    // A point on the device's screen, pressed with the left button or not.
    void deviceCoordinates(QPoint point, bool left);
    // The keyDownCord or keyUpCord event of the three models with a touch screen; nothing elsewhere.
    void cord(bool down);

private:
    KeyData &data;
    KeyPlacement &placement;
    const KeyPluginPictures &pluginPictures;
    const KeyPointer &pointer;
};
