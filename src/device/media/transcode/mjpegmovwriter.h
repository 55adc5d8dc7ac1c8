#pragma once

#include "ffmpegresources.h"
#include "gifframe.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Writes pictures as a motion-JPEG (full-range 4:2:0) MOV, into a file or into memory: the one
// encoder, scaler and container behind the MOV writers. Every failure is logged once.
class MjpegMovWriter
{
public:
    struct Timing
    {
        AVRational timeBase;
        AVRational frameRate;
        int gop;
    };
    static constexpr int64_t bitRate = 8000000;

    MjpegMovWriter() = default;
    ~MjpegMovWriter();
    MjpegMovWriter(const MjpegMovWriter &) = delete;
    MjpegMovWriter &operator=(const MjpegMovWriter &) = delete;

    // Into the file at path, or into memory when path is empty.
    bool open(const QString &path, const QSize &size, const Timing &timing);
    // One picture (scaled to the video's size when it differs) at pts in the time base; its packets
    // carry the duration when it is 0 or more. False when the frame could not be encoded.
    bool write(const QImage &picture, int64_t pts, int64_t duration);
    // Flushes the encoder and writes the trailer.
    bool finish();
    // Every frame at the running sum of the durations before it, each lasting its delay but at least
    // minimumDelay (milliseconds, in a millisecond time base), then finish.
    bool writeTimedFrames(const QList<GifFrame> &frames, int minimumDelay);
    // The bytes written into memory, once finished.
    QByteArray takeBytes();

private:
    // Writes the packets the encoder has ready; flushing tells the flush in a failure's message.
    void drain(int64_t duration, bool flushing);
    void discardMemory();

    FFmpeg::Output m_output;
    FFmpeg::Codec m_codec;
    FFmpeg::Scaler m_scaler;
    FFmpeg::Frame m_frame;
    FFmpeg::Packet m_packet;
    AVStream *m_stream = nullptr;
    QSize m_size;
    bool m_memory = false;
    QByteArray m_bytes;
};
