#pragma once

#include "picturepool.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSize>

#include <atomic>
#include <functional>

class OVDeviceDisplayWidget;
class QImage;

// The layer behind the keys following the background video the device plays: a frame at most every
// followPeriodMs while the layer is in sight, scaled on the decoder's thread to the size the layer
// shows it at; while it is out of sight (its window hidden, minimised or not exposed) no frame is
// scaled or shown, and the layer is looked at once a second.
class LayerVideoFollow
{
public:
    // playing tells, on the GUI thread, whether a video still plays when its frame arrives there.
    LayerVideoFollow(OVDeviceDisplayWidget &view, std::function<bool()> playing);

    // A frame handed to the device (the decoder's thread).
    void follow(const QImage &frame);

    static constexpr int followPeriodMs = 80;
    static constexpr int lookPeriodMs = 1000;

private:
    // On the GUI thread: the layer's state read, the frame (null for a look) shown.
    void deliver(const QImage &shown);

    OVDeviceDisplayWidget &m_view;
    const std::function<bool()> m_playing;
    QElapsedTimer m_lastSent; // the decoder's thread only
    std::atomic_bool m_pending{false};
    std::atomic_bool m_inSight{true};
    QMutex m_areaLock;
    QSize m_area; // the layer's picture area, empty until the layer was first seen
    // The scaled frames: the one the layer shows, the one on its way, and the one being drawn; used
    // by the thread whose frame is on its way.
    PicturePool m_shownPictures{3};
};
