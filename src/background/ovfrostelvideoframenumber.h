#pragma once

#include "videoframes.h"

#include <QImage>
#include <QString>

// One video or GIF held open while an editor shows its frames.
class VideoDecoder
{
public:
    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder &) = delete;
    VideoDecoder &operator=(const VideoDecoder &) = delete;

    // Holds one file: false when it cannot be opened or has no video stream.
    bool openFile(const QString &path);
    // The picture of frame n (see VideoFrames::frameAt), null without an open file.
    QImage getFrame(qint64 frameNumber, bool counting);
    // The open file's frame count; 0 when it has none or none is open.
    qint64 frameCount() const;
    bool isOpen() const;

private:
    VideoFrames::Decoder m_decoder;
};
