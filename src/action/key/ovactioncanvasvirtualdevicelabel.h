#pragma once

#include "ovactioncanvaslabel.h"

// A key of the on-screen virtual device: a full key whose picture goes to the deck, announced as
// sigIconChanged (first plain, then rounded), never to a device.
class OVActionCanvasVirtualDeviceLabel : public OVActionCanvasLabel
{
    Q_OBJECT
public:
    explicit OVActionCanvasVirtualDeviceLabel(OVDevice *device);

    using OVActionCanvasLabel::tryToStartMotionGraphMovie;
    void sendThisPixmap() override;
    // Plays an animated icon on the key's own timer, whatever the device: every frame goes to the deck.
    void tryToStartMotionGraphMovie() override;

    // The composed picture on a transparent ground, its corners rounded by a quarter of its height.
    static QImage roundedPicture(const QImage &picture);
};
