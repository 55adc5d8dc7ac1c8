/*
 * Makes small sound and video files by running sox and ffmpeg, and measures what a PulseAudio
 * server plays. A generator hands back its path once the tool has ended well, otherwise an empty
 * string. A measurement goes through start(), the sound under test and stop(), in that order, and
 * the window levels from stop() are what rampMilliseconds() reads.
 */
#include "soundfiles.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {
// Blocks for up to 30 s. A program that cannot be started also ends up in the failure branch,
// because waitForFinished() then returns false, so a missing tool gives a warning and not a hang.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The exit code means something only after a normal exit, so the wait and the exit status are
    // checked before it.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << process.readAllStandardError();
        return false;
    }
    return true;
}
}

// The length is part of the file name, so sounds of 3 and 6 seconds lie side by side in one folder
// as sine3.wav and sine6.wav.
QString SoundFiles::sineWav(const QString &folder, int seconds)
{
    const QString path = folder + QStringLiteral("/sine%1.wav").arg(seconds);
    return run("sox", {"-n", "-r", "44100", "-c", "2", path, "synth", QString::number(seconds), "sine", "440"})
               ? path
               : QString();
}

QString SoundFiles::videoMp4(const QString &folder)
{
    const QString path = folder + "/clip.mp4";
    // -y overwrites an existing clip without a question that nobody here would answer.
    return run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=duration=1:size=64x64:rate=10", "-f", "lavfi",
                          "-i", "sine=duration=1", "-shortest", "-pix_fmt", "yuv420p", path})
               ? path
               : QString();
}

QString SoundFiles::audioMp4(const QString &folder)
{
    const QString path = folder + "/sound.mp4";
    return run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac", path}) ? path
                                                                                                      : QString();
}

QString SoundFiles::coverMp3(const QString &folder)
{
    const QString path = folder + "/cover.mp3";
    // The two -map options take the sound from the first input and the picture from the second;
    // -frames:v 1 cuts the colour source down to a single image.
    return run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1", "-f", "lavfi", "-i",
                          "color=c=red:s=64x64:d=1", "-map", "0", "-map", "1", "-frames:v", "1", "-c:v", "mjpeg",
                          "-disposition:v", "attached_pic", "-id3v2_version", "3", path})
               ? path
               : QString();
}

// Counts the non-empty lines of pactl, one per stream. -1 means that pactl did not finish, which a
// check such as >= 1 treats like silence.
int SoundFiles::sinkInputs()
{
    QProcess process;
    process.start("pactl", {"list", "short", "sink-inputs"});
    if (!process.waitForFinished(5000))
        return -1;
    return int(QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size());
}

struct SoundFiles::MonitorCapture::Process
{
    QProcess parec;
    QProcess keepAlive;
    QTemporaryDir folder;
    QTemporaryFile file;
};

SoundFiles::MonitorCapture::MonitorCapture() : m_process(new Process) {}

// Both programs are ended before the delete, which removes the folder and the file they use. After
// a start() that failed halfway this works too, since killing a process that is not running does
// nothing.
SoundFiles::MonitorCapture::~MonitorCapture()
{
    m_process->parec.kill();
    m_process->parec.waitForFinished(2000);
    m_process->keepAlive.kill();
    m_process->keepAlive.waitForFinished(2000);
    delete m_process;
}

// On false, whatever was already started keeps running until the destructor. The silence lasts 60
// s, so a capture has to fit into that time.
bool SoundFiles::MonitorCapture::start()
{
    // The null sink's monitor runs only while a stream plays: a silent one keeps it running.
    const QString silence = m_process->folder.path() + "/silence.wav";
    if (!run("sox", {"-n", "-r", "8000", "-c", "1", silence, "trim", "0", "60"}))
        return false;
    m_process->keepAlive.start("paplay", {silence});
    if (!m_process->keepAlive.waitForStarted(5000))
        return false;
    // waitForStarted() tells that paplay runs, not that its stream has reached the sink.
    QThread::msleep(300);
    // Into a file: nothing depends on the test reading the pipe in time.
    if (!m_process->file.open())
        return false;
    m_process->parec.setStandardOutputFile(m_process->file.fileName());
    m_process->parec.start("parec", {"--device=orvanetest.monitor", "--raw", "--format=s16le", "--rate=8000",
                                     "--channels=1", "--latency-msec=50"});
    if (!m_process->parec.waitForStarted(5000))
        return false;
    // Ready once the first samples are written.
    QDeadlineTimer deadline(5000);
    while (QFileInfo(m_process->file.fileName()).size() == 0 && !deadline.hasExpired())
        QThread::msleep(10);
    return QFileInfo(m_process->file.fileName()).size() > 0;
}

QList<double> SoundFiles::MonitorCapture::stop()
{
    m_process->parec.terminate();
    m_process->parec.waitForFinished(3000);
    m_process->file.seek(0);
    const QByteArray raw = m_process->file.readAll();
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    const qsizetype count = raw.size() / 2;
    constexpr int window = 800; // 100 ms at 8000 Hz
    QList<double> levels;
    // Only full windows count: 2000 samples give the windows at 0 and 800, and the last 400 are
    // dropped. Fewer than 800 samples give an empty list.
    for (qsizetype start = 0; start + window <= count; start += window) {
        double sum = 0;
        for (int i = 0; i < window; ++i)
            sum += double(samples[start + i]) * samples[start + i];
        levels.append(std::sqrt(sum / window));
    }
    return levels;
}

int SoundFiles::rampMilliseconds(const QList<double> &levels, double top, bool rising)
{
    // A falling ramp is looked for after the loudest window, a rising one from the start.
    qsizetype from = 0;
    if (!rising)
        from = std::max_element(levels.cbegin(), levels.cend()) - levels.cbegin();
    const double first = rising ? 0.1 * top : 0.9 * top;
    const double second = rising ? 0.9 * top : 0.1 * top;
    const auto crosses = [rising](double level, double mark) { return rising ? level >= mark : level < mark; };
    qsizetype start = -1;
    for (qsizetype i = from; i < levels.size(); ++i) {
        if (start < 0 && crosses(levels.at(i), first))
            start = i;
        // Falling from a top of 1000, the levels 1000, 800, 600, 400, 200, 50 pass below 900 at
        // index 1 and below 100 at index 5: 4 windows of 100 ms, divided by 0.8, are 500 ms. A
        // jump past both marks within one window gives 0.
        if (start >= 0 && crosses(levels.at(i), second))
            return int(std::lround((i - start) * 100 / 0.8));
    }
    return -1;
}
