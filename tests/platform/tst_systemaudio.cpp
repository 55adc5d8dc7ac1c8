#include "audiolevelreducer.h"
#include "audiospectrum.h"
#include "simplespectrumanalyzer.h"
#include "systemvolume.h"
#include "testenvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {
// A 16-bit stereo WAV file of a sine tone at 44100 Hz.
QByteArray toneWav(double frequency, double seconds)
{
    const int frames = int(44100 * seconds);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < frames; ++i) {
        const auto sample = qint16(16000 * std::sin(2.0 * M_PI * frequency * i / 44100.0));
        out << sample << sample;
    }
    QByteArray wav;
    QDataStream header(&wav, QIODevice::WriteOnly);
    header.setByteOrder(QDataStream::LittleEndian);
    header.writeRawData("RIFF", 4);
    header << quint32(36 + data.size());
    header.writeRawData("WAVEfmt ", 8);
    header << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4) << quint16(4)
           << quint16(16);
    header.writeRawData("data", 4);
    header << quint32(data.size());
    return wav + data;
}
}

// The spectrum source on a real sound server: the monitor of a null sink, silent and playing a tone.
class TestSystemAudio : public QObject
{
    Q_OBJECT

private:
    QList<QPair<QList<float>, QList<float>>> collect(SimpleSpectrumAnalyzer &analyzer, int milliseconds)
    {
        QList<QPair<QList<float>, QList<float>>> spectra;
        const auto connection = connect(&analyzer, &SimpleSpectrumAnalyzer::spectrumDataUpdated, this,
                                        [&spectra](const QList<float> &left, const QList<float> &right) {
                                            spectra.append({left, right});
                                        });
        QTest::qWait(milliseconds);
        disconnect(connection);
        return spectra;
    }
    static float loudestMean(const QList<QPair<QList<float>, QList<float>>> &spectra)
    {
        float loudest = -120.0f;
        for (const auto &pair : spectra)
            loudest = std::max(loudest, AudioLevelReducer::meanDecibels(pair.first));
        return loudest;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QFAIL("no sound server: run through tests/platform/with_pulseaudio.sh");
    }

    void toneDiffersFromSilence()
    {
        SimpleSpectrumAnalyzer analyzer;
        QVERIFY(analyzer.startCapture());
        // An idle null sink hands its monitor the silence in large blocks.
        const auto silence = collect(analyzer, 2500);
        QVERIFY(!silence.isEmpty());
        QCOMPARE(loudestMean(silence), -120.0f);

        QTemporaryDir dir;
        QFile wav(dir.filePath("tone.wav"));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.write(toneWav(1000.0, 3.0));
        wav.close();
        QProcess player;
        player.start("paplay", {wav.fileName()});
        QVERIFY(player.waitForStarted());
        QTest::qWait(300);
        const auto tone = collect(analyzer, 500);
        player.kill();
        player.waitForFinished();
        analyzer.stopCapture();

        QVERIFY(tone.size() > 10);
        QVERIFY2(loudestMean(tone) > -60.0f, qPrintable(QString::number(loudestMean(tone))));
        const QList<float> &bands = tone.last().first;
        const auto loudest = std::max_element(bands.cbegin(), bands.cend()) - bands.cbegin();
        QVERIFY(loudest == 2 || loudest == 3);

        // Tone, then silence again: the silent spectra give levels of 0 against the held peak.
        AudioLevelReducer reducer;
        for (const auto &pair : tone)
            reducer.reduce(pair.first, pair.second, 1.0);
        QCOMPARE(reducer.reduce(silence.first().first, silence.first().second, 1.0),
                 std::make_optional(std::make_pair(0.0, 0.0)));
    }

    void defaultSinkVolume()
    {
        QCOMPARE(QProcess::execute("pactl", {"set-sink-volume", "orvanetest", "50%"}), 0);
        QVERIFY(std::abs(SystemVolume::defaultSinkVolume() - 0.5) < 0.01);
        QCOMPARE(QProcess::execute("pactl", {"set-sink-volume", "orvanetest", "100%"}), 0);
        QVERIFY(std::abs(SystemVolume::defaultSinkVolume() - 1.0) < 0.01);
    }
};

ORVANE_TEST_MAIN(TestSystemAudio)
#include "tst_systemaudio.moc"
