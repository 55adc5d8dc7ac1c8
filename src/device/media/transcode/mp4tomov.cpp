/*
 * Converts a video's first video stream into a motion-JPEG MOV at a fixed size and 30 frames a
 * second. A Conversion holds the whole pipeline: openInput, openOutput and run must be called in
 * that order, then closeOutput before the file is used. In run, packets go to the decoder, each
 * decoded frame is timed, fitted on black, optionally turned and encoded, and the packets are
 * muxed at once. convertMP4toMOV drives this into a temporary file and renames it over the target
 * only after success.
 */
#include "mp4tomov.h"

#include "ffmpeginput.h"
#include "ffmpegresources.h"
#include "transcodelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Transcode {
namespace {
// One tick is one output frame, so timestamps in this base are also frame numbers.
constexpr AVRational outputTimeBase{1, 30};

// Where a source picture of the size (and sample aspect) shows in a frame of the output's size:
// fitted, its shape kept, centred; even sides and offsets for the 4:2:0 planes.
QRect fittedArea(int sourceWidth, int sourceHeight, AVRational sampleAspect, int width, int height)
{
    // Pixels that are not square change the width shown: 720 stored pixels at a sample aspect of
    // 16:15 show as 768. An unset aspect (0 in either part) counts as square.
    double shownWidth = sourceWidth;
    if (sampleAspect.num > 0 && sampleAspect.den > 0)
        shownWidth = shownWidth * sampleAspect.num / sampleAspect.den;
    // The smaller ratio wins, so neither side overflows. For 1920 × 1080 in 320 × 480 the ratios
    // are 0.167 and 0.444; the first gives 320 × 180, placed at x 0, y 150.
    const double scale = std::min(width / shownWidth, double(height) / sourceHeight);
    // Clearing the lowest bit rounds down to even. The lower bound of 2 keeps a very thin picture
    // from vanishing: 1000 × 1 in 320 × 480 would otherwise get height 0.
    const int fittedWidth = std::clamp(int(std::lround(shownWidth * scale)) & ~1, 2, width & ~1);
    const int fittedHeight = std::clamp(int(std::lround(sourceHeight * scale)) & ~1, 2, height & ~1);
    return QRect(((width - fittedWidth) / 2) & ~1, ((height - fittedHeight) / 2) & ~1, fittedWidth, fittedHeight);
}

// Black in full-range 4:2:0: no light, no colour.
void fillBlack(AVFrame *frame)
{
    const int chromaHeight = (frame->height + 1) / 2;
    // Whole lines are filled, padding included, so each plane takes a single run of linesize ×
    // rows bytes.
    std::fill_n(frame->data[0], size_t(frame->linesize[0]) * frame->height, uint8_t(0));
    std::fill_n(frame->data[1], size_t(frame->linesize[1]) * chromaHeight, uint8_t(128));
    std::fill_n(frame->data[2], size_t(frame->linesize[2]) * chromaHeight, uint8_t(128));
}

// Copies a 4:2:0 frame into another at an even place.
void place(const AVFrame *source, AVFrame *target, const QPoint &at)
{
    for (int plane = 0; plane < 3; ++plane) {
        // The two chroma planes have half the resolution, so the offset is halved for them: a
        // picture at y 150 starts at chroma row 75. An odd offset would shift colour against
        // brightness, which is why fittedArea gives even ones.
        const int shift = plane == 0 ? 0 : 1;
        const int rows = plane == 0 ? source->height : (source->height + 1) / 2;
        const int bytes = plane == 0 ? source->width : (source->width + 1) / 2;
        // Row by row, because the two frames differ in width and so can differ in line size.
        for (int row = 0; row < rows; ++row)
            std::memcpy(target->data[plane] + ((at.y() >> shift) + row) * target->linesize[plane] + (at.x() >> shift),
                        source->data[plane] + row * source->linesize[plane], size_t(bytes));
    }
}

// Turns one plane by 180 degrees in place, working inwards from the top and bottom rows: pixel x
// of the upper row trades places with pixel width - 1 - x of the lower. The padding beyond width
// is left alone.
void reversePlane(uint8_t *data, int lineSize, int width, int height)
{
    for (int top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
        uint8_t *upper = data + top * lineSize;
        uint8_t *lower = data + bottom * lineSize;
        // The middle row of an odd height is its own partner. The swap loop would exchange each of
        // its pairs twice and so change nothing, hence the plain reverse.
        if (top == bottom) {
            std::reverse(upper, upper + width);
            break;
        }
        for (int x = 0; x < width; ++x)
            std::swap(upper[x], lower[width - 1 - x]);
    }
}

// One conversion: the input, the decoder, the encoder and the output with their state.
class Conversion
{
public:
    Conversion(int width, int height, bool rotate, int bitRate)
        : m_width(width), m_height(height), m_rotate(rotate), m_bitRate(bitRate)
    {
    }

