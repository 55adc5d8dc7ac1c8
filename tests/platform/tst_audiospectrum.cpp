#include "audiolevelreducer.h"
#include "audiospectrum.h"
#include "testenvironment.h"

#include <QtTest>

#include <cmath>

namespace {
QList<float> sine(double frequency, double amplitude, int count)
{
    QList<float> samples;
    for (int n = 0; n < count; ++n)
        samples.append(float(amplitude * std::sin(2.0 * M_PI * frequency * n / 44100.0)));
    return samples;
}

// The band values by the definition: a direct DFT of the windowed frame.
QList<float> referenceBands(const QList<float> &samples)
{
    const int size = 512;
    std::vector<double> decibels(size / 2);
    auto power = [&](int k) {
        double re = 0.0;
        double im = 0.0;
        for (int n = 0; n < size; ++n) {
            const double y = samples.at(n) * 0.8165 * (1.0 - std::cos(2.0 * M_PI * n / size));
            re += y * std::cos(2.0 * M_PI * k * n / size);
            im -= y * std::sin(2.0 * M_PI * k * n / size);
        }
        return 4.0 * (re * re + im * im);
    };
    for (int k = 0; k < size / 2; ++k)
        decibels[k] = 10.0 * std::log10(power(k) + (k == 0 ? power(size / 2) : 0.0));
    QList<float> bands;
    for (int b = 0; b < 64; ++b) {
        const double mean = (decibels[4 * b] + decibels[4 * b + 1] + decibels[4 * b + 2] + decibels[4 * b + 3]) / 4;
        bands.append(float(std::clamp(std::isnan(mean) ? -120.0 : mean, -120.0, 0.0)));
    }
    return bands;
}
}

// The spectrum of one audio frame and the reduction of spectra to two levels.
class TestAudioSpectrum : public QObject
{
    Q_OBJECT

private slots:
    void sineMatchesTheDirectTransform()
    {
        const QList<float> samples = sine(1000.0, 0.001, 600);
        const QList<float> bands = AudioSpectrum::bands(samples);
        const QList<float> reference = referenceBands(samples);
        QCOMPARE(bands.size(), 64);
        for (int b = 0; b < 64; ++b)
            QVERIFY2(std::abs(bands.at(b) - reference.at(b)) < 0.01f,
                     qPrintable(QString("band %1: %2 vs %3").arg(b).arg(bands.at(b)).arg(reference.at(b))));
        // 1 kHz lies in bins 11 and 12 (86.13 Hz apart): bands 2 and 3 are the loudest.
        const auto loudest = std::max_element(bands.cbegin(), bands.cend()) - bands.cbegin();
        QVERIFY(loudest == 2 || loudest == 3);
        QVERIFY(bands.at(2) > bands.at(20) + 40.0f);
    }

    void silenceAndShortFrames()
    {
        const QList<float> silence = AudioSpectrum::bands(QList<float>(512, 0.0f));
        QCOMPARE(silence, QList<float>(64, -120.0f));
        QVERIFY(AudioSpectrum::bands(QList<float>(511, 0.5f)).isEmpty());
        QCOMPARE(AudioLevelReducer::meanDecibels({}), -120.0f);
        QCOMPARE(AudioLevelReducer::meanDecibels(silence), -120.0f);
    }

    void levelReduction()
    {
        const QList<float> loud(64, -10.0f);
        const QList<float> quiet(64, -40.0f);
        const QList<float> silence(64, -120.0f);
        AudioLevelReducer reducer;
        // Silence from the start and the first louder result only set the peak.
        QVERIFY(!reducer.reduce(silence, silence, 1.0));
        QVERIFY(!reducer.reduce(loud, loud, 1.0));
        // Levels against the held peak of -10 dB: |-10| + |2 * (-40 + 10)| = 70 -> 0; at volume 0.5, 35 -> 5.
        QCOMPARE(reducer.reduce(quiet, quiet, 0.5), std::make_optional(std::make_pair(5.0, 5.0)));
        QCOMPARE(reducer.reduce(loud, loud, 1.0), std::make_optional(std::make_pair(0.0, 0.0)));
        QCOMPARE(reducer.reduce(silence, silence, 1.0), std::make_optional(std::make_pair(0.0, 0.0)));
        QCOMPARE(reducer.reduce(quiet, quiet, 0.0), std::make_optional(std::make_pair(0.0, 0.0)));
        // A right spectrum with no bands counts as silence on the right, not as an undefined level.
        const auto oneSided = reducer.reduce(quiet, {}, 0.1);
        QVERIFY(oneSided);
        QCOMPARE(oneSided->first, 7.0);
        QVERIFY(oneSided->second >= 0.0 && oneSided->second <= 9.0);
    }
};

ORVANE_TEST_MAIN(TestAudioSpectrum)
#include "tst_audiospectrum.moc"
