/*
 * Produces background videos through FFmpeg in two ways. crop_video() decodes the first video
 * stream, passes it through a filter graph and encodes it anew: packets go through decode(),
 * drainSink() and encode(), which share one Cut, and at the end each stage is flushed in that same
 * order. encryptVideo() copies the packets of the input's streams without decoding them. Both take
 * their muxer options from encryptionOptions(), which have to be ready when the header is written.
 * A cut reports 0, -1 for a failure or -2 for a cancel; a copy reports its path or an empty
 * string.
 */
#include "videocut.h"

#include "backgroundlog.h"
#include "backgroundvideokeys.h"
#include "ffmpeginput.h"
#include "ffmpeglibrary.h"
#include "languageutilities.h"
#include "ovcoreconfiguration.h"
#include "utilities.h"
#include "videoframes.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <climits>
#include <cstdio>

namespace {
// Turns whatever FFmpeg reports into -1, which leaves -2 free to mean a cancelled cut.
int fail(int code)
{
    std::fprintf(stderr, "Error: %s\n", FfmpegInput::errorText(code).toUtf8().constData());
    return -1;
}

// The muxer options of an encrypted file with the key identifier given; none when the keys are not
// usable (the file is then written plain).
AVDictionary *encryptionOptions(const QString &keyIdentifier)
{
    AVDictionary *options = nullptr;
    if (!BackgroundVideoKeys::valid())
        return options;
    // With flags of 0 the dictionary copies key and value, so the temporary byte arrays may die at
    // the end of each line. The caller owns the dictionary and frees it.
    FFmpeg::av_dict_set(&options, "encryption_scheme", "cenc-aes-ctr", 0);
    FFmpeg::av_dict_set(&options, "encryption_key", BackgroundVideoKeys::contentKey().toLatin1().constData(), 0);
    FFmpeg::av_dict_set(&options, "encryption_kid", keyIdentifier.toLatin1().constData(), 0);
    return options;
}

// Opens the output file unless its format needs none.
int openOutput(AVFormatContext *output, const char *path)
{
    // Such a format does its own input and output, and pb stays null; the closing code makes the
    // same test.
    if (output->oformat->flags & AVFMT_NOFILE)
        return 0;
    AVDictionary *options = nullptr;
    FFmpeg::av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = FFmpeg::avio_open2(&output->pb, path, AVIO_FLAG_WRITE, nullptr, &options);
    // avio_open2 leaves the entries it did not use in the dictionary, so it is freed after success
    // and failure alike.
    FFmpeg::av_dict_free(&options);
    return opened;
}

// Everything one cut holds; released on every way out.
struct Cut
{
    // Null until created, which lets the destructor run after a return at any stage: the FFmpeg
    // free functions accept a pointer to null.
    AVFormatContext *input = nullptr;
    AVFormatContext *output = nullptr;
    AVCodecContext *decoder = nullptr;
    AVCodecContext *encoder = nullptr;
    AVFilterGraph *graph = nullptr;
    // Source and sink belong to the graph, and outStream belongs to the output context; they go
    // with their owners and are not freed on their own.
    AVFilterContext *source = nullptr;
    AVFilterContext *sink = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *decoded = nullptr;
    AVFrame *filtered = nullptr;
    AVStream *outStream = nullptr;
    int stream = -1;
    qint64 estimate = 1000;
    qint64 encodedFrames = 0;
    // Set by the dialog's signals while showProgress() handles events. drainSink() and decode()
    // then return 0, so their caller has to look at this flag as well as at the result.
    bool cancelled = false;
    // Turns null when the dialog is deleted early, as on a cancel, so the destructor's delete then
    // does nothing.
    QPointer<QProgressDialog> dialog;

    ~Cut()
    {
        delete dialog.data();
        FFmpeg::avcodec_free_context(&decoder);
        FFmpeg::avcodec_free_context(&encoder);
        FFmpeg::av_frame_free(&decoded);
        FFmpeg::av_frame_free(&filtered);
        FFmpeg::av_packet_free(&packet);
        FFmpeg::avfilter_graph_free(&graph);
        FFmpeg::avformat_close_input(&input);
        if (output) {
            // The file is closed before the context that holds its pointer is freed. avio_closep
            // also sets pb to null, so closing again after a cancel has no effect.
            if (!(output->oformat->flags & AVFMT_NOFILE))
                FFmpeg::avio_closep(&output->pb);
            FFmpeg::avformat_free_context(output);
        }
    }

