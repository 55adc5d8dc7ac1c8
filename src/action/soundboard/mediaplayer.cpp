/*
 * Drives one QMediaPlayer for a soundboard sound and layers fading on top of it. The volume heard
 * is m_volume times m_fadeFactor; onPositionChanged() derives that factor from the playing
 * position, and during a fading stop onFadeStopTimeout() takes it over on a timer. setSource()
 * only stores a path, which reaches the player in play(); until then pausing, resuming and seeking
 * leave the player alone. State changes of the player go out as signals that carry the action ID.
 */
#include "mediaplayer.h"

#include "ffmpeginput.h"
#include "ffmpeglibrary.h"
#include "soundboardlog.h"

#include <QAudioOutput>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

MediaPlayer::MediaPlayer(QObject *parent)
    : QObject(parent), m_player(new QMediaPlayer(this)), m_videoOutput(new QVideoWidget),
      m_audioOutput(new QAudioOutput(this))
{
    // This is also the step onFadeStopTimeout() adds to the elapsed time, so another value changes
    // how fine the fade is, not its length.
    m_fadeStopTimer.setInterval(100);
    connect(&m_fadeStopTimer, &QTimer::timeout, this, &MediaPlayer::onFadeStopTimeout);
    connect(m_player, &QMediaPlayer::positionChanged, this, &MediaPlayer::onPositionChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &MediaPlayer::onPlaybackStateChanged);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayer::onMediaStatusChanged);
    connect(m_player, &QMediaPlayer::errorChanged, this, &MediaPlayer::onErrorChanged);
    m_videoOutput->hide();
    m_player->setVideoOutput(m_videoOutput);
    m_player->setAudioOutput(m_audioOutput);
}

// The widget was created without a parent, since a plain QObject cannot own one, so nothing else
// frees it.
MediaPlayer::~MediaPlayer() { m_videoOutput->deleteLater(); }

void MediaPlayer::setActionID(const QString &id) { m_actionID = id; }

QString MediaPlayer::getActionID() const { return m_actionID; }

void MediaPlayer::setSource(const QString &path) { m_source = path; }

QString MediaPlayer::source() const { return m_source; }

void MediaPlayer::setAudioDevice(const QAudioDevice &device)
{
    const QAudioDevice wanted = device.isNull() ? QMediaDevices::defaultAudioOutput() : device;
    if (m_audioOutput->device() == wanted) {
        m_chosenDevice = wanted;
        return;
    }
    m_chosenDevice = wanted;
    // A playing sound is paused around the switch, so listeners get sigPausePlay and
    // sigStartPlaying for it; a paused or stopped one stays as it is.
    if (m_player->playbackState() == QMediaPlayer::PlayingState) {
        m_player->pause();
        m_audioOutput->setDevice(m_chosenDevice);
        m_player->play();
    } else {
        m_audioOutput->setDevice(m_chosenDevice);
    }
}

QAudioDevice MediaPlayer::currentAudioDevice() const { return m_chosenDevice; }

void MediaPlayer::setVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

// The faded level at the output, not the value given to setVolume(): 0.8 halfway through a fade-in
// reads about 0.4.
float MediaPlayer::currentVolume() const { return m_audioOutput->volume(); }

void MediaPlayer::setFadeType(int type) { m_fadeType = std::clamp(type, 0, 3); }

int MediaPlayer::fadeType() const { return m_fadeType; }

// 0 gives 1, 3 stays 3 and 9 gives 5. The value must never be zero, because both fade computations
// divide by it.
void MediaPlayer::setFadeDuration(int seconds) { m_fadeDuration = seconds > 5 ? 5 : seconds < 2 ? 1 : seconds; }

int MediaPlayer::fadeDuration() const { return m_fadeDuration; }

void MediaPlayer::setLoops(int loops) { m_player->setLoops(loops); }

void MediaPlayer::setOverlap(bool overlap) { m_overlap = overlap; }

void MediaPlayer::setPlaybackRate(qreal rate) { m_player->setPlaybackRate(rate); }

void MediaPlayer::setInterval(qint64 ms) { m_step = ms; }

void MediaPlayer::setAudioActionType(int type) { m_audioActionType = type; }

int MediaPlayer::getAudioActionType() const { return m_audioActionType; }

