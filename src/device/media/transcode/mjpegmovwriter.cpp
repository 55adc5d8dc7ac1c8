/*
 * Turns pictures into motion-JPEG packets and muxes them into a MOV, on disk or in a growing
 * memory buffer. open builds the container, encoder, scaler, frame and packet that the later calls
 * share, so it must succeed first. write converts a picture into the one reused frame and sends it
 * to the encoder, and drain moves the finished packets on to the container. finish comes last, as
 * it empties the encoder and writes the trailer. In memory mode takeBytes then hands over the
 * buffer, and the destructor frees one that was not taken.
 */
#include "mjpegmovwriter.h"

#include "ffmpeglibrary.h"
#include "transcodelog.h"

MjpegMovWriter::~MjpegMovWriter()
{
    // This body runs before the members are destroyed, so pb is already null when m_output is
    // released.
    discardMemory();
}

void MjpegMovWriter::discardMemory()
{
    if (!m_memory || !m_output || !m_output->pb)
        return;
    uint8_t *buffer = nullptr;
    // Closing frees the I/O context but passes the buffer to the caller, who has to free it with
    // av_free.
    FFmpeg::avio_close_dyn_buf(m_output->pb, &buffer);
    FFmpeg::av_free(buffer);
    m_output->pb = nullptr;
}

bool MjpegMovWriter::open(const QString &path, const QSize &size, const Timing &timing)
{
    m_size = size;
    // Set before anything can fail, because the clean-up of a half-finished open depends on it.
    m_memory = path.isEmpty();
    AVFormatContext *output = nullptr;
    const QByteArray fileName = path.toLocal8Bit();
    // The format is named outright, so the path's extension does not choose the container.
    FFmpeg::avformat_alloc_output_context2(&output, nullptr, "mov", m_memory ? nullptr : fileName.constData());
    if (!output) {
        qCCritical(lcTranscode) << "alloc fmt fail";
        return false;
    }
    m_output.reset(output);
    const AVCodec *encoder = FFmpeg::avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!encoder) {
        qCCritical(lcTranscode) << "no mjpeg encoder";
        return false;
    }
    m_stream = FFmpeg::avformat_new_stream(output, nullptr);
    if (!m_stream) {
        qCCritical(lcTranscode) << "new stream fail";
        return false;
    }
    m_codec.reset(FFmpeg::avcodec_alloc_context3(encoder));
    if (!m_codec) {
        qCCritical(lcTranscode) << "alloc codec context fail";
        return false;
    }
    AVCodecContext *codec = m_codec.get();
    codec->codec_id = AV_CODEC_ID_MJPEG;
    codec->codec_type = AVMEDIA_TYPE_VIDEO;
    codec->width = size.width();
    codec->height = size.height();
    codec->time_base = timing.timeBase;
    codec->framerate = timing.frameRate;
    codec->gop_size = timing.gop;
    codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    codec->max_b_frames = 0;
    codec->bit_rate = bitRate;
    // MOV keeps codec headers in the container rather than in the packets; the flag has to be set
    // before the encoder is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int result = FFmpeg::avcodec_open2(codec, encoder, nullptr); result < 0) {
        qCCritical(lcTranscode).noquote() << "open codec fail:" << FFmpeg::errorText(result);
        return false;
    }
    if (FFmpeg::avcodec_parameters_from_context(m_stream->codecpar, codec) < 0) {
        qCCritical(lcTranscode) << "copy codec params fail";
        return false;
    }
    // Only a request: avformat_write_header may choose another time base for the stream, which is
    // why drain rescales each packet.
    m_stream->time_base = codec->time_base;
    if (m_memory) {
        if (FFmpeg::avio_open_dyn_buf(&output->pb) < 0) {
            qCCritical(lcTranscode) << "avio_open_dyn_buf fail";
            return false;
        }
    } else if (!(output->oformat->flags & AVFMT_NOFILE)
               && FFmpeg::avio_open(&output->pb, fileName.constData(), AVIO_FLAG_WRITE) < 0) {
        qCCritical(lcTranscode) << "open out file fail";
        return false;
    }
    if (FFmpeg::avformat_write_header(output, nullptr) < 0) {
        qCCritical(lcTranscode) << "write header fail";
        return false;
    }
    m_scaler.reset(FFmpeg::fullRangeScaler(nullptr, size.width(), size.height(), AV_PIX_FMT_BGRA, size.width(),
                                           size.height(), SWS_BICUBIC));
    if (!m_scaler) {
        qCCritical(lcTranscode) << "sws_create fail";
        return false;
    }
    m_frame.reset(FFmpeg::av_frame_alloc());
    if (m_frame) {
        m_frame->format = codec->pix_fmt;
        m_frame->width = size.width();
        m_frame->height = size.height();
    }
    if (!m_frame || FFmpeg::av_frame_get_buffer(m_frame.get(), 32) < 0) {
        qCCritical(lcTranscode) << "get frame buffer fail";
        return false;
    }
    m_packet.reset(FFmpeg::av_packet_alloc());
    if (!m_packet) {
        qCCritical(lcTranscode) << "alloc packet fail";
        return false;
    }
    return true;
}

