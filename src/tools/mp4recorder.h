#pragma once

#include "ffmpegresources.h"

#include <QImage>
#include <QSize>
#include <QString>

// Writes RGB32 pictures as a motion-JPEG video (full-range 4:2:0, one picture a frame) into a file
// whose extension picks the container. Every failure logs one warning.
class MP4Recorder
{
public:
    MP4Recorder() = default;
    ~MP4Recorder();
    MP4Recorder(const MP4Recorder &) = delete;
    MP4Recorder &operator=(const MP4Recorder &) = delete;

    // Opens the file and the encoder for width × height at fps frames a second.
    bool initialize(const QString &path, int width, int height, int fps);
    // Encodes one RGB32 picture at the next time stamp; a picture of another size is brought to the
    // video's size first. False when it was refused or could not be encoded.
    bool addFrame(const QImage &image);
    // Flushes the encoder, writes the trailer and closes the file; harmless when called again.
    void finalize();

private:
    // Writes every packet the encoder has ready.
    void drainPackets();

    FFmpeg::Output formatContext;
    FFmpeg::Codec codecContext;
    FFmpeg::Scaler scaleContext;
    AVStream *videoStream = nullptr;
    int64_t frameIndex = 0;
    QSize frameSize;
};
