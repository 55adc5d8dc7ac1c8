/*
 * Encodes pictures one at a time through FFmpeg. initialize() makes the output, the encoder and
 * last the scaler; addFrame() converts a picture, stamps it and sends it to the encoder, and
 * drainPackets() moves what comes back into the file. finalize() ends a recording and also cleans
 * up after a failed set-up, telling the two apart by whether the scaler exists.
 */
#include "mp4recorder.h"

#include "ffmpeglibrary.h"
#include "screencapturer.h"
#include "screentoolslog.h"

MP4Recorder::~MP4Recorder()
{
    // A recorder destroyed in the middle of a recording still flushes and writes its trailer.
    finalize();
}

bool MP4Recorder::initialize(const QString &path, int width, int height, int fps)
{
    if (width <= 0 || height <= 0 || fps <= 0) {
        qCWarning(lcScreenTools) << "Invalid parameters";
        return false;
    }
    // A recording still open is finished first, so one recorder can write several files in turn.
    finalize();
    FFmpeg::avformat_network_init();
    const QByteArray fileName = path.toUtf8();
    AVFormatContext *output = nullptr;
    FFmpeg::avformat_alloc_output_context2(&output, nullptr, nullptr, fileName.constData());
    if (!output) {
        qCWarning(lcScreenTools) << "Failed to create output context";
        return false;
    }
    // From here formatContext owns the output, and the bare pointer is good only until the reset
    // in finalize() or below.
    formatContext.reset(output);
    const AVCodec *encoder = FFmpeg::avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!encoder) {
        qCWarning(lcScreenTools) << "AV_CODEC_ID_MJPEG encoder not found";
        finalize();
        return false;
    }
    videoStream = FFmpeg::avformat_new_stream(output, encoder);
    if (!videoStream) {
        qCWarning(lcScreenTools) << "Failed to create stream";
        finalize();
        return false;
    }
    codecContext.reset(FFmpeg::avcodec_alloc_context3(encoder));
    AVCodecContext *codec = codecContext.get();
    if (!codec) {
        qCWarning(lcScreenTools) << "Failed to open codec";
        finalize();
        return false;
    }
    codec->bit_rate = 20000000;
    codec->width = width;
    codec->height = height;
    // One tick is one frame, so the frame index serves as the time stamp: at 24 fps index 48 lies
    // at 2 s.
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    // Such containers keep the codec's headers in the file header rather than in the packets; the
    // encoder must know before it is opened.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary *options = nullptr;
    FFmpeg::av_dict_set(&options, "qscale", "1", 0);
    FFmpeg::av_dict_set(&options, "pred", "1", 0);
    const int opened = FFmpeg::avcodec_open2(codec, encoder, &options);
    // avcodec_open2 leaves the entries it did not use in the dictionary, so it is freed whether or
    // not the codec opened.
    FFmpeg::av_dict_free(&options);
    if (opened < 0) {
        qCWarning(lcScreenTools).noquote() << "Failed to open codec:" << FFmpeg::errorText(opened);
        // A second try without the options; only its failure ends the set-up.
        if (FFmpeg::avcodec_open2(codec, encoder, nullptr) < 0) {
            qCWarning(lcScreenTools) << "Failed to open codec";
            finalize();
            return false;
        }
    }
    // Copied after opening, when the encoder has settled its parameters, and before the header,
    // which is written from them.
    FFmpeg::avcodec_parameters_from_context(videoStream->codecpar, codec);
    videoStream->time_base = codec->time_base;
    videoStream->avg_frame_rate = codec->framerate;
    // Formats with AVFMT_NOFILE handle their own output and take no opened file.
    if (!(output->oformat->flags & AVFMT_NOFILE)
        && FFmpeg::avio_open(&output->pb, fileName.constData(), AVIO_FLAG_WRITE) < 0) {
        qCWarning(lcScreenTools) << "Failed to open output file";
        finalize();
        return false;
    }
    // The muxer may replace the stream's time base here, which is why drainPackets() rescales
    // every packet.
    if (FFmpeg::avformat_write_header(output, nullptr) < 0) {
        qCWarning(lcScreenTools) << "Failed to write header";
        // Nothing was written worth a trailer: close the file as it is.
        codecContext.reset();
        formatContext.reset();
        videoStream = nullptr;
        return false;
    }
    // On little-endian machines an RGB32 pixel lies in memory as blue, green, red and a fourth
    // byte, hence BGRA.
    scaleContext.reset(FFmpeg::fullRangeScaler(nullptr, width, height, AV_PIX_FMT_BGRA, width, height, SWS_BILINEAR));
    if (!scaleContext) {
        qCWarning(lcScreenTools) << "Failed to create scaler";
        finalize();
        return false;
    }
    frameSize = QSize(width, height);
    frameIndex = 0;
    return true;
}