int MediaPlayer::currentPlaybackState() const { return int(m_player->playbackState()); }

// Asks the player, not m_source: a path that was set but not yet played does not count.
bool MediaPlayer::hasSource() const { return !m_player->source().toString().isEmpty(); }

void MediaPlayer::applyVolume() { m_audioOutput->setVolume(float(double(m_volume) * m_fadeFactor)); }

void MediaPlayer::play()
{
    if (m_source.isEmpty()) {
        qCCritical(lcSoundboard).noquote() << "Set a media file!";
        return;
    }
    if (!hasPlayableSuffix(m_source)) {
        qCCritical(lcSoundboard).noquote() << "cannot play a media file of this format";
        return;
    }
    m_player->setSource(QUrl::fromLocalFile(m_source));
    // A fade-in starts silent. The volume is applied before playback begins, so that no loud start
    // slips out ahead of the first position update.
    m_fadeFactor = m_fadeType == 1 || m_fadeType == 3 ? 0.0 : 1.0;
    applyVolume();
    m_player->play();
}

void MediaPlayer::play(const QString &path)
{
    if (path.isEmpty()) {
        qCCritical(lcSoundboard).noquote() << "Set a media file!";
        return;
    }
    m_source = path;
    play();
}

void MediaPlayer::replay() { play(); }

void MediaPlayer::pause()
{
    if (hasSource())
        m_player->pause();
}

void MediaPlayer::resume()
{
    if (hasSource())
        m_player->play();
}

// Also breaks off a fading stop. The factor goes back to 1 here but reaches the output only with
// the next applyVolume().
void MediaPlayer::stop()
{
    m_fadeStopTimer.stop();
    m_fadeFactor = 1.0;
    if (hasSource())
        m_player->stop();
}

void MediaPlayer::seek(int seconds)
{
    if (hasSource())
        m_player->setPosition(qint64(seconds) * 1000);
}

void MediaPlayer::fastForward()
{
    if (hasSource())
        m_player->setPosition(m_player->position() + m_step);
}

void MediaPlayer::rewind()
{
    // Never before the start.
    if (hasSource())
        m_player->setPosition(std::max<qint64>(0, m_player->position() - m_step));
}

void MediaPlayer::previous() {}

void MediaPlayer::next() {}

void MediaPlayer::fadeStop()
{
    // A second call during a fade must not restart it, and a paused or stopped sound is left
    // alone.
    if (m_fadeStopTimer.isActive() || m_player->playbackState() != QMediaPlayer::PlayingState)
        return;
    if (m_fadeType == 2 || m_fadeType == 3) {
        m_fadeElapsed = 0;
        // The fade starts from the level reached so far: stopping halfway through a fade-in begins
        // at 0.5 instead of jumping to full volume.
        m_fadeStartFactor = m_fadeFactor;
        m_fadeStopTimer.start();
        return;
    }
    stop();
}

void MediaPlayer::beginFadeStop() { fadeStop(); }

void MediaPlayer::onFadeStopTimeout()
{
    m_fadeElapsed += m_fadeStopTimer.interval();
    const double duration = m_fadeDuration * 1000.0;
    // With a duration of 2 s and a start factor of 0.8, 500 ms give (1 - 0.25) * 0.8 = 0.6.
    m_fadeFactor = std::max(0.0, 1.0 - m_fadeElapsed / duration) * m_fadeStartFactor;
    applyVolume();
    if (m_fadeElapsed >= duration) {
        m_fadeStopTimer.stop();
        m_player->stop();
        m_fadeFactor = 1.0;
    }
}

void MediaPlayer::onPositionChanged(qint64 position)
{
    // A fading stop owns the factor; a position update would pull the volume back up.
    if (m_fadeStopTimer.isActive())
        return;
    const double duration = m_fadeDuration * 1000.0;
    const qint64 total = m_player->duration();
    // Fading in, the factor rises from 0 to 1 over the fade duration: with 3 s, position 1500
    // gives 0.5.
    double factor = m_fadeType == 1 || m_fadeType == 3 ? std::min(1.0, position / duration) : 1.0;
    // Without a known length there is no fade-out. The smaller factor wins, so both fades can meet
    // in a short sound: at 3 s of 4 s with a 2 s fade, in gives 1 and out gives 0.5.
    if ((m_fadeType == 2 || m_fadeType == 3) && total > 0)
        factor = std::min(factor, (total - position) / duration);
    m_fadeFactor = std::clamp(factor, 0.0, 1.0);
    applyVolume();
}

