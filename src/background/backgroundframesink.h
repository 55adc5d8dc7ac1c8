#pragma once

class OVDevice;
class QImage;

// What a background video's decoder hands its frames to: the device view that owns the device (its
// QObject parent), which sends them on. Called on the decoder's thread.
class BackgroundFrameSink
{
public:
    virtual ~BackgroundFrameSink() = default;
    virtual void sendBackgroundFrame(const QImage &frame, float x, float y, OVDevice *device) = 0;
};
