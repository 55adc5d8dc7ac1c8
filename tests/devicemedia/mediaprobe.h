#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Media fixtures and checks through the tools users have: ffmpeg and ffprobe, gifsicle, ImageMagick.
namespace MediaProbe {
struct Packet
{
    qint64 pts = 0;
    qint64 duration = 0;
};
struct Video
{
    bool valid = false;
    QString container;
    QString codec;
    QString pixelFormat;
    QSize size;
    int streams = 0;        // every stream of the file
    int timeBaseDen = 0;    // of the video stream; numerator 1
    double seconds = 0;     // the video stream's duration
    QList<Packet> packets;  // of the video stream, in the stream's time base
    // Packet times in milliseconds.
    QList<qint64> ptsMs() const;
    QList<qint64> durationsMs() const;
};

// Why the tools cannot run: the first one missing; empty when all are there.
QString missingTool(const QStringList &tools);
// Runs the program; true when it ended normally with 0.
bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);
// ffprobe's view of a file, or of bytes written to a temporary file.
Video probe(const QString &path);
Video probeBytes(const QByteArray &bytes);
// A GIF of frames of the size (ffmpeg's moving test pattern), with the delays in hundredths of a second.
bool makeGif(const QString &path, const QSize &size, int frames, int delayCentiseconds = 10);
// ffmpeg's test picture as an MP4 of the size and length at 30 frames a second, with a sine tone as
// an AAC track when withAudio.
bool makeMp4(const QString &path, const QSize &size, double seconds, bool withAudio);
// The first frame of a video file as a picture.
QImage firstFrame(const QString &path);
// ImageMagick's normalised root-mean-square difference of two pictures (0 the same, 1 the most).
double difference(const QImage &a, const QImage &b);
}