void MediaPlayer::onPlaybackStateChanged(QMediaPlayer::PlaybackState state)
{
    if (state == QMediaPlayer::PlayingState)
        emit sigStartPlaying(m_actionID);
    else if (state == QMediaPlayer::PausedState)
        emit sigPausePlay(m_actionID);
    else if (!m_overlap)
        emit sigStopPlaying(m_actionID);
}

void MediaPlayer::onMediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    // Indexed by the enum value, so the order must follow QMediaPlayer::MediaStatus; a value
    // beyond the table is not logged.
    static const char *const messages[] = {
        "不是当前的媒体。播放器处停止状态。",
        "正在加载当前媒体。播放器可以处于任意状态。",
        "当前媒体已加载。播放器处于停止状态。",
        "由于缓冲区不足或其他一些中断，当前媒体的播放已停止。播放器处于播放状态或暂停状态。",
        "播放器正在缓冲数据，但有足够的数据缓冲供之后播放。播放器处于播放状态或暂停状态。",
        "播放器已完全缓冲当前媒体。播放器处于播放状态或暂停状态。",
        "播放已达当前媒体的结尾。播放器处于停止状态。",
        "无法播放当前媒体。播放器处于停止状态。",
    };
    const int index = int(status);
    if (index >= 0 && index < int(std::size(messages)))
        qCCritical(lcSoundboard).noquote() << QString::fromUtf8(messages[index]);
}

void MediaPlayer::onErrorChanged()
{
    // In the order of QMediaPlayer::Error; the first entry is reached when an error is cleared.
    static const char *const messages[] = {
        "没有发生错误！",
        "无法解析媒体资源！",
        "不（完全）支持媒体资源的格式，可能可以播放，但是会有音频或视频缺失！",
        "发生网络错误！",
        "没有适当的权限来播放媒体资源！",
    };
    const int index = int(m_player->error());
    if (index >= 0 && index < int(std::size(messages)))
        qCCritical(lcSoundboard).noquote() << QString::fromUtf8(messages[index]);
}

bool MediaPlayer::hasPlayableSuffix(const QString &path)
{
    static const QStringList extensions{".mp3", ".wav", ".mp4", ".m4a", ".m4b", ".m4p", ".mov", ".aiff", ".flac"};
    return std::any_of(extensions.cbegin(), extensions.cend(), [&path](const QString &extension) {
        return path.endsWith(extension, Qt::CaseInsensitive);
    });
}

bool MediaPlayer::isSoundFile(const QString &path) { return hasPlayableSuffix(path) && !hasVideoData(path); }

bool MediaPlayer::hasVideoData(const QString &path)
{
    // A local file is read by FFmpeg: a platform player torn down while its pipeline still starts
    // can crash. A missing one is known at once.
    const QUrl url = QUrl::fromUserInput(path);
    if (url.isLocalFile()) {
        const QString file = url.toLocalFile();
        if (!QFileInfo::exists(file))
            return false;
        if (FFmpeg::functions())
            return FfmpegInput::hasVideoTrack(file);
    }
    QMediaPlayer probe;
    QVideoWidget output;
    output.hide();
    probe.setVideoOutput(&output);
    bool result = false;
    // The answer comes through signals, so a nested event loop waits for it; other events of the
    // calling thread are handled meanwhile.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    guard.setTimerType(Qt::PreciseTimer);
    connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(&probe, &QMediaPlayer::playbackStateChanged, &loop, [&](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PausedState)
            return;
        result = probe.hasVideo();
        loop.quit();
    });
    connect(&probe, &QMediaPlayer::hasVideoChanged, &loop, [&](bool video) {
        result = video;
        loop.quit();
    });
    // The guard counts from before the source is set: a file that cannot be opened can hold it.
    guard.start(1000);
    probe.setSource(url);
    probe.play();
    // Ends by a signal or by the guard; if the guard comes first with no signal seen, the answer
    // is no video.
    loop.exec();
    guard.stop();
    probe.stop();
    return result;
}
