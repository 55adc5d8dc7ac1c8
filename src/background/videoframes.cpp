#include "videoframes.h"

#include "backgroundlog.h"
#include "backgroundnotice.h"
#include "backgroundvideokeys.h"
#include "ffmpeginput.h"
#include "ffmpeglibrary.h"
#include "languageutilities.h"
#include "picturepool.h"

#include <QDebug>
#include <QThread>

#include <cstring>

namespace {
// The pictures a playback writes its frames into: those still on their way to the device or the
// screen (the Pestow group's queue of three, the frame its sender shows) and the one being written.
constexpr int framePictures = 6;

int firstVideoStream(const AVFormatContext *format)
{
    for (unsigned index = 0; index < format->nb_streams; ++index)
        if (format->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            return int(index);
    return -1;
}

// The frame's planes from the top left of source on: false when source does not lie inside the frame
// on whole chroma samples, or the format keeps no planes to cut.
bool planesAt(const AVFrame *frame, const QRect &source, const uint8_t *planes[4])
{
    const AVPixFmtDescriptor *format = FFmpeg::av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    if (!format || (format->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_PAL))
        || !QRect(0, 0, frame->width, frame->height).contains(source))
        return false;
    const int across = 1 << format->log2_chroma_w;
    const int down = 1 << format->log2_chroma_h;
    if (source.x() % across != 0 || source.y() % down != 0)
        return false;
    int steps[4] = {};
    FFmpeg::av_image_fill_max_pixsteps(steps, nullptr, format);
    for (int plane = 0; plane < 4; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        planes[plane] = frame->data[plane]
                            ? frame->data[plane] + (source.y() / (chroma ? down : 1)) * frame->linesize[plane]
                                  + (source.x() / (chroma ? across : 1)) * steps[plane]
                            : nullptr;
    }
    return true;
}

// A picture over a buffer laid out as FFmpeg's own, since swscale may write past a row's end: rows
// aligned and padded. Null when the memory cannot be had.
QImage scalerPicture(const QSize &size, QImage::Format format)
{
    const int stride = FFALIGN(size.width() * (format == QImage::Format_RGB32 ? 4 : 3), 64);
    auto *buffer = static_cast<uint8_t *>(FFmpeg::av_malloc(size_t(stride) * size_t(size.height()) + 64));
    if (!buffer)
        return QImage();
    // The picture owns the buffer.
    return QImage(
        buffer, size.width(), size.height(), stride, format, [](void *memory) { FFmpeg::av_free(memory); }, buffer);
}

// The frame's part under source (the whole frame when empty) as a picture, RGB888 or (opaque) RGB32,
// through the scaler (made again when the size or the format changes): one of the pool's when given,
// else a fresh one. Null when the part cannot be read from the frame's planes (planesAt).
QImage toPicture(AVFrame *frame, SwsContext *&scaler, int flags, QImage::Format format = QImage::Format_RGB888,
                 QRect source = QRect(), PicturePool *pool = nullptr)
{
    if (frame->width <= 0 || frame->height <= 0)
        return QImage();
    if (source.isEmpty())
        source = QRect(0, 0, frame->width, frame->height);
    const uint8_t *from[4] = {};
    if (!planesAt(frame, source, from))
        return QImage();
    const bool wide = format == QImage::Format_RGB32;
    // FFmpeg's native-endian RGB32 is laid out as Qt's, its alpha opaque.
    scaler = FFmpeg::sws_getCachedContext(scaler, source.width(), source.height(), AVPixelFormat(frame->format),
                                          source.width(), source.height(), wide ? AV_PIX_FMT_RGB32 : AV_PIX_FMT_RGB24,
                                          flags, nullptr, nullptr, nullptr);
    if (!scaler)
        return QImage();
    QImage fresh;
    // Written through the pool's own picture: a copy of it would be copied again at the first write.
    QImage &picture = pool ? pool->take(source.size(), format) : (fresh = scalerPicture(source.size(), format));
    if (picture.isNull())
        return QImage();
    uint8_t *planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    FFmpeg::sws_scale(scaler, from, frame->linesize, 0, source.height(), planes, strides);
    return picture;
}

// The decoded frame's part under cut scaled to size in the frame's own pixel format, into the
// decoder's second frame: the scaler's planar paths are fast where its packed RGB ones are not. Null
// when the part cannot be read from the planes.
AVFrame *resizedPart(VideoFrames::Decoder &decoder, const QRect &cut, const QSize &size)
{
    const AVFrame *frame = decoder.frame;
    const uint8_t *from[4] = {};
    if (!planesAt(frame, cut, from))
        return nullptr;
    const auto format = AVPixelFormat(frame->format);
    AVFrame *&resized = decoder.resized;
    if (!resized || resized->width != size.width() || resized->height != size.height() || resized->format != format) {
        FFmpeg::av_frame_free(&resized);
        resized = FFmpeg::av_frame_alloc();
        if (!resized)
            return nullptr;
        resized->format = format;
        resized->width = size.width();
        resized->height = size.height();
        if (FFmpeg::av_frame_get_buffer(resized, 0) < 0) {
            FFmpeg::av_frame_free(&resized);
            return nullptr;
        }
    }
    decoder.resizer = FFmpeg::sws_getCachedContext(decoder.resizer, cut.width(), cut.height(), format, size.width(),
                                                   size.height(), format, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!decoder.resizer)
        return nullptr;
    FFmpeg::sws_scale(decoder.resizer, from, frame->linesize, 0, cut.height(), resized->data, resized->linesize);
    return resized;
}

// The part under the rectangle, black (and opaque) where the rectangle leaves the picture.
QImage blackOutside(const QImage &frame, const QRect &cut)
{
    if (cut.isEmpty())
        return QImage();
    QImage part(cut.size(), frame.format());
    part.fill(Qt::black);
    const QRect inside = cut.intersected(frame.rect());
    const int pixel = frame.depth() / 8;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        memcpy(part.scanLine(y - cut.y()) + (inside.x() - cut.x()) * pixel, frame.constScanLine(y) + inside.x() * pixel,
               size_t(inside.width() * pixel));
    return part;
}

// The frame as the shape shows it, in RGB32. From the decoded planes when the cut lies inside the
// frame on whole chroma samples: scaled in the frame's own format, then turned into RGB at the shown
// size straight into one of the playback's pictures, only the shown pixels converted. Else from the
// whole frame's picture.
QImage shaped(VideoFrames::Decoder &decoder, const VideoFrames::Shape &shape)
{
    if (shape.cut.isEmpty() || shape.size.isEmpty())
        return QImage();
    QImage picture;
    PicturePool *pool = decoder.frames.get();
    if (shape.cut.size() == shape.size) {
        picture = toPicture(decoder.frame, decoder.shaper, SWS_BICUBIC, QImage::Format_RGB32, shape.cut, pool);
    } else if (AVFrame *resized = resizedPart(decoder, shape.cut, shape.size)) {
        picture = toPicture(resized, decoder.shaper, SWS_BICUBIC, QImage::Format_RGB32, QRect(), pool);
    }
    if (!picture.isNull())
        return picture;
    const QImage whole = toPicture(decoder.frame, decoder.scaler, SWS_BICUBIC, QImage::Format_RGB32);
    if (whole.isNull())
        return QImage();
    const QImage part = whole.rect().contains(shape.cut)
                            ? QImage(whole.constScanLine(shape.cut.y()) + shape.cut.x() * 4, shape.cut.width(),
                                     shape.cut.height(), whole.bytesPerLine(), whole.format())
                            : blackOutside(whole, shape.cut);
    const QImage shown = part.scaled(shape.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A cut already at the shown size comes back as itself: it must not outlive the frame it reads.
    return shown.constBits() == part.constBits() ? shown.copy() : shown;
}

// The timestamp of frame n of the stream, by its guessed frame rate.
qint64 frameTimestamp(AVFormatContext *format, int stream, qint64 frame)
{
    const AVRational rate = FFmpeg::av_guess_frame_rate(format, format->streams[stream], nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        return 0;
    return FFmpeg::av_rescale_q(frame, av_inv_q(rate), format->streams[stream]->time_base);
}

void seek(VideoFrames::Decoder &decoder, qint64 timestamp)
{
    FFmpeg::avformat_seek_file(decoder.format, decoder.stream, INT64_MIN, timestamp, INT64_MAX, AVSEEK_FLAG_BACKWARD);
    FFmpeg::avcodec_flush_buffers(decoder.codec);
}

// Waits until the period (in microseconds) has passed since the last frame sent (not at all before
// the first), to the microsecond: whole milliseconds would add up to a slower video.
void pace(QElapsedTimer &lastSent, qint64 periodUs)
{
    if (lastSent.isValid()) {
        const qint64 left = periodUs - lastSent.nsecsElapsed() / 1000;
        if (left > 0)
            QThread::usleep(ulong(left));
    }
    lastSent.start();
}

// A decoder set for the path's first video stream; threads as given, no size limit when minimum is 0.
bool openDecoder(const QString &path, VideoFrames::Decoder &decoder, int minimum, int threads, bool log)
{
    const int opened = FfmpegInput::open(path, &decoder.format, &decoder.options, BackgroundVideoKeys::readingKey());
    if (opened < 0)
        return false;
    decoder.stream = firstVideoStream(decoder.format);
    if (decoder.stream < 0) {
        if (log)
            qCCritical(lcBackground) << "No video stream found";
        return false;
    }
    const AVCodecParameters *parameters = decoder.format->streams[decoder.stream]->codecpar;
    if (parameters->width < minimum || parameters->height < minimum) {
        qCWarning(lcBackground) << "Video resolution is too small:" << parameters->width << "x" << parameters->height;
        return false;
    }
    const AVCodec *codec = FFmpeg::avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        if (log)
            qCCritical(lcBackground) << "Codec not found";
        return false;
    }
    decoder.codec = FFmpeg::avcodec_alloc_context3(codec);
    if (!decoder.codec || FFmpeg::avcodec_parameters_to_context(decoder.codec, parameters) < 0) {
        if (log)
            qCCritical(lcBackground) << "Could not allocate codec context";
        return false;
    }
    decoder.codec->thread_count = threads;
    if (FFmpeg::avcodec_open2(decoder.codec, codec, nullptr) < 0)
        return false;
    decoder.frame = FFmpeg::av_frame_alloc();
    if (!decoder.frame) {
        if (log)
            qCCritical(lcBackground) << "Could not allocate video frame";
        return false;
    }
    return true;
}

QImage firstFrame(const QString &path, int minimum, int threads, bool log)
{
    VideoFrames::Decoder decoder;
    QImage picture;
    if (openDecoder(path, decoder, minimum, threads, log)) {
        AVPacket *packet = FFmpeg::av_packet_alloc();
        bool ended = false;
        while (packet && picture.isNull() && !ended) {
            const bool read = FFmpeg::av_read_frame(decoder.format, packet) >= 0;
            if (read && packet->stream_index != decoder.stream) {
                FFmpeg::av_packet_unref(packet);
                continue;
            }
            // At the end of the input the decoder gives what it holds back.
            if (FFmpeg::avcodec_send_packet(decoder.codec, read ? packet : nullptr) < 0 && read)
                ended = true;
            FFmpeg::av_packet_unref(packet);
            while (picture.isNull() && FFmpeg::avcodec_receive_frame(decoder.codec, decoder.frame) >= 0) {
                picture = toPicture(decoder.frame, decoder.scaler, SWS_BILINEAR);
                FFmpeg::av_frame_unref(decoder.frame);
            }
            ended = ended || !read;
        }
        FFmpeg::av_packet_free(&packet);
    }
    VideoFrames::DestroyVideoDecode(decoder);
    return picture;
}
}

qint64 VideoFrames::frameCount(AVFormatContext *format, int stream)
{
    if (!format || stream < 0 || stream >= int(format->nb_streams))
        return -1;
    const AVStream *video = format->streams[stream];
    if (video->nb_frames >= 1)
        return video->nb_frames;
    const AVRational rate = FFmpeg::av_guess_frame_rate(format, format->streams[stream], nullptr);
    if (video->duration <= 0 || video->duration == AV_NOPTS_VALUE || rate.num <= 0 || rate.den <= 0)
        return qMax<qint64>(video->nb_frames, 0);
    const double seconds = double(video->duration) * av_q2d(video->time_base);
    return qint64(seconds * av_q2d(rate));
}

bool VideoFrames::InitVideoDecoder(const QString &path, Decoder &decoder)
{
    const int half = QThread::idealThreadCount() / 2;
    if (openDecoder(path, decoder, 16, half >= 2 ? half : 1, false)) {
        decoder.frames = std::make_shared<PicturePool>(framePictures, scalerPicture);
        return true;
    }
    DestroyVideoDecode(decoder);
    return false;
}

void VideoFrames::DestroyVideoDecode(Decoder &decoder)
{
    FFmpeg::av_frame_free(&decoder.frame);
    FFmpeg::sws_freeContext(decoder.scaler);
    decoder.scaler = nullptr;
    FFmpeg::sws_freeContext(decoder.shaper);
    decoder.shaper = nullptr;
    FFmpeg::sws_freeContext(decoder.resizer);
    decoder.resizer = nullptr;
    FFmpeg::av_frame_free(&decoder.resized);
    FFmpeg::avcodec_free_context(&decoder.codec);
    FFmpeg::avformat_close_input(&decoder.format);
    FFmpeg::av_dict_free(&decoder.options);
    decoder.frames.reset();
    decoder.stream = -1;
}

qint64 VideoFrames::framePeriodUs(const Decoder &decoder)
{
    constexpr qint64 least = framePeriodMs * 1000;
    if (!decoder.format || decoder.stream < 0 || decoder.stream >= int(decoder.format->nb_streams))
        return least;
    const AVRational rate = FFmpeg::av_guess_frame_rate(decoder.format, decoder.format->streams[decoder.stream], nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        return least;
    // Below one frame a second the rate is the container's guess, not the video's.
    const qint64 period = qint64(1000000) * rate.den / rate.num;
    return period > 1000000 ? least : qMax(least, period);
}

int VideoFrames::ExtractFrames(Decoder &decoder, qint64 left, qint64 right, const Pass &pass)
{
    if (right < 1 || left < 0 || left >= right)
        return 0;
    const qint64 periodUs = framePeriodUs(decoder);
    const qint64 count = frameCount(decoder.format, decoder.stream);
    const qint64 start = count >= 1 ? qint64(float(left) / 100.0 * count) : 0;
    // Without a frame count the pass runs to the end of the input.
    const qint64 end = count >= 1 ? qint64(float(right) / 100.0 * count) : -1;
    seek(decoder, frameTimestamp(decoder.format, decoder.stream, start));
    qint64 counter = start;
    int sentFrames = 0;
    AVPacket *packet = FFmpeg::av_packet_alloc();
    bool inputEnded = false;
    bool passEnded = !packet;
    while (!passEnded) {
        const bool read = FFmpeg::av_read_frame(decoder.format, packet) >= 0;
        if (read && packet->stream_index != decoder.stream) {
            FFmpeg::av_packet_unref(packet);
            continue;
        }
        inputEnded = !read;
        const int sent = FFmpeg::avcodec_send_packet(decoder.codec, read ? packet : nullptr);
        FFmpeg::av_packet_unref(packet);
        if (sent < 0 && read)
            break;
        for (;;) {
            const int received = FFmpeg::avcodec_receive_frame(decoder.codec, decoder.frame);
            if (received == AVERROR(EAGAIN))
                break;
            if (received == AVERROR_EOF) {
                passEnded = true;
                break;
            }
            if (received < 0) {
                qCInfo(lcBackground) << received << "Fatal error receiving frame: " << FfmpegInput::errorText(received);
                passEnded = true;
                break;
            }
            if (decoder.frame->width <= 0 || decoder.frame->height <= 0) {
                FFmpeg::av_frame_unref(decoder.frame);
                continue;
            }
            if (decoder.codec->width > 1920 || decoder.codec->height > 1080) {
                FFmpeg::av_frame_unref(decoder.frame);
                pass.stop->store(true);
                BackgroundNotice::show(LanguageUtilities::instance()->getTranslation(QStringLiteral("BackgroundVideoOver1080p"),
                                                                                  QStringLiteral("背景视频分辨率大于1080p")),
                                       3000);
                passEnded = true;
                break;
            }
            // A frame that does not convert is skipped; one whose layout shows nothing goes as a null
            // picture, which the view does not send.
            QImage picture;
            bool converted = true;
            if (pass.shape) {
                const Shape shape = pass.shape();
                picture = shaped(decoder, shape);
                converted = !picture.isNull() || shape.cut.isEmpty() || shape.size.isEmpty();
            } else {
                picture = toPicture(decoder.frame, decoder.scaler, SWS_BICUBIC, QImage::Format_RGB32, QRect(),
                                    decoder.frames.get());
                converted = !picture.isNull();
            }
            FFmpeg::av_frame_unref(decoder.frame);
            if (!converted)
                continue;
            pace(*pass.lastSent, periodUs);
            pass.send(picture);
            ++sentFrames;
            if (pass.stop->load() || (end >= 0 && counter >= end)) {
                passEnded = true;
                break;
            }
            ++counter;
        }
        passEnded = passEnded || inputEnded;
    }
    FFmpeg::av_packet_free(&packet);
    if (inputEnded)
        seek(decoder, 0);
    return sentFrames;
}

bool VideoFrames::openPreview(const QString &path, Decoder &decoder)
{
    if (openDecoder(path, decoder, 0, 1, true))
        return true;
    DestroyVideoDecode(decoder);
    return false;
}

QImage VideoFrames::frameAt(Decoder &decoder, qint64 frame, bool counting)
{
    if (!decoder.format || !decoder.codec || decoder.stream < 0)
        return QImage();
    seek(decoder, frameTimestamp(decoder.format, decoder.stream, frame));
    AVPacket *packet = FFmpeg::av_packet_alloc();
    QImage picture;
    qint64 counted = 0;
    bool ended = !packet;
    while (!ended && picture.isNull()) {
        const bool read = FFmpeg::av_read_frame(decoder.format, packet) >= 0;
        if (read && packet->stream_index != decoder.stream) {
            FFmpeg::av_packet_unref(packet);
            continue;
        }
        // At the end of the input the decoder gives what it holds back.
        const int sent = FFmpeg::avcodec_send_packet(decoder.codec, read ? packet : nullptr);
        FFmpeg::av_packet_unref(packet);
        ended = !read;
        if (sent < 0 && read)
            continue;
        while (picture.isNull() && FFmpeg::avcodec_receive_frame(decoder.codec, decoder.frame) >= 0) {
            if (!counting || counted++ == frame)
                picture = toPicture(decoder.frame, decoder.scaler, SWS_BILINEAR);
            FFmpeg::av_frame_unref(decoder.frame);
        }
    }
    FFmpeg::av_packet_free(&packet);
    return picture;
}

QImage VideoFrames::ExtractFrames_One(const QString &path)
{
    const int half = QThread::idealThreadCount() / 2;
    return firstFrame(path, 16, half >= 2 ? half : 1, false);
}

QImage VideoFrames::ExtractFrames_two(const QString &path) { return firstFrame(path, 0, 1, true); }