bool MP4Recorder::addFrame(const QImage &image)
{
    // All three exist only between a successful initialize() and finalize(); pictures outside that
    // span are refused.
    if (!formatContext || !codecContext || !scaleContext) {
        qCWarning(lcScreenTools) << "Recorder not initialized";
        return false;
    }
    if (image.isNull() || image.format() != QImage::Format_RGB32) {
        qCWarning(lcScreenTools) << "Invalid image format";
        return false;
    }
    // The scaler reads exactly width × height pixels, one line of bytesPerLine at a time.
    const QImage pixels = image.size() == frameSize && image.devicePixelRatio() <= 1.0
        ? image : ScreenCapturer::fitToSize(image, frameSize);
    FFmpeg::Frame frame(FFmpeg::av_frame_alloc());
    if (!frame)
        return false;
    // av_frame_get_buffer sizes the planes from these three fields, so they are set before it.
    frame->format = codecContext->pix_fmt;
    frame->width = codecContext->width;
    frame->height = codecContext->height;
    if (FFmpeg::av_frame_get_buffer(frame.get(), 0) < 0)
        return false;
    // Points into the memory of pixels, which must live until sws_scale has read it.
    const uint8_t *source[1] = {pixels.constBits()};
    const int sourceStride[1] = {int(pixels.bytesPerLine())};
    FFmpeg::sws_scale(scaleContext.get(), source, sourceStride, 0, frameSize.height(), frame->data, frame->linesize);
    // The index moves on even when sending fails, so time stamps keep rising and a lost frame
    // leaves a gap.
    frame->pts = frameIndex++;
    if (FFmpeg::avcodec_send_frame(codecContext.get(), frame.get()) < 0) {
        qCWarning(lcScreenTools) << "Failed to send frame to encoder";
        return false;
    }
    // Emptied after each frame, since an encoder with unread packets may refuse further input.
    drainPackets();
    return true;
}

void MP4Recorder::drainPackets()
{
    FFmpeg::Packet packet(FFmpeg::av_packet_alloc());
    if (!packet)
        return;
    // Ends when the encoder wants more input, has reached its end after a flush, or fails.
    while (FFmpeg::avcodec_receive_packet(codecContext.get(), packet.get()) >= 0) {
        // Every picture lasts one frame, the last one too.
        if (packet->duration <= 0)
            packet->duration = 1;
        // From frames to the stream's units, duration included: with a stream base of 1/12288 and
        // 24 fps, one frame becomes 512.
        FFmpeg::av_packet_rescale_ts(packet.get(), codecContext->time_base, videoStream->time_base);
        packet->stream_index = videoStream->index;
        FFmpeg::av_interleaved_write_frame(formatContext.get(), packet.get());
        FFmpeg::av_packet_unref(packet.get());
    }
}

void MP4Recorder::finalize()
{
    // The scaler is made after the header is written, so a trailer goes only into a file that has
    // its header.
    if (codecContext && formatContext && scaleContext) {
        // A null frame tells the encoder that no more follow; the packets it still holds must be
        // written before the trailer.
        FFmpeg::avcodec_send_frame(codecContext.get(), nullptr);
        drainPackets();
        FFmpeg::av_write_trailer(formatContext.get());
    }
    // With these empty, a further call skips the block above.
    scaleContext.reset();
    codecContext.reset();
    formatContext.reset();
    videoStream = nullptr;
    frameIndex = 0;
}