    // Writes the packets the encoder gives for the frame (null: its end).
    int encode(AVFrame *frame)
    {
        int result = FFmpeg::avcodec_send_frame(encoder, frame);
        if (result < 0)
            return result;
        AVPacket *out = FFmpeg::av_packet_alloc();
        if (!out)
            return AVERROR(ENOMEM);
        while ((result = FFmpeg::avcodec_receive_packet(encoder, out)) >= 0) {
            // Encoder times count in 1/24 second, but the muxer may have chosen another unit when
            // the header was written: with 1/12288, frame 48 becomes 24576, still two seconds.
            FFmpeg::av_packet_rescale_ts(out, encoder->time_base, outStream->time_base);
            out->stream_index = outStream->index;
            // Takes over the packet's data and leaves the packet blank, so the loop can fill it
            // again without an unref.
            result = FFmpeg::av_interleaved_write_frame(output, out);
            if (result < 0)
                break;
        }
        FFmpeg::av_packet_free(&out);
        // EAGAIN means that the encoder wants another frame, EOF that it is flushed; both are the
        // normal end of this loop.
        return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
    }

    // Encodes every frame the sink holds; after each, the cancel test and the progress.
    int drainSink()
    {
        for (;;) {
            int result = FFmpeg::av_buffersink_get_frame(sink, filtered);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return 0;
            if (result < 0)
                return result;
            // Drops the frame type carried over from the source, so that the encoder chooses its
            // own key frames.
            filtered->pict_type = AV_PICTURE_TYPE_NONE;
            result = encode(filtered);
            // Done before the result is tested, so the frame is free for the next round whatever
            // encode() gave.
            FFmpeg::av_frame_unref(filtered);
            if (result < 0)
                return result;
            if (cancelled)
                return 0;
            ++encodedFrames;
            // With an estimate of 600 frames, frame 150 shows 25. The count is taken behind the
            // frame-rate stage and the estimate may be the stand-by 1000, so the figure can pass
            // 100; showProgress() bounds it.
            showProgress(int(encodedFrames * 100.0 / estimate));
        }
    }

    // Filters every frame the decoder gives for the packet (null: its end).
    int decode(const AVPacket *in)
    {
        int result = FFmpeg::avcodec_send_packet(decoder, in);
        if (result < 0)
            return result;
        for (;;) {
            result = FFmpeg::avcodec_receive_frame(decoder, decoded);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return 0;
            if (result < 0)
                return result;
            decoded->time_base = input->streams[stream]->time_base;
            // The frame-rate stage places frames by their timestamps, so one without its own gets
            // the decoder's best guess.
            if (decoded->pts == AV_NOPTS_VALUE)
                decoded->pts = decoded->best_effort_timestamp;
            // KEEP_REF makes the graph take a reference of its own; ours is still held and is
            // dropped on the next line.
            result = FFmpeg::av_buffersrc_add_frame_flags(source, decoded, AV_BUFFERSRC_FLAG_KEEP_REF);
            FFmpeg::av_frame_unref(decoded);
            if (result < 0)
                return result;
            // Emptied after each frame, so that filtered pictures do not pile up in the graph.
            result = drainSink();
            if (result < 0 || cancelled)
                return result;
        }
    }

