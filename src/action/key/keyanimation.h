#pragma once

#include "motiongraphframecache.h"

#include <QByteArray>
#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include <functional>
#include <memory>

class KeyData;
class KeyPlacement;
class KeyPluginPictures;
class OVActionCanvasLabel;
class QMovie;
class QObject;
class QTemporaryFile;
class QTimer;
class QWidget;
struct MotionGraphSource;

// The key's animated picture: its movie, the frames decoded and encoded so far, and the clock that steps them.
class KeyAnimation
{
public:
    // recordsWatched: whether a test device receives the key's records; deviceView: the device view
    // whose clock steps the key; managingView: the model view that owns the key, null for the keys of
    // a device view.
    KeyAnimation(OVActionCanvasLabel &key, KeyData &data, const KeyPlacement &placement,
                 KeyPluginPictures &pluginPictures, std::function<bool()> recordsWatched,
                 std::function<QObject *()> deviceView, std::function<QWidget *()> managingView);
    ~KeyAnimation();

    // The frame lock. The start lock is taken before the frame lock, and the frame lock is never held
    // while the key hands a picture over.
    QRecursiveMutex &frameLock() { return m_frameMutex; }

    // Starts the animation of the current state's picture on the device view's clock; the card
    // strip's keys start on the strip's clock.
    void start();
    // The card strip's start: its items move on the strip's own clock and send no picture.
    void startOnCardStrip();
    // Plays a GIF or WEBP a plugin set (a data URI or a file name) on the key's own frame timer.
    void startPluginImage(const QString &image);
    // The virtual device's start: an animated icon on the key's own timer, whatever the device;
    // every frame goes to the deck.
    void startOnDeck();
    void stop();
    bool isPlaying() const;
    // Plays the movie's frames on the ticks of the device view's clock; the key takes the movie.
    void startFrames(QMovie *movie);
    // One tick of the clock of interval ms: the next frame when it is due, then the ticks to skip.
    void onFrameTick(int interval);
    // One tick of the card strip's clock: the next frame when due, its record built for the cache.
    void onCardStripFrameTick(int interval);
    // The next frame of a plugin's animation, then the timer set to its delay.
    void onTimerTimeout();

    // The frame on show, -1 before the first.
    int frameIndex() const { return m_frameIndex; }
    // Whether the key's composed picture is the animation frame on show (no mark or override above it).
    bool showsFrame() const;
    // The encoded picture of the frame on show when an earlier loop cached it; empty otherwise.
    QByteArray cachedFramePayload();
    // Keeps the encoded picture of frame while it is still the one on show.
    void keepFramePayload(int frame, const QByteArray &payload);
    // Drops the encoded frames: the next loop encodes them anew.
    void dropEncodedFrames();

private:
    // Whether the key's device takes pictures: open, or a test device receiving the key's records.
    bool deviceTakesPictures() const;
    // Keeps the view's frame clock running while this key animates.
    void holdClock(bool hold);
    // Decodes frame index unless an earlier loop encoded it, and hands the key's picture over with
    // the frame lock released.
    void showFrame(QMutexLocker<QRecursiveMutex> &locker, int index);
    // Decodes frame index into the key's animation picture and notes its delay.
    void decodeFrame(int index);
    // Steps to the next frame, under the frame lock; -1 when the movie has no such frame.
    int nextFrame();
    // The action type whose image may animate.
    QString actionType() const;
    // The file the movie reads for an animated source, empty when there is none.
    QString moviePath(const MotionGraphSource &source);
    // The file the animated picture of the current state plays from; empty when it does not animate
    // or the device takes no pictures. The caller holds the start and frame locks.
    QString animatedMoviePath();
    // The image of the current state as the rules of its action name it.
    QString currentStateImage(const QString &type);
    // Plays the movie at path on the key's own frame timer, which onTick steps once the movie has
    // leastFrames frames.
    void playOnOwnTimer(const QString &path, const std::function<void()> &onTick, int leastFrames);
    // The virtual device's frame step: the next frame announced, then the timer set to its delay.
    void onDeckFrameTick();

    OVActionCanvasLabel &m_key;
    KeyData &m_data;
    const KeyPlacement &m_placement;
    KeyPluginPictures &m_pluginPictures;
    std::function<bool()> m_recordsWatched;
    std::function<QObject *()> m_deviceView;
    std::function<QWidget *()> m_managingView;
    QRecursiveMutex m_startMutex;
    QRecursiveMutex m_frameMutex;
    int m_frameIndex = -1;
    int m_skipTicks = 0;
    MotionGraphFrameCache m_frames;
    QPointer<QMovie> m_movie;
    std::unique_ptr<QTemporaryFile> m_tmpFile;
    // The last animation file looked up: for which picture and folders, at which folder generation.
    QString m_lookupKey;
    quint64 m_lookupGeneration = 0;
    QString m_lookupFile;
    bool m_unattached = true;
    // The view's frame clock this key's animation steps on, and whether the key holds it running.
    QPointer<QTimer> m_clock;
    bool m_clockHeld = false;
    QPointer<QTimer> m_timer; // paces a plugin's animation
};
