#pragma once

#include <QByteArray>

#include <memory>

#include "ffmpeglibrary.h"

// Owners of the FFmpeg objects a conversion makes, released in any order it returns by.
namespace FFmpeg {
struct FrameFree { void operator()(AVFrame *frame) const { FFmpeg::av_frame_free(&frame); } };
struct PacketFree { void operator()(AVPacket *packet) const { FFmpeg::av_packet_free(&packet); } };
struct CodecFree { void operator()(AVCodecContext *codec) const { FFmpeg::avcodec_free_context(&codec); } };
struct ScalerFree { void operator()(SwsContext *scaler) const { FFmpeg::sws_freeContext(scaler); } };
struct InputClose { void operator()(AVFormatContext *input) const { FFmpeg::avformat_close_input(&input); } };
// An output context and the file it writes, closed unless the format writes none.
struct OutputFree { void operator()(AVFormatContext *output) const; };

using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Codec = std::unique_ptr<AVCodecContext, CodecFree>;
using Scaler = std::unique_ptr<SwsContext, ScalerFree>;
using Input = std::unique_ptr<AVFormatContext, InputClose>;
using Output = std::unique_ptr<AVFormatContext, OutputFree>;

// FFmpeg's text for an error code.
QByteArray errorText(int code);
// A scaler (cached, when given, is reused or freed) into full-range planar 4:2:0, the layout of the
// motion-JPEG encoder's frames, without naming the deprecated full-range format; null on failure.
SwsContext *fullRangeScaler(SwsContext *cached, int sourceWidth, int sourceHeight, AVPixelFormat sourceFormat,
                            int width, int height, int flags);
}
