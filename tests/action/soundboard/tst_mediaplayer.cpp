/*
 * Drives a real MediaPlayer and checks it from two sides: through its signals and state, and
 * through what the sound server reports or what a recording of its output contains. The test
 * sounds are made once in initTestCase() and shared by the tests, while each test that needs a
 * player creates its own. Signal spies are set up before play(), so that an early signal is not
 * lost.
 */
#include "mediaplayer.h"
#include "soundfiles.h"
#include "testenvironment.h"

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>

// The soundboard player on a private PulseAudio null sink (with_pulseaudio.sh): what plays, the
// fades as a capture of the sink's monitor measures them, and the video probe.
class TestMediaPlayer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_wav;
    QString m_longWav;

    // Needs a non-empty list, as it dereferences the result of max_element(); the caller checks
    // the size first.
    static double top(const QList<double> &levels) { return *std::max_element(levels.cbegin(), levels.cend()); }

private slots:
    // Qt Test runs this before the other tests and skips them if it fails, so they can rely on
    // both paths.
    void initTestCase()
    {
        m_wav = SoundFiles::sineWav(m_folder.path(), 3);
        m_longWav = SoundFiles::sineWav(m_folder.path(), 6);
        QVERIFY2(!m_wav.isEmpty() && !m_longWav.isEmpty(), "sox is needed to make the test sound (scripts/install-deps.sh --tests)");
    }

    void settersKeepTheirRange_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("storedDuration");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("storedType");
        // Values outside the range are moved to its nearest end: a duration of 0 becomes 1 and 9
        // becomes 5, a type of -1 becomes 0 and 7 becomes 3.
        QTest::newRow("below the range") << 0 << 1 << -1 << 0;
        QTest::newRow("inside") << 2 << 2 << 2 << 2;
        QTest::newRow("above the range") << 9 << 5 << 7 << 3;
    }

    void settersKeepTheirRange()
    {
        QFETCH(int, duration);
        QFETCH(int, storedDuration);
        QFETCH(int, type);
        QFETCH(int, storedType);
        MediaPlayer player;
        player.setFadeDuration(duration);
        player.setFadeType(type);
        QCOMPARE(player.fadeDuration(), storedDuration);
        QCOMPARE(player.fadeType(), storedType);
        player.setVolume(1.5f);
        QCOMPARE(player.currentVolume(), 1.0f);
    }

    void refusesUnknownFormats()
    {
        MediaPlayer player;
        QSignalSpy started(&player, &MediaPlayer::sigStartPlaying);
        // The expected message has to be announced before the call that logs it; the test fails if
        // it does not come.
        QTest::ignoreMessage(QtCriticalMsg, "cannot play a media file of this format");
        // No notes.txt is created, yet the expected complaint is about the format.
        player.play(m_folder.path() + "/notes.txt");
        QTest::qWait(300);
        QCOMPARE(started.size(), 0);
        QTest::ignoreMessage(QtCriticalMsg, "Set a media file!");
        player.play(QString());
    }

    // The sound reaches the server as a stream, and the player reports its start and its end.
    void playsOnTheServer()
    {
        MediaPlayer player;
        player.setActionID("sound-1");
        QSignalSpy started(&player, &MediaPlayer::sigStartPlaying);
        QSignalSpy stopped(&player, &MediaPlayer::sigStopPlaying);
        player.play(m_wav);
        // The signal may already have come during play(); wait() alone would then wait for a
        // second one.
        QVERIFY(!started.isEmpty() || started.wait(3000));
        QCOMPARE(started.constFirst().constFirst().toString(), QString("sound-1"));
        QTRY_VERIFY_WITH_TIMEOUT(SoundFiles::sinkInputs() >= 1, 2000);
        // The 3 s sound ends by itself, well within this limit.
        QVERIFY(stopped.wait(5000));
        QCOMPARE(stopped.constFirst().constFirst().toString(), QString("sound-1"));
    }

    // A 2 s fade-in starts silent and rises linearly; a 2 s fading stop reaches silence in 2 s.
    void fadesAsTheMonitorHearsThem()
    {
        SoundFiles::MonitorCapture capture;
        QVERIFY(capture.start());
        // Puts about three silent windows ahead of the sound, which the check of the first level
        // relies on.
        QTest::qWait(300);
        MediaPlayer player;
        player.setFadeType(3);
        player.setFadeDuration(2);
        QSignalSpy started(&player, &MediaPlayer::sigStartPlaying);
        QSignalSpy stopped(&player, &MediaPlayer::sigStopPlaying);
        player.play(m_longWav);
        QVERIFY(!started.isEmpty() || started.wait(3000));
        // Outlasts the 2 s fade-in, so the fade-out begins at full volume. 2.3 s and the 2 s
        // fade-out stay below the 6 s of the file; the 3 s sound would end in the middle of the
        // fade.
        QTest::qWait(2300);
        QElapsedTimer clock;
        clock.start();
        player.fadeStop();
        QVERIFY(stopped.wait(4000));
        const qint64 stopMs = clock.elapsed();
        QTest::qWait(300);
        const QList<double> levels = capture.stop();
        // The waits and the fade add up to about 4.9 s, or some 49 windows. This check also keeps
        // an empty list away from top() and constFirst().
        QVERIFY2(levels.size() > 30, qPrintable(QString::number(levels.size())));
        QStringList shown;
        for (double level : levels)
            shown.append(QString::number(int(level)));
        const QByteArray heard = "levels per 100 ms: " + shown.join(' ').toLatin1();
        const double loudest = top(levels);
        // The later limits are relative to the loudest window and would mean little for a
        // recording of near silence.
        QVERIFY2(loudest > 1000, qPrintable(QString::number(loudest)));
        QVERIFY2(levels.constFirst() < 0.02 * loudest, heard);
        const int rise = SoundFiles::rampMilliseconds(levels, loudest, true);
        const int fall = SoundFiles::rampMilliseconds(levels, loudest, false);
        // Times come in steps of 125 ms (100 / 0.8). A perfect 2 s ramp spans 16 windows; this
        // range accepts 14 to 18 of them (1750 to 2250 ms), the one for the fall 15 to 17 (1875 to
        // 2125 ms).
        QVERIFY2(rise >= 1700 && rise <= 2300, heard + " rise " + QByteArray::number(rise));
        QVERIFY2(fall >= 1800 && fall <= 2200, heard + " fall " + QByteArray::number(fall));
        QVERIFY2(stopMs >= 1800 && stopMs <= 2200, qPrintable(QString::number(stopMs)));
        QVERIFY(levels.constLast() < 0.02 * loudest);
    }

    void fadeStopWhilePausedDoesNothing()
    {
        MediaPlayer player;
        player.setFadeType(0);
        QSignalSpy started(&player, &MediaPlayer::sigStartPlaying);
        QSignalSpy paused(&player, &MediaPlayer::sigPausePlay);
        player.play(m_wav);
        QVERIFY(!started.isEmpty() || started.wait(3000));
        player.pause();
        QVERIFY(!paused.isEmpty() || paused.wait(2000));
        player.fadeStop();
        QTest::qWait(200);
        // The state numbers are those of QMediaPlayer: 0 stopped, 1 playing, 2 paused.
        QCOMPARE(player.currentPlaybackState(), 2);
        // Without a fade-out a stop is at once.
        player.resume();
        QTRY_COMPARE(player.currentPlaybackState(), 1);
        player.fadeStop();
        // Compared without waiting: with fade type 0 the player has to be stopped by the time
        // fadeStop() returns.
        QCOMPARE(player.currentPlaybackState(), 0);
    }

    // An overlapping player reports its start but not its end.
    void overlapReportsNoStop()
    {
        MediaPlayer player;
        player.setOverlap(true);
        QSignalSpy started(&player, &MediaPlayer::sigStartPlaying);
        QSignalSpy stopped(&player, &MediaPlayer::sigStopPlaying);
        player.play(m_wav);
        QVERIFY(!started.isEmpty() || started.wait(3000));
        player.stop();
        // Gives a late stop signal time to arrive before the count is taken as final.
        QTest::qWait(300);
        QCOMPARE(stopped.size(), 0);
    }

    void hasVideoDataTellsSoundFromVideo()
    {
        const QString video = SoundFiles::videoMp4(m_folder.path());
        QVERIFY2(!video.isEmpty(), "ffmpeg is needed to make the test video (scripts/install-deps.sh --tests)");
        QVERIFY(MediaPlayer::hasVideoData(video));
        QVERIFY(!MediaPlayer::hasVideoData(m_wav));
        QElapsedTimer clock;
        clock.start();
        // A missing file has to be answered with false, and quickly: a probe that sits out a long
        // timeout fails the next check.
        QVERIFY(!MediaPlayer::hasVideoData(m_folder.path() + "/missing.mp4"));
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    }
};

ORVANE_TEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
