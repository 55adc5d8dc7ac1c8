#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

struct AVCodecContext;
struct AVDictionary;
struct AVFormatContext;
struct AVFrame;
class PicturePool;
struct SwsContext;

// Decoding of background videos: the decoder set a playback works with, one pass over the chosen
// range of frames sent to the device view at the file's own frame rate and at most every 41 ms, and a
// video's first frame.
class VideoFrames
{
public:
    // What one playback decodes with.
    struct Decoder
    {
        AVFormatContext *format = nullptr;
        int stream = -1;
        AVCodecContext *codec = nullptr;
        SwsContext *scaler = nullptr;
        // The shown part of a frame: scaled in its own format, then turned into RGB.
        SwsContext *resizer = nullptr;
        AVFrame *resized = nullptr;
        SwsContext *shaper = nullptr;
        AVFrame *frame = nullptr;
        AVDictionary *options = nullptr;
        // The pictures a playback's frames are written into, reused once nobody holds them; without
        // them (previews) every frame is a fresh picture.
        std::shared_ptr<PicturePool> frames;
    };
    // How a frame is shown: the part cut from it (black where it reaches outside the frame) and the
    // size that part is scaled to.
    struct Shape
    {
        QRect cut;
        QSize size;
    };
    // One playback's passes: its stop flag, the shape of each frame (asked afresh for every frame;
    // without it the whole frame goes), where each frame goes, and the clock of the last frame sent,
    // kept across passes.
    struct Pass
    {
        std::atomic_bool *stop = nullptr;
        std::function<Shape()> shape;
        std::function<void(const QImage &frame)> send;
        QElapsedTimer *lastSent = nullptr;
    };

    // Opens the file for playback: the first video stream (at least 16 x 16), decoded with half of
    // the hardware threads, its frames written into pictures of its own. False, with everything
    // released, on any failure.
    static bool InitVideoDecoder(const QString &path, Decoder &decoder);
    static void DestroyVideoDecode(Decoder &decoder);
    // Plays the frames from left to right percent once, one every framePeriodUs measured from the
    // last frame sent, each an opaque RGB32 picture; a video whose frame count is not known plays to
    // its end. A pass that reaches the end of the input seeks back to the start. The number of frames
    // sent.
    static int ExtractFrames(Decoder &decoder, qint64 left, qint64 right, const Pass &pass);
    // The first frame as an RGB888 picture, null when none decodes: for previews (with the size
    // limit of the playback) and for thumbnails.
    static QImage ExtractFrames_One(const QString &path);
    static QImage ExtractFrames_two(const QString &path);
    // Opens the file for showing single frames (any size, one thread); false, released, on failure.
    static bool openPreview(const QString &path, Decoder &decoder);
    // Frame n after a seek to the key frame at or before it: the first frame decoded, or with
    // counting (GIFs, whose seek lands on their first frame) the n-th counted from the seek. Null
    // when none decodes.
    static QImage frameAt(Decoder &decoder, qint64 frame, bool counting);
    // The declared frame count of the stream, else its duration times its guessed frame rate; -1 for
    // no stream.
    static qint64 frameCount(AVFormatContext *format, int stream);
    // The least time between two frames sent, in milliseconds.
    static constexpr int framePeriodMs = 41;
    // The time between two frames sent for the decoder's stream, in microseconds: the file's own frame
    // period, never under framePeriodMs, which also stands for a rate not known.
    static qint64 framePeriodUs(const Decoder &decoder);
};
