#pragma once

#include <QAudioDevice>
#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QTimer>

class QAudioOutput;
class QVideoWidget;

// Plays one soundboard sound: output device, volume, fade-in and fade-out, a fading stop, loops,
// seeking, and a probe that tells sound files from video files.
class MediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    void setActionID(const QString &id);
    QString getActionID() const;
    void setSource(const QString &path);
    QString source() const;
    // A null device means the system's default output.
    void setAudioDevice(const QAudioDevice &device);
    QAudioDevice currentAudioDevice() const;
    // 0 to 1; the output plays it times the current fade factor.
    void setVolume(float volume);
    float currentVolume() const;
    // 0 none, 1 fade in, 2 fade out, 3 both.
    void setFadeType(int type);
    int fadeType() const;
    // Seconds, 1 to 5.
    void setFadeDuration(int seconds);
    int fadeDuration() const;
    void setLoops(int loops);
    // Overlapping sounds report no stop.
    void setOverlap(bool overlap);
    void setPlaybackRate(qreal rate);
    // The jump of fastForward and rewind, in milliseconds.
    void setInterval(qint64 ms);
    void setAudioActionType(int type);
    int getAudioActionType() const;
    // 0 stopped, 1 playing, 2 paused.
    int currentPlaybackState() const;

    void play();
    void play(const QString &path);
    void replay();
    void pause();
    void resume();
    void stop();
    void seek(int seconds);
    void fastForward();
    void rewind();
    void previous();
    void next();
    // Fades out over the fade duration and stops, for fade types 2 and 3; stops at once otherwise.
    void fadeStop();
    void beginFadeStop();

    // Whether the file has a video track; blocks for at most about a second.
    static bool hasVideoData(const QString &path);
    // Whether the path ends in a suffix the player plays (any case).
    static bool hasPlayableSuffix(const QString &path);
    // A sound for the soundboard: a playable suffix and no video track (only such a file is probed).
    static bool isSoundFile(const QString &path);

signals:
    void sigStartPlaying(QString actionID);
    void sigPausePlay(QString actionID);
    void sigStopPlaying(QString actionID);

private:
    bool hasSource() const;
    void applyVolume();
    void onPositionChanged(qint64 position);
    void onPlaybackStateChanged(QMediaPlayer::PlaybackState state);
    void onMediaStatusChanged(QMediaPlayer::MediaStatus status);
    void onErrorChanged();
    void onFadeStopTimeout();

    QMediaPlayer *m_player = nullptr;
    QVideoWidget *m_videoOutput = nullptr;
    QAudioDevice m_chosenDevice;
    QAudioOutput *m_audioOutput = nullptr;
    QString m_source;
    bool m_overlap = false;
    qint64 m_step = 5000;
    int m_audioActionType = 0;
    int m_fadeType = 0;
    int m_fadeDuration = 1;
    float m_volume = 1.0f;
    QTimer m_fadeStopTimer;
    double m_fadeFactor = 1.0;
    double m_fadeStartFactor = 1.0;
    int m_fadeElapsed = 0;
    QString m_actionID;
};