    void makeDialog()
    {
        // Widgets need a QApplication and its thread. Elsewhere the dialog stays null, and the cut
        // runs without progress and without a way to cancel.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())
            || QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        LanguageUtilities *language = LanguageUtilities::instance();
        dialog = new QProgressDialog(language->getTranslation("ProcessingVideo...", "正在处理视频..."),
                                     language->getTranslation("Cancel", "取消"), 0, 100);
        dialog->setWindowTitle(OVCoreConfiguration::getSoftwareName());
        dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
        // With neither button nor close box, Escape still rejects the dialog, and that counts as a
        // cancel through the connections below.
        dialog->setCancelButton(nullptr);
        // Reaching 100 must not close or reset the dialog, as more frames can follow a low
        // estimate.
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        // Keeps the dialog's own timer from showing it; showProgress() does that at the first
        // percentage other than 0.
        dialog->setMinimumDuration(INT_MAX);
        dialog->setModal(true);
        dialog->setValue(0);
        dialog->hide();
        // Both handlers hold this Cut's address, so it must not move while the dialog lives; the
        // destructor deletes the dialog first.
        QObject::connect(dialog.data(), &QProgressDialog::canceled, [this] { cancelled = true; });
        QObject::connect(dialog.data(), &QDialog::rejected, [this] { cancelled = true; });
    }

    void showProgress(int percent)
    {
        if (!dialog || percent == 0)
            return;
        if (!dialog->isVisible())
            dialog->show();
        dialog->setValue(qBound(0, percent, 100));
        // The dialog is modal: the events of the GUI (a dismissal among them) go on between frames.
        QCoreApplication::processEvents();
    }
};

// The graph owns the filter it creates here; context merely points to it. Empty arguments are
// passed as null.
int addFilter(Cut &cut, AVFilterContext **context, const char *filter, const char *name, const QByteArray &arguments)
{
    return FFmpeg::avfilter_graph_create_filter(context, FFmpeg::avfilter_get_by_name(filter), name,
                                          arguments.isEmpty() ? nullptr : arguments.constData(), nullptr, cut.graph);
}
}

