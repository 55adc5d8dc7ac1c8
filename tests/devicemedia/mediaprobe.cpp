/*
 * Runs external media tools and turns their output into values that tests can compare. Most
 * functions go through run(), which waits for the program and reduces its outcome to true or
 * false; difference() starts its own process because it needs the error output. Intermediate files
 * live in temporary files or folders that vanish when the function returns. Failures come back as
 * values, not exceptions: false, an invalid Video, a null picture or the largest difference.
 */
#include "mediaprobe.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace MediaProbe {

// Multiplies before dividing, in 64 bits, and drops the fraction: with a time base of 1/12800, pts
// 512 gives 512 * 1000 / 12800 = 40. An unknown time base gives -1 for each packet, so the list
// keeps its length.
QList<qint64> Video::ptsMs() const
{
    QList<qint64> values;
    for (const Packet &packet : packets)
        values.append(timeBaseDen ? packet.pts * 1000 / timeBaseDen : -1);
    return values;
}

// Each value is cut on its own, so sums can fall short: three packets of 1/30 s give 33 each, 99
// and not 100.
QList<qint64> Video::durationsMs() const
{
    QList<qint64> values;
    for (const Packet &packet : packets)
        values.append(timeBaseDen ? packet.duration * 1000 / timeBaseDen : -1);
    return values;
}

QString missingTool(const QStringList &tools)
{
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool;
    }
    return {};
}

bool run(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started. After a minute's wait the process is given
    // up, and the QProcess destructor kills it.
    if (!process.waitForFinished(60000))
        return false;
    // Filled even when the exit code is not 0; error output is not included.
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

Video probe(const QString &path)
{
    Video video;
    QByteArray json;
    if (!run("ffprobe", {"-v", "error", "-show_format", "-show_streams", "-show_packets", "-of", "json", path}, &json))
        return video;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray streams = root.value("streams").toArray();
    video.streams = int(streams.size());
    int videoIndex = -1;
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        // Takes the first video stream and skips later ones, while the stream count above includes
        // them.
        if (stream.value("codec_type").toString() != "video" || videoIndex >= 0)
            continue;
        // The index counts streams of every kind, so with sound at 0 and pictures at 1 the packets
        // to keep are those marked 1.
        videoIndex = stream.value("index").toInt();
        video.codec = stream.value("codec_name").toString();
        video.pixelFormat = stream.value("pix_fmt").toString();
        video.size = QSize(stream.value("width").toInt(), stream.value("height").toInt());
        // ffprobe writes the time base as text such as "1/12800"; the part after the slash is
        // kept. Missing text becomes 0, which ptsMs() and durationsMs() check for.
        video.timeBaseDen = stream.value("time_base").toString().section('/', 1).toInt();
        video.seconds = stream.value("duration").toString().toDouble();
    }
    video.container = root.value("format").toObject().value("format_name").toString();
    for (const QJsonValue &value : root.value("packets").toArray()) {
        const QJsonObject packet = value.toObject();
        // Without a video stream the index is still -1 and no packet matches.
        if (packet.value("stream_index").toInt() == videoIndex)
            video.packets.append({packet.value("pts").toInteger(), packet.value("duration").toInteger()});
    }
    video.valid = videoIndex >= 0;
    return video;
}

Video probeBytes(const QByteArray &bytes)
{
    QTemporaryFile file(QDir::tempPath() + "/probe-XXXXXX.mov");
    if (!file.open() || file.write(bytes) != bytes.size())
        return {};
    // ffprobe opens the file by name, so bytes still in Qt's buffer would be missing from what it
    // reads.
    file.flush();
    return probe(file.fileName());
}

bool makeGif(const QString &path, const QSize &size, int frames, int delayCentiseconds)
{
    // ffmpeg draws its test pattern as an animation; gifsicle gives every frame the delay.
    QTemporaryDir folder;
    // Only an intermediate: gifsicle reads it and writes the result to path, and does not run if
    // ffmpeg failed.
    const QString drawn = folder.filePath("drawn.gif");
    return run("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                          QString("testsrc=size=%1x%2:rate=10").arg(size.width()).arg(size.height()), "-frames:v",
                          QString::number(frames), "-f", "gif", drawn})
        && run("gifsicle", {"--delay", QString::number(delayCentiseconds), "--loopcount=forever", drawn, "-o", path});
}

bool makeMp4(const QString &path, const QSize &size, double seconds, bool withAudio)
{
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i",
                          QString("testsrc=size=%1x%2:rate=30").arg(size.width()).arg(size.height())};
    if (withAudio)
        arguments << "-f" << "lavfi" << "-i" << "sine=frequency=440";
    // These options follow the inputs because ffmpeg applies them to the next file named, here the
    // output. The length limit is essential, as the generated sources have no end: 2 seconds at 30
    // frames a second stops after 60 frames.
    arguments << "-t" << QString::number(seconds) << "-c:v" << "mpeg4" << "-pix_fmt" << "yuv420p";
    if (withAudio)
        arguments << "-c:a" << "aac";
    arguments << path;
    return run("ffmpeg", arguments);
}

QImage firstFrame(const QString &path)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath("first.png");
    if (!run("ffmpeg", {"-v", "error", "-y", "-i", path, "-frames:v", "1", picture}))
        return {};
    // The picture is loaded before the folder is removed on return.
    return QImage(picture);
}

double difference(const QImage &a, const QImage &b)
{
    QTemporaryDir folder;
    // A null picture cannot be saved, so it counts as entirely different.
    if (!a.save(folder.filePath("a.png")) || !b.save(folder.filePath("b.png")))
        return 1;
    QProcess compare;
    // run() would not do here, since compare exits with 1 when the pictures merely differ. "null:"
    // throws away the difference picture.
    compare.start("compare", {"-metric", "RMSE", folder.filePath("a.png"), folder.filePath("b.png"), "null:"});
    compare.waitForFinished(60000);
    // ImageMagick writes "absolute (normalised)" to its error output.
    const QRegularExpressionMatch match =
        QRegularExpression("\\(([0-9.e-]+)\\)").match(QString::fromLocal8Bit(compare.readAllStandardError()));
    // From "1310.7 (0.02)" this takes 0.02. Without a number in brackets, for instance when
    // compare is not installed, the result is 1.
    return match.hasMatch() ? match.captured(1).toDouble() : 1;
}

}
