#pragma once

#include <QImage>
#include <QList>

class KeyData;
class KeyPlacement;
class OVActionCanvasLabel;

// The action wheel's slide on knob turns (one slide per turn window, queued turns one after another) and the faces of the wheel and the trigger.
class KeyWheel
{
public:
    KeyWheel(OVActionCanvasLabel &key, KeyData &data, KeyPlacement &placement);

    // Draws the wheel's face at the slide's offset and fade; a wheel key shows and sends it.
    void paint();
    // A turn in direction queued (finished: a slide ended); the next slide starts when none runs,
    // shortened to 50 ms while two or more turns are pending.
    void play(int direction, bool finished);
    // The 176 x 112 faces of the wheel at rest and of the trigger; null without items.
    QImage wheelFace() const;
    QImage triggerFace() const;
    // The pictures of the given items drawn as keypad pictures (null for a missing item); all items.
    QList<QImage> keypadItemImages(const QList<int> &items) const;
    QList<int> allItems() const;

private:
    // Clockwise chooses the next item, anticlockwise the previous one, wrapping around.
    void stepIndex(int turn);

    OVActionCanvasLabel &key;
    KeyData &data;
    KeyPlacement &placement;
    qreal offset = 0;
    qreal fade = 1;
    QList<QImage> itemImages;
    bool painting = false;
    bool idle = true;
    int pendingTurns = 0;
    QList<int> turnQueue;
};
