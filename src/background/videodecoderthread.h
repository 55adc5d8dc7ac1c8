#pragma once

#include "vediofloatpair.h"

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

class OVDevice;

// Plays one background video on a device, frame by frame, over and over within its range: each
// decoded frame cut and scaled as the layout of the moment says and handed to the device's view
// (a BackgroundFrameSink), at most one every 41 ms. Ends when told to, or by itself when the video
// cannot be played (unreadable, smaller than 16 x 16, larger than 1920 x 1080: then with a notice).
class VideoDecoderThread : public QThread
{
    Q_OBJECT
public:
    // area: 0 the knob area, 1 the key area, 2 the whole screen.
    VideoDecoderThread(const QString &path, int area, OVDevice *device, const VedioFloatPair &layout,
                       QObject *parent = nullptr);

    void SetDone(bool done);
    bool isDone() const;
    // The layout, replaced as a whole; a running playback takes a new one from its next frame.
    VedioFloatPair GetVedioFloatPairData() const;
    void SetVedioFloatPairData(const VedioFloatPair &layout);
    QString path() const;
    int area() const;
    OVDevice *device() const;

protected:
    void run() override;

private:
    QString m_path;
    int m_area = 0;
    std::atomic_bool m_done{false};
    OVDevice *m_device = nullptr;
    mutable QMutex m_layoutMutex;
    VedioFloatPair m_layout;
};