int VideoCut::crop_video(const char *input, const char *output, int outputWidth, int outputHeight, int x, int y,
                         int cropWidth, int cropHeight)
{
    Cut cut;
    if (!FFmpeg::filterFunctions())
        return fail(AVERROR_FILTER_NOT_FOUND);
    int result = FfmpegInput::open(QString::fromUtf8(input), &cut.input, nullptr, BackgroundVideoKeys::readingKey());
    if (result < 0)
        return fail(result);
    // Stops at the first video stream, as the condition fails once an index is set.
    for (unsigned index = 0; index < cut.input->nb_streams && cut.stream < 0; ++index)
        if (cut.input->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
            cut.stream = int(index);
    if (cut.stream < 0)
        return fail(AVERROR_STREAM_NOT_FOUND);
    AVStream *source = cut.input->streams[cut.stream];
    const qint64 frames = VideoFrames::frameCount(cut.input, cut.stream);
    cut.estimate = frames >= 1 ? frames : 1000;

    const int width = source->codecpar->width;
    const int height = source->codecpar->height;
    // The crop may reach beyond the picture, and black padding fills the rest. For a 1920x1080
    // source, x = -100 gives padLeft 100 and cx 0, so the crop begins in the padding. x = 1500
    // with a crop 800 wide gives padRight 1500 + 800 - 1920 = 380.
    const int padLeft = x < 0 ? -x : 0;
    const int padTop = y < 0 ? -y : 0;
    const int cx = qMax(x, 0);
    const int cy = qMax(y, 0);
    const int padRight = qMax(cx + cropWidth - width, 0);
    const int padBottom = qMax(cy + cropHeight - height, 0);
    if (cropWidth < 1 || cropHeight < 1)
        return fail(AVERROR(EINVAL));
    // YUV 4:2:0 stores colour at half the width and height, so the sides are made even by clearing
    // the lowest bit: 853 becomes 852.
    const int evenCropWidth = cropWidth & ~1;
    const int evenCropHeight = cropHeight & ~1;
    const int evenWidth = outputWidth & ~1;
    const int evenHeight = outputHeight & ~1;

    // With no format named, FFmpeg chooses the container from the output's file name.
    result = FFmpeg::avformat_alloc_output_context2(&cut.output, nullptr, nullptr, output);
    if (result < 0 || !cut.output)
        return fail(result < 0 ? result : AVERROR_UNKNOWN);

    cut.graph = FFmpeg::avfilter_graph_alloc();
    if (!cut.graph)
        return fail(AVERROR(ENOMEM));
    const AVRational sar = source->codecpar->sample_aspect_ratio;
    // Describes the frames as the decoder will deliver them. A missing aspect ratio may come as
    // 0/0; the denominator is then written as 1, since 0/1 is FFmpeg's form for unknown.
    const QByteArray bufferArguments = QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
                                           .arg(width)
                                           .arg(height)
                                           .arg(source->codecpar->format)
                                           .arg(source->time_base.num)
                                           .arg(source->time_base.den)
                                           .arg(sar.num)
                                           .arg(sar.den > 0 ? sar.den : 1)
                                           .toLatin1();
    if ((result = addFilter(cut, &cut.source, "buffer", "in", bufferArguments)) < 0)
        return fail(result);
    if ((result = addFilter(cut, &cut.sink, "buffersink", "out", {})) < 0)
        return fail(result);
    // Limits the sink to the pixel format the encoder is opened with; the graph converts other
    // sources by itself. This must be set before the graph is configured.
    const AVPixelFormat sinkFormats[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE};
    // The list without its terminator, as av_opt_set_int_list hands it over.
    if ((result = FFmpeg::av_opt_set_bin(cut.sink, "pix_fmts", reinterpret_cast<const uint8_t *>(sinkFormats),
                                         int(sizeof sinkFormats - sizeof sinkFormats[0]), AV_OPT_SEARCH_CHILDREN)) < 0)
        return fail(result);
    AVFilterContext *pad = nullptr;
    if (padLeft > 0 || padTop > 0 || padRight > 0 || padBottom > 0) {
        // Whole size first, then the picture's place in it: with padLeft 100 alone, 1920x1080
        // becomes 2020:1080:100:0.
        const QByteArray padArguments = QStringLiteral("%1:%2:%3:%4:black")
                                            .arg(width + padLeft + padRight)
                                            .arg(height + padTop + padBottom)
                                            .arg(padLeft)
                                            .arg(padTop)
                                            .toLatin1();
        if ((result = addFilter(cut, &pad, "pad", "pad", padArguments)) < 0)
            return fail(result);
    }
    AVFilterContext *crop = nullptr;
    AVFilterContext *scale = nullptr;
    AVFilterContext *rate = nullptr;
    // cx and cy count in the padded picture. They fit it without a correction, because a side
    // padded at the left or top has its origin at 0.
    const QByteArray cropArguments =
        QStringLiteral("%1:%2:%3:%4").arg(evenCropWidth).arg(evenCropHeight).arg(cx).arg(cy).toLatin1();
    if ((result = addFilter(cut, &crop, "crop", "crop", cropArguments)) < 0)
        return fail(result);
    if ((result = addFilter(cut, &scale, "scale", "scale", QStringLiteral("%1:%2").arg(evenWidth).arg(evenHeight).toLatin1()))
        < 0)
        return fail(result);
    // Repeats or drops frames to a steady 24 a second. Its output times count in 1/24 second,
    // which is the encoder's time base, so encode() sends frames on without rescaling.
    if ((result = addFilter(cut, &rate, "fps", "fps", "24")) < 0)
        return fail(result);
    if (pad) {
        if ((result = FFmpeg::avfilter_link(cut.source, 0, pad, 0)) < 0 || (result = FFmpeg::avfilter_link(pad, 0, crop, 0)) < 0)
            return fail(result);
    } else if ((result = FFmpeg::avfilter_link(cut.source, 0, crop, 0)) < 0) {
        return fail(result);
    }
    if ((result = FFmpeg::avfilter_link(crop, 0, scale, 0)) < 0 || (result = FFmpeg::avfilter_link(scale, 0, rate, 0)) < 0
        || (result = FFmpeg::avfilter_link(rate, 0, cut.sink, 0)) < 0)
        return fail(result);
    // Checks the links and settles the formats between the stages; frames can be fed in after
    // this.
    if ((result = FFmpeg::avfilter_graph_config(cut.graph, nullptr)) < 0)
        return fail(result);

    cut.outStream = FFmpeg::avformat_new_stream(cut.output, nullptr);
    if (!cut.outStream)
        return fail(AVERROR(ENOMEM));
    const AVCodec *encoder = FFmpeg::avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder)
        return fail(AVERROR_ENCODER_NOT_FOUND);
    cut.encoder = FFmpeg::avcodec_alloc_context3(encoder);
    if (!cut.encoder)
        return fail(AVERROR(ENOMEM));
    cut.encoder->width = evenWidth;
    cut.encoder->height = evenHeight;
    cut.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    cut.encoder->framerate = AVRational{24, 1};
    cut.encoder->time_base = AVRational{1, 24};
    cut.encoder->flags |= AV_CODEC_FLAG_QSCALE;
    // Such containers keep the codec's headers in one place instead of in the stream. The encoder
    // has to know before it is opened, as it prepares the headers then.
    if (cut.output->oformat->flags & AVFMT_GLOBALHEADER)
        cut.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // Bounds of the quantiser: higher values mean smaller files and coarser pictures.
    cut.encoder->qmin = 8;
    cut.encoder->qmax = 24;
    cut.encoder->qcompress = 0.6f;
    if ((result = FFmpeg::avcodec_open2(cut.encoder, encoder, nullptr)) < 0)
        return fail(result);
    // Follows the opening of the encoder, so that the headers made there are copied to the stream.
    if ((result = FFmpeg::avcodec_parameters_from_context(cut.outStream->codecpar, cut.encoder)) < 0)
        return fail(result);
    // A wish to the muxer, which may replace it when the header is written; encode() therefore
    // reads the stream's value afresh.
    cut.outStream->time_base = cut.encoder->time_base;

    if ((result = openOutput(cut.output, output)) < 0)
        return fail(result);
    AVDictionary *muxerOptions = encryptionOptions(BackgroundVideoKeys::cropKeyId());
    result = FFmpeg::avformat_write_header(cut.output, &muxerOptions);
    // The muxer leaves the entries it did not use, so the dictionary is freed before the result is
    // tested.
    FFmpeg::av_dict_free(&muxerOptions);
    if (result < 0)
        return fail(result);

    cut.packet = FFmpeg::av_packet_alloc();
    cut.decoded = FFmpeg::av_frame_alloc();
    cut.filtered = FFmpeg::av_frame_alloc();
    if (!cut.packet || !cut.decoded || !cut.filtered)
        return fail(AVERROR(ENOMEM));
    const AVCodec *decoder = FFmpeg::avcodec_find_decoder(source->codecpar->codec_id);
    if (!decoder)
        return fail(AVERROR_DECODER_NOT_FOUND);
    cut.decoder = FFmpeg::avcodec_alloc_context3(decoder);
    if (!cut.decoder)
        return fail(AVERROR(ENOMEM));
    if ((result = FFmpeg::avcodec_parameters_to_context(cut.decoder, source->codecpar)) < 0)
        return fail(result);
    if ((result = FFmpeg::avcodec_open2(cut.decoder, decoder, nullptr)) < 0)
        return fail(result);

    // Created after the setup, so a cut that fails earlier shows no dialog.
    cut.makeDialog();
    while (FFmpeg::av_read_frame(cut.input, cut.packet) >= 0) {
        // Packets of other streams, such as sound, are dropped: the output has a single video
        // stream.
        if (cut.packet->stream_index != cut.stream) {
            FFmpeg::av_packet_unref(cut.packet);
            continue;
        }
        result = cut.decode(cut.packet);
        FFmpeg::av_packet_unref(cut.packet);
        if (result < 0)
            return fail(result);
        if (cut.cancelled) {
            // The file is closed before it is deleted, since Windows does not delete a file that
            // is held open. No trailer is written, as nothing is kept.
            delete cut.dialog.data();
            FFmpeg::avio_closep(&cut.output->pb);
            Utilities::deleteFile(QString::fromUtf8(output));
            return -2;
        }
    }
    // The frames the decoder and the frame-rate stage still hold, then the encoder's.
    if ((result = cut.decode(nullptr)) < 0)
        return fail(result);
    if ((result = FFmpeg::av_buffersrc_add_frame_flags(cut.source, nullptr, 0)) < 0 || (result = cut.drainSink()) < 0)
        return fail(result);
    if ((result = cut.encode(nullptr)) < 0)
        return fail(result);
    // Comes last, when the packets are all handed over; an MP4 file gets its closing data here.
    if ((result = FFmpeg::av_write_trailer(cut.output)) < 0)
        return fail(result);
    std::printf("cropped: %s -> %s (size: %dx%d, origin: %d,%d)\n", input, output, evenCropWidth, evenCropHeight, cx, cy);
    std::fflush(stdout);
    return 0;
}

