#pragma once

#include "handoverpacer.h"
#include "videoframes.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <memory>

class OVActionCanvasLabel;
class QPainter;
class QThread;

// The background sender of a full-screen (Pestow group) device: a thread that sends one background
// picture at most every 31 ms, the oldest video frame queued or else the still picture, with the
// press effects of the keys painted in. It runs while keys are held and for a few passes after
// each change, then sleeps until a frame comes or a key goes down. All its state is its own view's.
class PestowFrameSender
{
public:
    // Hands one picture to the device at its position (on the sender's thread).
    using Send = std::function<void(const QImage &picture, float x, float y)>;
    // One key of the view as the GUI thread last saw it: its place on the device's screen (1 to 15,
    // else 0), whether it holds an action and its controller kind.
    struct KeyInfo
    {
        OVActionCanvasLabel *key = nullptr;
        int location = 0;
        bool hasAction = false;
        QString controller;
    };

    // Frames that wait beyond this are dropped, the oldest first: each holds more than a megabyte,
    // and a sender that fell behind on a busy machine would keep them all.
    static constexpr int queueLimit = 3;
    // Passes the sender makes without a frame after a change, and effect frames after a release.
    static constexpr int effectLimit = 24;
    static constexpr int passPeriodMs = 31;
    static constexpr int width = 854;
    static constexpr int height = 480;

    PestowFrameSender(const QString &model, Send send);
    // Stops the thread and waits for it.
    ~PestowFrameSender();

    void start();
    // Queues a video frame (any thread) and wakes the sender.
    void enqueue(const QImage &frame, float x, float y);
    void clearFrameQueue();
    int queuedFrames() const;
    // The GUI thread's view of the keys (list positions as the view's key list has them), and of a
    // key going down or up: a press wakes the sender, a release lets it run its last passes.
    void setKeys(const QList<KeyInfo> &keys);
    void keyChanged(const KeyInfo &key, bool pressed);
    // The main profile shown, published by the GUI thread: its still picture and video are read
    // from its manifest on every pass.
    void setMainProfile(const QString &name, const QString &path);
    // The picture with the press effects of the keys painted in (the sender's thread).
    QImage specialEffectFunction(const QImage &picture);

private:
    struct Frame
    {
        QImage image;
        float x = 0;
        float y = 0;
    };
    struct Paths
    {
        QString still;
        QString video;
    };

    void run();
    Paths manifestPaths() const;
    static QImage loadStill(const QString &path);
    // Draws the key's next effect frame centred on its place; false when it has none.
    bool drawEffect(QPainter &painter, const KeyInfo &key, int &frameCounter, int mode);
    // Whether a key's effect is still to be played after its release (the sender's thread).
    bool effectsPlaying() const;

    const QString m_model;
    const Send m_send;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QList<Frame> m_frames;
    bool m_idle = true;
    int m_idlePasses = 0;
    bool m_stop = false;
    QString m_profileName;
    QString m_profilePath;
    QList<KeyInfo> m_keys;
    QList<OVActionCanvasLabel *> m_heldKeys;
    // Press-effect state, the sender's thread's alone.
    QList<int> m_frameCounters;
    bool m_effectActive[15] = {};
    int m_passesAfterRelease[15] = {};
    int m_exclusiveKey = -1;
    // The last picture sent had a key's effect drawn in.
    bool m_effectsDrawn = false;
    // Video frames leave at the video's pace.
    HandOverPacer m_videoPacer{std::chrono::milliseconds(VideoFrames::framePeriodMs)};
    std::unique_ptr<QThread> m_thread;
};
