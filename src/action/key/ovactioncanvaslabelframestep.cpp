/*
 * Plays an animated key picture by moving a frame index forward on clock ticks or on a timer.
 * Starting sets up the movie, an empty frame cache and a hold on the shared clock; stopping undoes
 * all three. Each step decodes a frame if the cache lacks it, sends the picture and works out how
 * many ticks to wait. The mutex guards movie, index and cache, and is released around sending.
 */
#include "ovactioncanvaslabel.h"

#include "framestep.h"
#include "ovdevice.h"
#include "ovpluginmanager.h"

#include <QMovie>
#include <QTemporaryFile>

#include <algorithm>

// Animated keys advance on the ticks of their device view's clock, at the pace of each frame's
// delay and of the link to the devices.

void OVActionCanvasLabel::startMotionGraphFrames(QMovie *movie)
{
    QMutexLocker locker(&motionGraphMutex);
    // A movie passed in again must survive, so the old one is deleted only when a different one
    // replaces it. The key becomes the new movie's parent and thereby owns it.
    if (movie && movie != motionGraphMovie) {
        movie->setParent(this);
        delete motionGraphMovie.data();
    }
    motionGraphMovie = movie;
    // A null or invalid movie gets a cache of zero frames, which also keeps the clock from being
    // held further down.
    motionGraphFrames = MotionGraphFrameCache(movie && movie->isValid() ? movie->frameCount() : 0);
    // Minus one means no frame shown yet, so the first tick lands on frame 0.
    motionGraphFrameIndex = -1;
    setTmpMotionGraphImage(QImage());
    frameSkipTicks = 0;
    holdMotionGraphClock(motionGraphFrames.frameCount > 0);
}

void OVActionCanvasLabel::holdMotionGraphClock(bool hold)
{
    // Keeps holds and releases paired: a repeated start or stop returns here and leaves the shared
    // clock's count of holders alone.
    if (hold == motionGraphClockHeld)
        return;
    motionGraphClockHeld = hold;
    if (hold)
        FrameStep::holdClock(motionGraphClock);
    else
        FrameStep::releaseClock(motionGraphClock);
}

void OVActionCanvasLabel::tryToStopMotionGraphMovie()
{
    QMutexLocker locker(&motionGraphMutex);
    // The movie goes before the temporary file, so a movie that reads from that file does not
    // outlive it.
    delete motionGraphTimer.data();
    delete motionGraphMovie.data();
    motionGraphTmpFile.reset();
    // Minus two marks the animation as stopped and both tick handlers return on it;
    // startMotionGraphFrames sets 0 to let them run again.
    frameSkipTicks = -2;
    motionGraphFrameIndex = -1;
    setTmpMotionGraphImage(QImage());
    motionGraphFrames = MotionGraphFrameCache(0);
    holdMotionGraphClock(false);
}

bool OVActionCanvasLabel::isMotionGraph() const { return !motionGraphMovie.isNull(); }

QByteArray OVActionCanvasLabel::cachedFramePayload()
{
    QMutexLocker locker(&motionGraphMutex);
    // A mark, a shared-background slice or the plugin-removed picture lies where the frame would.
    const int index = motionGraphFrameIndex;
    // Empty bytes mean there is no frame to send from the cache: nothing is playing, the frame has
    // not been filled in yet, or something else covers it.
    return motionGraphMovie && index >= 0 && index < motionGraphFrames.frameImages.size() && showsMotionGraphFrame()
               ? motionGraphFrames.frameImages.at(index)
               : QByteArray();
}

void OVActionCanvasLabel::onMotionGraphFrameTick(int interval)
{
    // A value of 3 lets three ticks pass and shows the next frame on the fourth.
    if (frameSkipTicks > 0) {
        --frameSkipTicks;
        return;
    }
    if (frameSkipTicks == -2 || !getCurrentDevice())
        return;
    const bool slowLink = FrameStep::isSlowLinkModel(getCurrentDevice()->getCurrentDeviceUUID());
    // On a slow link with a background video only the view's first ten animated keys move.
    QObject *view = deviceView();
    if (slowLink && view && view->property("backgroundVideoPlaying").toBool()) {
        bool ranked = false;
        // The view is called by method name and directly, so the answer is there on return. If the
        // call fails, ranked stays false and the key stands still.
        QMetaObject::invokeMethod(view, "getcurrLabel", Qt::DirectConnection, Q_RETURN_ARG(bool, ranked),
                                  Q_ARG(OVActionCanvasLabel *, this));
        if (!ranked)
            return;
    }
    QMutexLocker locker(&motionGraphMutex);
    const int total = motionGraphFrames.frameCount;
    // Wraps at the end: with 12 frames, index 11 is followed by 0. With no frames the index
    // becomes 0 and the size checks below end the step.
    motionGraphFrameIndex = motionGraphFrameIndex + 1 < total ? motionGraphFrameIndex + 1 : 0;
    const int index = motionGraphFrameIndex;
    if (!motionGraphMovie || index < 0 || index >= motionGraphMovie->frameCount()
        || index >= motionGraphFrames.frameDelays.size())
        return;
    showMotionGraphFrame(locker, index);
    // The lock was released during sending, so the cache may have been replaced meanwhile; value()
    // then yields 0 for an index out of range where at() would fail.
    frameSkipTicks = FrameStep::ticksFor(motionGraphFrames.frameDelays.value(index), interval);
    if (slowLink)
        FrameStep::adaptThrottle(FrameStep::packetsPerSecond());
    // The slower pace wins: a frame due after 2 ticks waits 5 if the throttle level is 5.
    frameSkipTicks = std::max(frameSkipTicks, FrameStep::throttleLevel());
}