QString VideoCut::encryptVideo(const QString &input, const QString &output)
{
    AVFormatContext *in = nullptr;
    AVFormatContext *out = nullptr;
    AVDictionary *options = nullptr;
    bool opened = false;
    bool written = false;
    // Captures by reference, so it frees whatever exists when it is called; each way out calls it
    // once.
    auto release = [&] {
        FFmpeg::av_dict_free(&options);
        FFmpeg::avformat_close_input(&in);
        if (out) {
            if (!(out->oformat->flags & AVFMT_NOFILE))
                FFmpeg::avio_closep(&out->pb);
            FFmpeg::avformat_free_context(out);
        }
    };
    const QByteArray outputPath = output.toUtf8();
    if (FfmpegInput::open(input, &in, nullptr, BackgroundVideoKeys::readingKey()) < 0
        || FFmpeg::avformat_alloc_output_context2(&out, nullptr, nullptr, outputPath.constData()) < 0 || !out) {
        release();
        return QString();
    }
    // One output stream for each input stream, in the same order, so that a packet's stream index
    // is valid on both sides.
    for (unsigned index = 0; index < in->nb_streams; ++index) {
        AVStream *stream = FFmpeg::avformat_new_stream(out, nullptr);
        if (!stream) {
            qCCritical(lcBackground) << "cannot create the output stream:" << index;
            release();
            return QString();
        }
        if (FFmpeg::avcodec_parameters_copy(stream->codecpar, in->streams[index]->codecpar) < 0) {
            release();
            return QString();
        }
        // The tag belongs to the input's container and may not be allowed in the output's; 0 lets
        // the muxer choose.
        stream->codecpar->codec_tag = 0;
        stream->time_base = in->streams[index]->time_base;
    }
    options = encryptionOptions(BackgroundVideoKeys::keyId());
    opened = openOutput(out, outputPath.constData()) >= 0;
    if (opened && FFmpeg::avformat_write_header(out, &options) >= 0) {
        AVPacket *packet = FFmpeg::av_packet_alloc();
        written = packet != nullptr;
        while (written && FFmpeg::av_read_frame(in, packet) >= 0) {
            AVStream *from = in->streams[packet->stream_index];
            AVStream *to = out->streams[packet->stream_index];
            FFmpeg::av_packet_rescale_ts(packet, from->time_base, to->time_base);
            // Muxers refuse a frame shown before it is decoded: PTS 100 with DTS 103 is raised to
            // 103. A missing PTS is the smallest 64-bit number and would pass for an early one,
            // hence the first test.
            if (packet->pts != AV_NOPTS_VALUE && packet->pts < packet->dts) {
                qCWarning(lcBackground) << "fixing an out-of-order timestamp: PTS =" << packet->pts << "DTS =" << packet->dts;
                packet->pts = packet->dts;
            }
            written = FFmpeg::av_interleaved_write_frame(out, packet) >= 0;
            FFmpeg::av_packet_unref(packet);
        }
        FFmpeg::av_packet_free(&packet);
        // The trailer call stands on the left so that it runs even after a failed packet, letting
        // the muxer finish; the second operand keeps the earlier failure.
        written = FFmpeg::av_write_trailer(out) >= 0 && written;
    }
    // Closes the output first, so that an incomplete file can be removed below.
    release();
    // A copy cut short is no background: nothing is left of it.
    if (!written) {
        // Without a successful opening the file on disk is not this call's work, and it stays.
        if (opened && QFileInfo(output).isFile())
            QFile::remove(output);
        return QString();
    }
    return output;
}
