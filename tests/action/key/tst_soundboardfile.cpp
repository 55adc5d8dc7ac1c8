/*
 * Checks OVActionCanvasLabel::isSoundboardFile against real files made in one temporary folder
 * that lives as long as the test object. initTestCase makes a WAV first, and the tests copy it or
 * ask SoundFiles for MP4 and MP3 files in the same folder; if that first step fails, Qt Test runs
 * none of them. The rows of soundsWithoutVideo hold a kind of file, not a path, and the test body
 * turns the kind into a path.
 */
#include "ovactioncanvaslabel.h"
#include "soundfiles.h"
#include "testenvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Which dropped or chosen files the soundboard takes: the nine sound suffixes in any letter case,
// and of those only files without a video track.

class TestSoundboardFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_folder;
    // Path of the generated WAV, the source of the copies below and the file used when a row's
    // kind matches no branch.
    QString m_wav;

private slots:
    void initTestCase()
    {
        m_wav = SoundFiles::sineWav(m_folder.path(), 1);
        QVERIFY2(!m_wav.isEmpty(), "sox is needed to make the test sound (scripts/install-deps.sh --tests)");
    }

    void soundsWithoutVideo_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("sound");
        QTest::newRow("sox WAV") << "wav" << true;
        QTest::newRow("upper-case .MP3") << "MP3" << true;
        QTest::newRow("MP4 with a video track") << "video mp4" << false;
        QTest::newRow("MP4 with sound only") << "sound mp4" << true;
        QTest::newRow("MP3 with a cover picture") << "cover mp3" << true;
        // The content is no MP4 at all and still true is expected: failing to read a file is not a
        // reason to refuse it.
        QTest::newRow("unreadable .mp4") << "junk mp4" << true;
    }
    void soundsWithoutVideo()
    {
        QFETCH(QString, file);
        QFETCH(bool, sound);
        QString path = m_wav;
        if (file == QLatin1String("MP3")) {
            path = m_folder.filePath("loud.MP3");
            // QFile::copy fails when the target exists, so a copy already there is accepted.
            QVERIFY(QFile::exists(path) || QFile::copy(m_wav, path));
        } else if (file == QLatin1String("video mp4")) {
            path = SoundFiles::videoMp4(m_folder.path());
        } else if (file == QLatin1String("sound mp4")) {
            path = SoundFiles::audioMp4(m_folder.path());
        } else if (file == QLatin1String("cover mp3")) {
            path = SoundFiles::coverMp3(m_folder.path());
        } else if (file == QLatin1String("junk mp4")) {
            path = m_folder.filePath("junk.mp4");
            // The file object is local to this branch, so it is flushed and closed before
            // isSoundboardFile opens the path.
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray(4096, 'x'));
        }
        QVERIFY2(!path.isEmpty(), "ffmpeg is needed to make the test files (scripts/install-deps.sh --tests)");
        QCOMPARE(OVActionCanvasLabel::isSoundboardFile(path), sound);
    }

    // Another suffix is refused by its name alone: the sound inside is not looked at.
    void otherSuffixesAreNotProbed()
    {
        const QString ogg = m_folder.filePath("sound.ogg");
        QVERIFY(QFile::copy(m_wav, ogg));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!OVActionCanvasLabel::isSoundboardFile(ogg));
        // This file is never created, so the answer has to come from the name.
        QVERIFY(!OVActionCanvasLabel::isSoundboardFile(m_folder.filePath("picture.png")));
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    }
};

ORVANE_TEST_MAIN(TestSoundboardFile)
#include "tst_soundboardfile.moc"