bool MjpegMovWriter::write(const QImage &picture, int64_t pts, int64_t duration)
{
    // The scaler reads width × height pixels: a picture of another size is made to fit first.
    QImage pixels = picture.size() == m_size ? picture : picture.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // On a little-endian machine ARGB32 lies in memory as B, G, R, A, the BGRA order the scaler
    // was made for.
    pixels = pixels.convertToFormat(QImage::Format_ARGB32);
    // The encoder may still hold a reference to the last picture's buffer; this call then gives
    // the frame a new one, so the earlier picture is not overwritten.
    if (FFmpeg::av_frame_make_writable(m_frame.get()) < 0) {
        qCCritical(lcTranscode) << "frame not writable";
        return false;
    }
    const uint8_t *source[1] = {pixels.constBits()};
    const int sourceStride[1] = {int(pixels.bytesPerLine())};
    FFmpeg::sws_scale(m_scaler.get(), source, sourceStride, 0, pixels.height(), m_frame->data, m_frame->linesize);
    m_frame->pts = pts;
    if (FFmpeg::avcodec_send_frame(m_codec.get(), m_frame.get()) < 0) {
        qCCritical(lcTranscode) << "send frame fail";
        return false;
    }
    // Emptying the encoder after each frame leaves it room to accept the next.
    drain(duration, false);
    return true;
}

void MjpegMovWriter::drain(int64_t duration, bool flushing)
{
    // Ends when the encoder wants more input or, during a flush, has nothing left. A packet that
    // cannot be written is logged and the loop goes on.
    while (FFmpeg::avcodec_receive_packet(m_codec.get(), m_packet.get()) == 0) {
        // Set before the rescale, which converts the duration along with the timestamps. The flush
        // passes -1 and so keeps the encoder's own value.
        if (duration >= 0)
            m_packet->duration = duration;
        FFmpeg::av_packet_rescale_ts(m_packet.get(), m_codec->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        if (FFmpeg::av_interleaved_write_frame(m_output.get(), m_packet.get()) < 0)
            qCWarning(lcTranscode) << (flushing ? "write frame warning/fail (flush)" : "write frame warning/fail");
        FFmpeg::av_packet_unref(m_packet.get());
    }
}

bool MjpegMovWriter::finish()
{
    // A null frame tells the encoder that no more input follows, so it releases what it still
    // holds.
    if (FFmpeg::avcodec_send_frame(m_codec.get(), nullptr) >= 0)
        drain(-1, true);
    return FFmpeg::av_write_trailer(m_output.get()) >= 0;
}

bool MjpegMovWriter::writeTimedFrames(const QList<GifFrame> &frames, int minimumDelay)
{
    // Delays of 0, 40 and 100 with a minimum of 10 last 10, 40 and 100, so the frames start at 0,
    // 10 and 50.
    int64_t time = 0;
    for (const GifFrame &frame : frames) {
        const int duration = qMax(frame.delay, minimumDelay);
        if (!write(frame.image, time, duration))
            return false;
        time += duration;
    }
    return finish();
}

QByteArray MjpegMovWriter::takeBytes()
{
    if (!m_memory || !m_output || !m_output->pb)
        return {};
    uint8_t *buffer = nullptr;
    const int size = FFmpeg::avio_close_dyn_buf(m_output->pb, &buffer);
    // With pb null, a second call returns empty and the destructor finds nothing to free.
    m_output->pb = nullptr;
    QByteArray bytes;
    // The bytes are copied, so FFmpeg's buffer can be freed right after.
    if (size > 0)
        bytes = QByteArray(reinterpret_cast<const char *>(buffer), size);
    FFmpeg::av_free(buffer);
    return bytes;
}
