/*
 * Encodes lists of pictures into video files by two routes. framesToMov and imagesToMov hand
 * decoded images to a MjpegMovWriter and remove the file when writing fails. imagesToMp4_MAC
 * drives FFmpeg itself: it sets up the container, encoder and scaler, then decodes, converts and
 * encodes one JPEG at a time, with writeReady moving finished packets into the file. Its steps
 * depend on each other's order, from opening the encoder through the header to the final flush and
 * trailer.
 */
#include "framevideos.h"

#include "ffmpeglibrary.h"
#include "ffmpegresources.h"
#include "memmov.h"
#include "mjpegmovwriter.h"
#include "transcodelog.h"

#include <QFile>
#include <QFileInfo>

namespace Transcode {
namespace {
constexpr int mpeg4CodecId = AV_CODEC_ID_MPEG4;

// The outcome of a file writer; a failed one leaves no file behind.
bool keepOnlyWhole(bool written, const QString &path)
{
    if (!written)
        QFile::remove(path);
    return written;
}

bool writeFrames(const QList<GifFrame> &frames, const QString &path)
{
    MjpegMovWriter writer;
    // Time is counted in thousandths of a second here, so that frames can last unequal times.
    if (!writer.open(path, frames.first().image.size(), {{1, 1000}, {1000, 1}, 1000}))
        return false;
    return writer.writeTimedFrames(frames, shortestFrameDelay);
}

bool writeImages(const QList<QImage> &images, const QString &path, int fps)
{
    MjpegMovWriter writer;
    // One tick is one frame, so the index serves as the time: at 25 fps image 50 starts at 50/25 =
    // 2 seconds.
    if (!writer.open(path, images.first().size(), {{1, fps}, {fps, 1}, fps}))
        return false;
    for (qsizetype index = 0; index < images.size(); ++index) {
        // Each picture lasts one frame: without a duration the container would cut the last one off.
        if (!writer.write(images.at(index), index, 1))
            return false;
    }
    return writer.finish();
}

// Writes every packet the encoder has ready; false when one could not be written.
bool writeReady(AVFormatContext *output, AVCodecContext *codec, AVStream *stream, AVPacket *packet)
{
    // One frame sent may yield no packet or several. The loop ends when the encoder wants more
    // input or, after the flush, has no more to give.
    while (FFmpeg::avcodec_receive_packet(codec, packet) == 0) {
        packet->stream_index = stream->index;
        if (packet->duration <= 0)
            packet->duration = 1; // one frame: else the container cuts the last one off
        // The muxer may have replaced the stream's time base when the header was written. With
        // 1/25 in the encoder and 1/12800 in the stream, time 3 becomes 3 × 512 = 1536.
        FFmpeg::av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        const int written = FFmpeg::av_interleaved_write_frame(output, packet);
        FFmpeg::av_packet_unref(packet);
        if (written < 0) {
            qCCritical(lcTranscode) << "Error writing packet";
            return false;
        }
    }
    return true;
}
}

bool framesToMov(const QList<GifFrame> &frames, const QString &path)
{
    // The empty test must come first, as writeFrames reads the first frame's size. The writer is
    // local to writeFrames, so it is gone before a failed file is removed.
    return !frames.isEmpty() && keepOnlyWhole(writeFrames(frames, path), path);
}

bool imagesToMov(const QList<QImage> &images, const QString &path, int fps)
{
    // A frame rate of zero would make the time base 1/0, so it is refused before a file is
    // touched.
    return !images.isEmpty() && fps > 0 && keepOnlyWhole(writeImages(images, path, fps), path);
}

bool imagesToMp4_MAC(const QList<QByteArray> &jpegs, const QString &path, int width, int height, int fps,
                     int bitRate, int codecId)
{
    const QByteArray fileName = path.toLocal8Bit();
    AVFormatContext *made = nullptr;
    FFmpeg::avformat_alloc_output_context2(&made, nullptr, nullptr, fileName.constData());
    // The first try guesses the container from the file name; this one passes the suffix as the
    // format's name.
    if (!made)
        FFmpeg::avformat_alloc_output_context2(&made, nullptr, QFileInfo(path).suffix().toLatin1().constData(),
                                               fileName.constData());
    if (!made) {
        qCCritical(lcTranscode) << "Could not allocate output context";
        return false;
    }
    // Declared before the codec, frame, packet and scaler, so it is released after them on every
    // return. made stays usable as a plain pointer to the same context.
    FFmpeg::Output output(made);
    const AVCodec *encoder = FFmpeg::avcodec_find_encoder(AVCodecID(codecId));
    if (!encoder) {
        qCCritical(lcTranscode) << "Could not find encoder";
        return false;
    }
    AVStream *stream = FFmpeg::avformat_new_stream(made, nullptr);
    if (!stream) {
        qCCritical(lcTranscode) << "Could not create stream";
        return false;
    }
    FFmpeg::Codec codec(FFmpeg::avcodec_alloc_context3(encoder));
    if (!codec) {
        qCCritical(lcTranscode) << "Could not allocate codec context";
        return false;
    }
    codec->bit_rate = bitRate;
    codec->width = width;
    codec->height = height;
    codec->time_base = {1, fps};
    codec->framerate = {fps, 1};
    codec->gop_size = 10;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->max_b_frames = 0;
    // These options are private to certain encoders. The results are not checked, so one that
    // lacks an option goes on without it.
    FFmpeg::av_opt_set(codec->priv_data, "profile", "high", 0);
    FFmpeg::av_opt_set(codec->priv_data, "allow_skip_frames", "0", 0);
    FFmpeg::av_opt_set(codec->priv_data, "rc_mode", "off", 0);
    // Such containers, MP4 among them, keep the codec's setup data in the file header. The flag
    // has to be set before the encoder is opened.
    if (made->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    // Lets FFmpeg open encoders it marks as experimental.
    FFmpeg::av_dict_set(&options, "strict", "-2", 0);
    const int opened = FFmpeg::avcodec_open2(codec.get(), encoder, &options);
    FFmpeg::av_dict_free(&options);
    if (opened < 0) {
        qCCritical(lcTranscode) << "Could not open codec";
        return false;
    }
    // Copied only after opening, since that is when the encoder fills in its setup data.
    FFmpeg::avcodec_parameters_from_context(stream->codecpar, codec.get());
    stream->time_base = codec->time_base;
    if (!(made->oformat->flags & AVFMT_NOFILE)
        && FFmpeg::avio_open(&made->pb, fileName.constData(), AVIO_FLAG_WRITE) < 0) {
        qCCritical(lcTranscode).noquote() << "Could not open output file" << QStringLiteral("\"%1\"").arg(path);
        return false;
    }
    if (FFmpeg::avformat_write_header(made, nullptr) < 0) {
        qCCritical(lcTranscode) << "Error occurred when opening output file";
        return false;
    }
    FFmpeg::Frame frame(FFmpeg::av_frame_alloc());
    if (!frame) {
        qCCritical(lcTranscode) << "Could not allocate video frame";
        return false;
    }
    frame->format = codec->pix_fmt;
    frame->width = width;
    frame->height = height;
    // The buffer is sized from the format, width and height set above.
    if (FFmpeg::av_frame_get_buffer(frame.get(), 0) < 0) {
        qCCritical(lcTranscode) << "Could not allocate frame data";
        return false;
    }
    FFmpeg::Packet packet(FFmpeg::av_packet_alloc());
    if (!packet) {
        qCCritical(lcTranscode) << "Could not allocate AVPacket";
        return false;
    }
    // Both sizes are equal, so this only converts colour. BGRA is how Format_RGB32 lies in memory
    // on a little-endian machine.
    FFmpeg::Scaler scaler(FFmpeg::sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                                                 SWS_LANCZOS | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    bool whole = true;
    for (qsizetype index = 0; index < jpegs.size() && whole; ++index) {
        if (!scaler) {
            qCCritical(lcTranscode) << "Error get sws context";
            whole = false;
            break;
        }
        // The encoder may still hold the previous picture's buffer; in that case the frame gets
        // one of its own before it is overwritten.
        if (FFmpeg::av_frame_make_writable(frame.get()) < 0) {
            qCCritical(lcTranscode) << "Frame not writable";
            whole = false;
            break;
        }
        // A picture that cannot be decoded is skipped but keeps its index. At 10 fps, if the
        // second of three fails, the third still starts at 0.2 seconds.
        QImage picture = QImage::fromData(jpegs.at(index), "JPEG");
        if (picture.isNull())
            continue;
        // The scaler reads width × height pixels: a picture of another size is made to fit first.
        if (picture.size() != QSize(width, height))
            picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture = picture.convertToFormat(QImage::Format_RGB32);
        const uint8_t *source[1] = {picture.constBits()};
        // The row length comes from the image, as rows may be padded.
        const int stride[1] = {int(picture.bytesPerLine())};
        FFmpeg::sws_scale(scaler.get(), source, stride, 0, height, frame->data, frame->linesize);
        frame->pts = index;
        if (FFmpeg::avcodec_send_frame(codec.get(), frame.get()) < 0) {
            qCCritical(lcTranscode) << "Error sending frame to encoder";
            whole = false;
            break;
        }
        whole = writeReady(made, codec.get(), stream, packet.get());
    }
    // A null frame tells the encoder that no more input follows, and it then gives out the packets
    // it held back. They must be written before the trailer, which completes the file's index.
    if (FFmpeg::avcodec_send_frame(codec.get(), nullptr) >= 0 && !writeReady(made, codec.get(), stream, packet.get()))
        whole = false;
    FFmpeg::av_write_trailer(made);
    return whole;
}

void createMp4FromImage(const QList<QByteArray> &jpegs, const QString &path, int width, int height, int fps,
                        int bitRate)
{
    imagesToMp4_MAC(jpegs, path, width, height, fps, bitRate, mpeg4CodecId);
}

}
