#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class MediaPlayer;
class OVActionCanvasLabel;

// The canvas's soundboard: plays the sound of a soundboard key or multi-action item by its play
// behaviour (toggle, overlap, restart, loop) and mirrors it on the key (state 1 while it plays).
class Soundboard : public QObject
{
    Q_OBJECT
public:
    using KeyList = std::function<QList<OVActionCanvasLabel *>()>;

    // keys: the keys of every device view, searched for the key whose sound plays.
    explicit Soundboard(KeyList keys, QObject *parent = nullptr);
    ~Soundboard() override;

    // The sound of the key (index -1) or of its multi-action item at index.
    void startAudioPlay(OVActionCanvasLabel *key, int index);
    // Stops the sound with this ActionID, or every sound when it is empty.
    void stopAudioPlay(const QString &actionID);
    void adjustAudioPlayVolume(OVActionCanvasLabel *key, const QString &actionID, double volume);
    // Keeps a soundboard key at state 1 only while its sound plays.
    void updateSomeActionStatus(OVActionCanvasLabel *key);

    MediaPlayer *currentPlayer();
    QList<MediaPlayer *> releasedPlayers() const { return m_released; }

private:
    void startPlaying(const QString &actionID);
    void stopPlaying(const QString &actionID);
    void showState(const QString &actionID, int state);
    void replaceCurrent();

    KeyList m_keys;
    MediaPlayer *m_current = nullptr;
    QList<MediaPlayer *> m_released;
};