    bool openInput(const QString &path)
    {
        AVFormatContext *input = nullptr;
        const int opened = FfmpegInput::open(path, &input);
        if (opened < 0) {
            qCWarning(lcTranscode).noquote() << "convertMP4toMOV: cannot open" << path << "-" << FfmpegInput::errorText(opened);
            return false;
        }
        // Owned from here on, so each later return frees the input. m_source points into it and
        // must not outlive it.
        m_input.reset(input);
        for (unsigned index = 0; index < input->nb_streams && !m_source; ++index) {
            if (input->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
                m_source = input->streams[index];
        }
        if (!m_source) {
            qCWarning(lcTranscode).noquote() << "convertMP4toMOV: no video stream in" << path;
            return false;
        }
        const AVCodec *decoder = FFmpeg::avcodec_find_decoder(m_source->codecpar->codec_id);
        // A missing decoder leaves m_decoder null, which the next check reports together with the
        // other failures.
        m_decoder.reset(decoder ? FFmpeg::avcodec_alloc_context3(decoder) : nullptr);
        if (!m_decoder || FFmpeg::avcodec_parameters_to_context(m_decoder.get(), m_source->codecpar) < 0
            || FFmpeg::avcodec_open2(m_decoder.get(), decoder, nullptr) < 0) {
            qCWarning(lcTranscode) << "convertMP4toMOV: no decoder for the video stream";
            return false;
        }
        return true;
    }

    bool openOutput(const QString &path)
    {
        const QByteArray fileName = path.toLocal8Bit();
        AVFormatContext *output = nullptr;
        // The format is forced to MOV whatever the file name says.
        FFmpeg::avformat_alloc_output_context2(&output, nullptr, "mov", fileName.constData());
        if (!output)
            return false;
        m_output.reset(output);
        m_stream = FFmpeg::avformat_new_stream(output, nullptr);
        const AVCodec *encoder = FFmpeg::avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        m_encoder.reset(encoder ? FFmpeg::avcodec_alloc_context3(encoder) : nullptr);
        if (!m_stream || !m_encoder)
            return false;
        AVCodecContext *codec = m_encoder.get();
        codec->bit_rate = m_bitRate;
        codec->width = m_width;
        codec->height = m_height;
        codec->time_base = outputTimeBase;
        codec->framerate = {30, 1};
        codec->gop_size = 10;
        codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
        codec->max_b_frames = 0;
        codec->level = 40;
        if (output->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (FFmpeg::avcodec_open2(codec, encoder, nullptr) < 0
            || FFmpeg::avcodec_parameters_from_context(m_stream->codecpar, codec) < 0)
            return false;
        // Must be set before the header is written. The muxer may still pick another base, so
        // writeEncoded rescales to whatever the stream then holds.
        m_stream->time_base = outputTimeBase;
        m_stream->avg_frame_rate = {30, 1};
        m_stream->r_frame_rate = {30, 1};
        if (FFmpeg::avio_open(&output->pb, fileName.constData(), AVIO_FLAG_WRITE) < 0)
            return false;
        if (FFmpeg::avformat_write_header(output, nullptr) < 0)
            return false;
        // Bare frames without pixel buffers: convertFrame gives m_fitted and m_scaled theirs, the
        // decoder fills m_decoded.
        m_scaled.reset(FFmpeg::av_frame_alloc());
        m_fitted.reset(FFmpeg::av_frame_alloc());
        m_decoded.reset(FFmpeg::av_frame_alloc());
        m_packet.reset(FFmpeg::av_packet_alloc());
        m_encoded.reset(FFmpeg::av_packet_alloc());
        return m_scaled && m_fitted && m_decoded && m_packet && m_encoded;
    }

    // Reads, converts and drains everything; false when the encoding broke off.
    bool run()
    {
        while (FFmpeg::av_read_frame(m_input.get(), m_packet.get()) >= 0) {
            const bool ours = m_packet->stream_index == m_source->index;
            // Packets of other streams, such as sound, are skipped and count as sent. A packet of
            // ours that the decoder refuses ends the conversion.
            const bool sent = !ours || FFmpeg::avcodec_send_packet(m_decoder.get(), m_packet.get()) >= 0;
            // The decoder keeps its own reference to the data, so the packet can be released
            // before the frames are fetched.
            FFmpeg::av_packet_unref(m_packet.get());
            if (!sent || (ours && !convertDecoded()))
                return false;
        }
        // The null packet makes the decoder give up the frames it held back for reordering. This
        // has to precede the encoder's flush, since an encoder accepts no frames after its null
        // frame.
        if (FFmpeg::avcodec_send_packet(m_decoder.get(), nullptr) < 0 || !convertDecoded())
            return false;
        if (FFmpeg::avcodec_send_frame(m_encoder.get(), nullptr) < 0 || !writeEncoded())
            return false;
        // An input that gave no frame at all counts as failed, so it cannot replace an older
        // output with an empty video.
        return m_frames > 0 && FFmpeg::av_write_trailer(m_output.get()) >= 0;
    }

    // Closes the output file.
    void closeOutput() { m_output.reset(); }

private:
    // Takes every frame the decoder has ready, as one packet can yield none or several. Frames
    // dropped by convertFrame count as converted; only a real failure stops the loop.
    bool convertDecoded()
    {
        while (FFmpeg::avcodec_receive_frame(m_decoder.get(), m_decoded.get()) == 0) {
            const bool converted = convertFrame();
            FFmpeg::av_frame_unref(m_decoded.get());
            if (!converted)
                return false;
        }
        return true;
    }

    bool convertFrame()
    {
        const int64_t timestamp = m_decoded->best_effort_timestamp != AV_NOPTS_VALUE ? m_decoded->best_effort_timestamp
                                                                                      : m_decoded->pts;
        // A frame without a time takes the next free slot. Others are rounded to the nearest 1/30
        // second: at 60 frames a second, frames 0 to 4 land on 0, 1, 1, 2 and 2, so frames 2 and 4
        // are dropped below. Negative times are dropped too, because m_nextPts starts at 0.
        int64_t pts = timestamp == AV_NOPTS_VALUE
                          ? m_nextPts
                          : FFmpeg::av_rescale_q(timestamp, m_source->time_base, outputTimeBase);
        // A frame that falls on the time of the one before (a source above 30 frames a second) is dropped.
        if (pts < m_nextPts)
            return true;
        // The picture keeps its shape: fitted into the frame, black around it.
        const QRect area = fittedArea(m_decoded->width, m_decoded->height, m_decoded->sample_aspect_ratio, m_width,
                                      m_height);
        // Asked for with each frame, so a change of size or pixel format within the stream is
        // followed. release() gives up the old scaler before the call, so reset has none left to
        // free a second time.
        m_scaler.reset(FFmpeg::fullRangeScaler(m_scaler.release(), m_decoded->width, m_decoded->height,
                                               AVPixelFormat(m_decoded->format), area.width(), area.height(),
                                               SWS_BICUBIC));
        if (!m_scaler)
            return false;
        // av_frame_get_buffer expects a frame without buffers, and the encoder may still be using
        // the last one. Unref also clears format and size, so both are set again afterwards.
        FFmpeg::av_frame_unref(m_fitted.get());
        FFmpeg::av_frame_unref(m_scaled.get());
        m_fitted->format = m_scaled->format = AV_PIX_FMT_YUVJ420P;
        m_fitted->width = area.width();
        m_fitted->height = area.height();
        m_scaled->width = m_width;
        m_scaled->height = m_height;
        if (FFmpeg::av_frame_get_buffer(m_fitted.get(), 32) < 0 || FFmpeg::av_frame_get_buffer(m_scaled.get(), 32) < 0)
            return true; // this frame is dropped
        FFmpeg::sws_scale(m_scaler.get(), m_decoded->data, m_decoded->linesize, 0, m_decoded->height, m_fitted->data,
                          m_fitted->linesize);
        fillBlack(m_scaled.get());
        place(m_fitted.get(), m_scaled.get(), area.topLeft());
        // Turned after placing, so picture and black border move together.
        if (m_rotate)
            rotate180YUV420P(m_scaled.get());
        m_scaled->pts = pts;
        // Moves on only for a frame that is really sent, which keeps the encoder's timestamps
        // strictly rising. A slower source leaves gaps: 15 frames a second gives 0, 2, 4.
        m_nextPts = pts + 1;
        if (FFmpeg::avcodec_send_frame(m_encoder.get(), m_scaled.get()) < 0)
            return false;
        ++m_frames;
        return writeEncoded();
    }

    // Moves all finished packets into the file. Unlike a dropped frame, a failed write ends the
    // conversion.
    bool writeEncoded()
    {
        while (FFmpeg::avcodec_receive_packet(m_encoder.get(), m_encoded.get()) == 0) {
            FFmpeg::av_packet_rescale_ts(m_encoded.get(), outputTimeBase, m_stream->time_base);
            m_encoded->stream_index = m_stream->index;
            const int written = FFmpeg::av_interleaved_write_frame(m_output.get(), m_encoded.get());
            // Released before the result is tested, so the failure path leaves no packet data
            // behind.
            FFmpeg::av_packet_unref(m_encoded.get());
            if (written < 0)
                return false;
        }
        return true;
    }

    const int m_width;
    const int m_height;
    const bool m_rotate;
    const int m_bitRate;
    FFmpeg::Input m_input;
    FFmpeg::Codec m_decoder;
    FFmpeg::Codec m_encoder;
    FFmpeg::Output m_output;
    FFmpeg::Scaler m_scaler;
    FFmpeg::Frame m_decoded;
    FFmpeg::Frame m_fitted;
    FFmpeg::Frame m_scaled;
    FFmpeg::Packet m_packet;
    FFmpeg::Packet m_encoded;
    AVStream *m_source = nullptr;
    AVStream *m_stream = nullptr;
    // The lowest output time still free, in ticks of outputTimeBase.
    int64_t m_nextPts = 0;
    // Frames accepted by the encoder, not frames read.
    int m_frames = 0;
};
}

bool convertMP4toMOV(const QString &inputPath, const QString &outputPath, int width, int height, bool rotate,
                     int bitRate)
{
    Conversion conversion(width, height, rotate, bitRate);
    // Opened first, so an unreadable input ends here without a temporary file being made.
    if (!conversion.openInput(inputPath))
        return false;
    // Written beside the output and put in its place once whole.
    QTemporaryFile part(QFileInfo(outputPath).absoluteDir().filePath(QStringLiteral(".convert-XXXXXX.mov")));
    if (!part.open()) {
        qCWarning(lcTranscode).noquote() << "convertMP4toMOV: cannot write beside" << outputPath;
        return false;
    }
    // Opening was needed only to create a file with a unique name; FFmpeg opens it again by that
    // name.
    part.close();
    const bool converted = conversion.openOutput(part.fileName()) && conversion.run();
    // Must come before the rename, so that buffered bytes are written and the handle is closed. It
    // also runs after a failure, before the temporary file is deleted.
    conversion.closeOutput();
    if (!converted) {
        qCWarning(lcTranscode).noquote() << "convertMP4toMOV: the conversion of" << inputPath << "failed";
        return false;
    }
    // rename(2) replaces an older output in one step, so a failure keeps it.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(outputPath).constData()) != 0) {
        qCWarning(lcTranscode).noquote() << "convertMP4toMOV: cannot write" << outputPath;
        return false;
    }
    // The file now bears the output's name, so the temporary one needs no removal. On the earlier
    // returns auto-removal is still on and deletes the part.
    part.setAutoRemove(false);
    return true;
}

bool convertMP4toMOV(const QString &inputPath, const QString &outputPath, int width, int height)
{
    // Five arguments select the other overload, with its default bit rate.
    return convertMP4toMOV(inputPath, outputPath, width, height, false);
}

void rotate180YUV420P(AVFrame *frame)
{
    // Chroma sides round up, so a width of 321 has 161 chroma columns and the last is turned as
    // well.
    const int chromaWidth = (frame->width + 1) / 2;
    const int chromaHeight = (frame->height + 1) / 2;
    reversePlane(frame->data[0], frame->linesize[0], frame->width, frame->height);
    reversePlane(frame->data[1], frame->linesize[1], chromaWidth, chromaHeight);
    reversePlane(frame->data[2], frame->linesize[2], chromaWidth, chromaHeight);
}

}
