#pragma once

#include "vediofloatpair.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class LayerVideoFollow;
class OVActionCanvasLabel;
class OVDevice;
class OVDeviceDisplayWidget;
class PestowFrameSender;
class QImage;
class QTime;
class StripPictureSender;
class VideoDecoderThread;

// Sends a view's backgrounds to its device: pictures, clears, video frames and the strip pictures.
class ViewBackgroundSender
{
public:
    explicit ViewBackgroundSender(OVDeviceDisplayWidget &view);
    ~ViewBackgroundSender();

    // The BGPIC header of a picture, which is encoded into encoded (PNG, or JPEG as the model takes it).
    QByteArray constructImageData(QImage &image, int x, int y, QByteArray &encoded, int area, bool png) const;
    // A strip picture (area 0 or 1) as header and PNG records under the device send lock, while the
    // strip sends.
    void sendTouchbarPicture(QImage &image, float x, float y, bool area, OVDevice *device);
    // A DEV picture at (x, y) in the upper (true) or lower area, 50 ms after its header, under the
    // device send lock; nothing for a picture that does not encode.
    void sendPicture(QImage &picture, float x, float y, bool upper, OVDevice *device);
    // The clear of area 1 (upper), 0 (lower) or any other (whole screen), when the device is open.
    void sendClear(int area, OVDevice *device);
    // One video frame to the device (area 0, the model's JPEG), on the caller's thread, at the
    // video's pace.
    void sendFrame(QImage image, float x, float y, OVDevice *device);
    // The touch-strip keyboard's 1680 × 176 strip picture to the device (any thread); the strip's
    // sender is made at the first picture.
    void sendStripPicture(const QImage &picture);

    // Connects the view's sigSendData2Dev_Vedio, emitted for every decoder frame, to the model's
    // hand-over on the decoder's thread: the Pestow group's colour shift and frame queue, the
    // card-strip view's background, or the frame sent at once.
    void connectFrames();
    // One video plays per area (0 knob area, 1 key area, 2 whole screen); starting one stops the
    // area's old one.
    VideoDecoderThread *startVideo(const QString &path, int area, const VedioFloatPair &layout);
    VideoDecoderThread *decoder(int area) const;
    // Whether one of the areas' decoders is sending frames to the device.
    bool isVideoPlaying() const;
    // A stop empties the slot whether the decoder still ran or not.
    void stopVideo(int area);
    // The whole-screen decoder stopped and the frame queue emptied.
    void stopWholeVideo();
    // The three decoders stopped (they hand frames to the sender), then the sender.
    void stopAll();

    // The Pestow group's sender, started once with the view.
    void startFrameSender();
    void clearFrameQueue();
    // Queues a background picture for the Pestow group's sender as it is.
    void enqueuePicture(const QImage &image, float x, float y);
    // The picture with the keys' press effects; the picture itself without the sender.
    QImage specialEffect(const QImage &picture);
    // A key of the view going down or up.
    void keyChanged(OVActionCanvasLabel *key, bool pressed);
    // The keys and the main profile the sender paints and reads.
    void publishKeys();
    void publishProfile();
    // The time of day the colour shift follows (the local clock unless replaced).
    void setClock(std::function<QTime()> clock);

private:
    VideoDecoderThread *&decoderSlot(int area);
    static void stopDecoder(VideoDecoderThread *&slot);
    // The Pestow group's hand-over: the frame shifted by the time of day when the device asks for
    // it, then queued.
    void queueShiftedFrame(const QImage &image, float x, float y);
    bool timeGradient();

    OVDeviceDisplayWidget &m_view;
    VideoDecoderThread *m_upperDecoder = nullptr;
    VideoDecoderThread *m_lowerDecoder = nullptr;
    VideoDecoderThread *m_fullDecoder = nullptr;
    std::unique_ptr<PestowFrameSender> m_frameSender;
    std::unique_ptr<StripPictureSender> m_stripSender; // made at the first strip picture
    std::function<QTime()> m_clock;
    std::atomic_bool m_timeGradient{false};
    std::atomic_int m_timeGradientChanges{-1};
    std::unique_ptr<LayerVideoFollow> m_layerFollow; // the screen's layer following the frames
};