// The tick handler for the strip. It needs no current device, does not send the key's picture, and
// leaves the link throttle out of its timing.
void OVActionCanvasLabel::onTovrin75MotionGraphFrameTick(int interval)
{
    if (frameSkipTicks > 0) {
        --frameSkipTicks;
        return;
    }
    if (frameSkipTicks == -2)
        return;
    QMutexLocker locker(&motionGraphMutex);
    const int total = motionGraphFrames.frameCount;
    motionGraphFrameIndex = motionGraphFrameIndex + 1 < total ? motionGraphFrameIndex + 1 : 0;
    const int index = motionGraphFrameIndex;
    if (!motionGraphMovie || index < 0 || index >= motionGraphMovie->frameCount()
        || index >= motionGraphFrames.frameDelays.size())
        return;
    // An empty cache entry means the frame has not been encoded yet, so it must be decoded first.
    // Filled entries skip this and keep the delay noted earlier.
    if (motionGraphFrames.frameImages.at(index).isEmpty()) {
        motionGraphMovie->jumpToFrame(index);
        setTmpMotionGraphImage(motionGraphMovie->currentImage());
        motionGraphFrames.frameDelays[index] = motionGraphMovie->nextFrameDelay();
    }
    // The strip sends its whole picture itself: the record only fills the frame cache.
    locker.unlock();
    getThisImageDataStruct(nullptr);
    locker.relock();
    const int ticks = FrameStep::ticksFor(motionGraphFrames.frameDelays.value(index), interval);
    // At least three ticks are skipped: results of 0 to 3 all become 3, while 4 stays 4. A frame
    // therefore changes on every fourth tick at most.
    frameSkipTicks = ticks < 4 ? 3 : ticks;
}

// The caller must hold the lock through locker and gets it back held, but it is released while
// sending. Members read before the call may have changed afterwards.
void OVActionCanvasLabel::showMotionGraphFrame(QMutexLocker<QRecursiveMutex> &locker, int index)
{
    if (motionGraphFrames.frameImages.at(index).isEmpty()) {
        motionGraphMovie->jumpToFrame(index);
        setTmpMotionGraphImage(motionGraphMovie->currentImage());
        // The delay can be read only after the jump, since it belongs to the movie's current
        // frame.
        motionGraphFrames.frameDelays[index] = motionGraphMovie->nextFrameDelay();
    }
    if (deviceTakesPictures()) {
        locker.unlock();
        sendThisPixmap();
        locker.relock();
    }
}

void OVActionCanvasLabel::onMotionGraphTimerTimeout()
{
    QMutexLocker locker(&motionGraphMutex);
    // Stopped first so it cannot fire again before this frame is out; it is restarted below with
    // the new frame's own delay.
    if (motionGraphTimer)
        motionGraphTimer->stop();
    const int total = motionGraphFrames.frameCount;
    motionGraphFrameIndex = motionGraphFrameIndex + 1 < total ? motionGraphFrameIndex + 1 : 0;
    const int index = motionGraphFrameIndex;
    if (!motionGraphMovie || index >= motionGraphMovie->frameCount() || index >= motionGraphFrames.frameDelays.size())
        return;
    showMotionGraphFrame(locker, index);
    // A frame declaring no delay (or a few ms) would resend as fast as the loop turns.
    if (motionGraphTimer && index < motionGraphFrames.frameDelays.size())
        motionGraphTimer->start(std::max(FrameStep::shortestFrameMs, motionGraphFrames.frameDelays.at(index)));
}

bool OVActionCanvasLabel::showsMotionGraphFrame() const
{
    // A key without an action identifier has no plugin to be missing, so the removal check is
    // skipped for it.
    return motionGraphFrameIndex >= 0 && !getTmpMotionGraphImage().isNull() && !alertMark && !okMark
           && getTmpBackgroundImage().isEmpty()
           && (actionData.UUID.isEmpty() || !OVPluginManager::isPluginRemoved(getCurrentDeviceUUID(), actionData.UUID));
}
