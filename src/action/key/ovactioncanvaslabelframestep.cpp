#include "ovactioncanvaslabel.h"

#include "framestep.h"
#include "ovdevice.h"

#include <QMovie>

// Animated keys advance on the ticks of their device view's clock, at the pace of each frame's
// delay and of the link to the devices.

void OVActionCanvasLabel::startMotionGraphFrames(QMovie *movie)
{
    QMutexLocker locker(&motionGraphMutex);
    motionGraphMovie = movie;
    motionGraphFrameTotal = movie ? movie->frameCount() : 0;
    motionGraphFrameCache = QList<QByteArray>(motionGraphFrameTotal);
    motionGraphFrameDelays.clear();
    motionGraphFrameIndex = -1;
    frameSkipTicks = 0;
}

void OVActionCanvasLabel::tryToStopMotionGraphMovie()
{
    QMutexLocker locker(&motionGraphMutex);
    frameSkipTicks = -2;
    motionGraphFrameIndex = -1;
}

bool OVActionCanvasLabel::isMotionGraph() const { return motionGraphMovie && frameSkipTicks != -2; }

void OVActionCanvasLabel::onMotionGraphFrameTick(int interval)
{
    if (frameSkipTicks > 0) {
        --frameSkipTicks;
        return;
    }
    if (frameSkipTicks == -2 || !device)
        return;
    const bool slowLink = FrameStep::isSlowLinkModel(device->getCurrentDeviceUUID());
    // On a slow link with a background video only the view's first ten animated keys move.
    QObject *view = deviceView();
    if (slowLink && view && view->property("backgroundVideoPlaying").toBool()) {
        bool ranked = false;
        QMetaObject::invokeMethod(view, "getcurrLabel", Qt::DirectConnection, Q_RETURN_ARG(bool, ranked),
                                  Q_ARG(OVActionCanvasLabel *, this));
        if (!ranked)
            return;
    }
    QMutexLocker locker(&motionGraphMutex);
    motionGraphFrameIndex = motionGraphFrameIndex + 1 < motionGraphFrameTotal ? motionGraphFrameIndex + 1 : 0;
    const int index = motionGraphFrameIndex;
    if (!motionGraphMovie || index < 0 || index >= motionGraphMovie->frameCount())
        return;
    if (index >= motionGraphFrameCache.size() || motionGraphFrameCache.at(index).isEmpty()) {
        motionGraphMovie->jumpToFrame(index);
        tmpMotionGraphImage = motionGraphMovie->currentImage();
        while (motionGraphFrameDelays.size() <= index)
            motionGraphFrameDelays.append(0);
        motionGraphFrameDelays[index] = motionGraphMovie->nextFrameDelay();
    }
    if (device->isHidDeviceOpen()) {
        locker.unlock();
        sendThisPixmap();
        locker.relock();
    }
    if (index < motionGraphFrameDelays.size())
        frameSkipTicks = FrameStep::ticksFor(motionGraphFrameDelays.at(index), interval);
    if (slowLink)
        FrameStep::adaptThrottle(FrameStep::packetsPerSecond());
    frameSkipTicks = std::max(frameSkipTicks, FrameStep::throttleLevel());
}
