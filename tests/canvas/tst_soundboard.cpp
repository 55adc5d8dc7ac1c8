#include "keypage.h"
#include "languageutilities.h"
#include "mediaplayer.h"
#include "ovpluginmanager.h"
#include "ovprofilemanager.h"
#include "soundboard.h"
#include "soundfiles.h"
#include "testenvironment.h"
#include "testtime.h"
#include "utilities.h"

#include <QJsonArray>
#include <QTemporaryDir>

namespace {
const QString playAudio = QStringLiteral("com.verrow.orvane.soundboard.playaudio");
}

// The canvas's soundboard on a private PulseAudio null sink (with_pulseaudio.sh): keys pressed as a
// device presses them, the play behaviours, and the key state that mirrors the sound.
class TestSoundboard : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_wav;
    std::unique_ptr<KeyPage> m_page;
    std::unique_ptr<Soundboard> m_soundboard;

    static QJsonObject soundKey(const QString &path, int behaviour, int fadeType = 0, int fadeDuration = 1)
    {
        return QJsonObject{{"UUID", playAudio},
                           {"Settings", QJsonObject{{"path", path}, {"actionType", behaviour}, {"fadeType", fadeType},
                                                    {"fadeDuration", fadeDuration}, {"volume", 80}}},
                           {"State", 0},
                           {"States", QJsonArray{QJsonObject{}, QJsonObject{}}}};
    }

    // Keys at 0,0 and 1,0 loaded and wired to the soundboard as the canvas wires them.
    bool load(const QJsonObject &actions)
    {
        if (!m_page->create(actions))
            return false;
        m_page->load();
        for (int column : {0, 1}) {
            OVActionCanvasLabel *key = m_page->key(column, 0);
            connect(key, &OVActionCanvasLabel::sigStartAudioPlay, m_soundboard.get(), &Soundboard::startAudioPlay);
            connect(key, &OVActionCanvasLabel::sigStopAudioPlay, m_soundboard.get(), &Soundboard::stopAudioPlay);
        }
        return true;
    }

    OVActionCanvasLabel *key(int column) const { return m_page->key(column, 0); }

    static void press(OVActionCanvasLabel *key)
    {
        key->performActionKeyDown();
        key->performActionKeyUp();
    }

private slots:
    void initTestCase()
    {
        LanguageUtilities::instance()->initLanguage("HEMBRAST");
        Utilities::saveCurrentDevice(KeyPage::model);
        KeyPage::loadBuiltInPlugins();
        m_wav = SoundFiles::sineWav(m_folder.path(), 2);
        QVERIFY2(!m_wav.isEmpty(), "sox is needed to make the test sound (scripts/install-deps.sh --tests)");
    }

    void init()
    {
        m_page = std::make_unique<KeyPage>();
        m_soundboard = std::make_unique<Soundboard>([this] { return QList<OVActionCanvasLabel *>{key(0), key(1)}; });
    }

    void cleanup()
    {
        m_soundboard.reset();
        m_page.reset();
    }

    void cleanupTestCase()
    {
        OVPluginManager::release();
        OVProfileManager::release();
    }

    // Toggle: the first press plays and the key shows state 1; the second stops it, state 0.
    void toggleKeyPlaysAndStops()
    {
        QVERIFY(load({{"0,0", soundKey(m_wav, 0)}}));
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 1, 3000);
        // The sound server lists the stream once playback has really started; a loaded machine is slow.
        QTRY_VERIFY_WITH_TIMEOUT(SoundFiles::sinkInputs() >= 1, testTime(4000));
        QCOMPARE(m_page->actionOnDisk("0,0").value("State").toInt(), 1);
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 0, 3000);
        // Left alone, the sound ends and the key returns to 0 by itself.
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 1, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 0, 4000);
    }

    void anotherKeyTakesOver()
    {
        QVERIFY(load({{"0,0", soundKey(m_wav, 0)}, {"1,0", soundKey(m_wav, 0)}}));
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 1, 3000);
        press(key(1));
        QTRY_COMPARE_WITH_TIMEOUT(key(1)->getState(-2), 1, 3000);
        QCOMPARE(key(0)->getState(-2), 0);
    }

    // Overlap: earlier instances play on and are freed when they end.
    void overlapInstancesEndOnTheirOwn()
    {
        QVERIFY(load({{"0,0", soundKey(m_wav, 1)}}));
        for (int i = 0; i < 3; ++i) {
            press(key(0));
            QTest::qWait(150);
        }
        QCOMPARE(m_soundboard->releasedPlayers().size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(SoundFiles::sinkInputs() >= 3, testTime(4000));
        QTRY_COMPARE_WITH_TIMEOUT(m_soundboard->releasedPlayers().size(), 0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 0, 3000);
    }

    // Restart: the playing instance fades out and is freed; the new one plays; the key stays at 1.
    void restartFadesTheOldInstance()
    {
        QVERIFY(load({{"0,0", soundKey(m_wav, 2, 2, 1)}}));
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 1, 3000);
        MediaPlayer *first = m_soundboard->currentPlayer();
        press(key(0));
        QCOMPARE(m_soundboard->releasedPlayers(), QList<MediaPlayer *>{first});
        QVERIFY(m_soundboard->currentPlayer() != first);
        QTRY_COMPARE_WITH_TIMEOUT(m_soundboard->releasedPlayers().size(), 0, 2500);
        QCOMPARE(key(0)->getState(-2), 1);
    }

    // Loop: the sound repeats past its length until a press stops it.
    void loopRepeatsUntilPressed()
    {
        QVERIFY(load({{"0,0", soundKey(m_wav, 3)}}));
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 1, 3000);
        QTest::qWait(3000);
        QCOMPARE(key(0)->getState(-2), 1);
        QCOMPARE(m_soundboard->currentPlayer()->currentPlaybackState(), 1);
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 0, 3000);
    }

    // An empty stop ends the current sound and every released one.
    void stopAllEndsEverySound()
    {
        QVERIFY(load({{"0,0", soundKey(m_wav, 1)}}));
        press(key(0));
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 1, 3000);
        m_soundboard->stopAudioPlay("not-this-sound");
        QCOMPARE(m_soundboard->releasedPlayers().size(), 1);
        m_soundboard->stopAudioPlay(QString());
        QCOMPARE(m_soundboard->releasedPlayers().size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(key(0)->getState(-2), 0, 3000);
    }

    // A routine's sound item plays on the soundboard; no key takes its state.
    void routineItemPlays()
    {
        QJsonObject item = soundKey(m_wav, 0);
        item.insert("ActionID", "99999999-0000-4000-8000-000000000001");
        const QJsonObject routine{{"UUID", "com.verrow.orvane.multiactions.routine"},
                                  {"Settings", QJsonObject{}},
                                  {"State", 0},
                                  {"States", QJsonArray{QJsonObject{}}},
                                  {"Actions", QJsonArray{item}}};
        QVERIFY(load({{"0,0", routine}}));
        press(key(0));
        QTRY_COMPARE_WITH_TIMEOUT(m_soundboard->currentPlayer()->currentPlaybackState(), 1, 3000);
        QCOMPARE(m_soundboard->currentPlayer()->getActionID(), item.value("ActionID").toString());
        QCOMPARE(key(0)->getState(-2), 0);
    }
};

ORVANE_TEST_MAIN(TestSoundboard)
#include "tst_soundboard.moc"
