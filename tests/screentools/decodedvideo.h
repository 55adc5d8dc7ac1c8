#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSize>
#include <QStringList>

// A video file read back through ffmpeg's own tools.
namespace DecodedVideo {
// The standard output of a tool run to its end; empty when it failed.
inline QByteArray output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// ffprobe's JSON of the file with the sections asked for ("-show_streams", "-show_frames", ...).
inline QJsonObject probe(const QString &path, const QStringList &sections)
{
    return QJsonDocument::fromJson(output("ffprobe", QStringList{"-v", "error"} + sections + QStringList{"-of", "json", path}))
        .object();
}

// Every frame of the video decoded to RGB, one image each.
inline QList<QImage> frames(const QString &path, const QSize &size)
{
    const QByteArray bytes = output("ffmpeg", {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    const int frameBytes = size.width() * size.height() * 3;
    QList<QImage> decoded;
    for (int at = 0; at + frameBytes <= bytes.size(); at += frameBytes)
        decoded.append(QImage(reinterpret_cast<const uchar *>(bytes.constData() + at), size.width(), size.height(),
                              size.width() * 3, QImage::Format_RGB888).copy());
    return decoded;
}
}
