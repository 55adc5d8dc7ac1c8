#pragma once

#include <QRecursiveMutex>
#include <QString>

#include <atomic>

class OVActionCanvasLabel;
class QMovie;

// The press effect of the full-screen models: the movie a press plays, chosen by the key's and its page's settings.
class KeyPressEffect
{
public:
    // The movie is made a child of the key.
    explicit KeyPressEffect(OVActionCanvasLabel &key);
    ~KeyPressEffect();

    // A key going down or up on a full-screen model's device: the view is told, and a press loads
    // its effect first. The view's sender plays the last frames of a released key's effect.
    void keyChanged(bool pressed);
    // The movie, null while no effect file is loaded; asked for and used only under the effect lock
    // (the device view steps its frames on its sender thread). And the page's
    // "motionGraphModeAllorKey" read at the last press.
    QMovie *movie() const;
    QRecursiveMutex *mutex() { return &m_mutex; }
    int modeAllOrKey() const { return m_modeAllOrKey; }
    // The file of the effect loaded last.
    QString fileName();
    // Stops the movie and empties it, under the effect lock.
    void empty();
    // Stops the movie as the key goes.
    void stop();
    // The motion-effect library's pick: the effect copied into the page's Images folder and recorded
    // on the key and the page.
    void takeLibraryPick(const QString &path, int randomMode, int allOrKey, bool useAllKey);
    // A file the user picks becomes the key's own effect.
    void chooseFile();
    // The key's and its page's effects are removed, their files deleted.
    void reset();

private:
    // Loads the effect the press now going down plays and leaves it stopped for the view to step,
    // noting the page's "motionGraphModeAllorKey".
    void loadForPress();
    // The effect file copied into the page's Images under a new plain name; the name, empty when it is
    // no GIF, WebP or MBG file or the copy failed.
    QString copyIn(const QString &path);

    OVActionCanvasLabel &m_key;
    QMovie *m_movie = nullptr;
    std::atomic_int m_modeAllOrKey{0};
    // Guards the movie against the view's effect drawing.
    QRecursiveMutex m_mutex;
};
